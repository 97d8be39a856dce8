/*
 * Sends each log line to every live LogCapture and, while echo is on, to stderr. Captures register
 * themselves on construction and leave on destruction, so they see only what is written in
 * between. Turning echo off silences stderr but not the captures.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool gEcho = true;
std::vector<LogCapture*>& Captures() {
    // Created on first use, so a capture built during static initialisation finds it ready.
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(text)});
    if (gEcho) {
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetEcho(bool echo) {
    gEcho = echo;
}
bool Log::Echo() {
    return gEcho;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(std::string_view fragment) const {
    // Counts entries, not occurrences: one holding the fragment twice adds 1. The match is
    // case-sensitive and sees the text without its level prefix.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
