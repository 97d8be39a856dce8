/*
 * Hands web links to an outside program and keeps track of the processes this starts. Open checks
 * the address, spawns the program and stores its process id; Reap later collects the exit status,
 * so finished children do not pile up as zombies. Current creates the system opener on demand, and
 * Install swaps in another.
 */
#include "engine/platform/link_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/sys/web_address.hpp"

extern char** environ;

namespace engine {

namespace {

std::unique_ptr<LinkOpener>& Installed() {
    static std::unique_ptr<LinkOpener> opener;
    return opener;
}

}  // namespace

bool LinkOpener::Allowed(std::string_view url) {
    return IsWebAddress(url);
}

LinkOpener& LinkOpener::Current() {
    std::unique_ptr<LinkOpener>& o = Installed();
    if (!o) o = std::make_unique<SystemLinkOpener>();
    return *o;
}

void LinkOpener::Install(std::unique_ptr<LinkOpener> opener) {
    Installed() = std::move(opener);
}

SystemLinkOpener::~SystemLinkOpener() {
    // Does not wait: an opener still running is left to itself.
    Reap(false);
}

bool SystemLinkOpener::Open(std::string_view url) {
    Reap(false);
    if (!Allowed(url)) {
        Log::Warning("Not opening a link that is not an http or https address");
        return false;
    }
    // posix_spawnp takes writable, null-terminated strings, which a string_view does not promise.
    std::string program = program_;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The error comes back as the return value, not through errno.
    if (rc != 0) {
        Log::Warning("Could not start " + program_ + " to open a link: " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemLinkOpener::WaitAll() {
    Reap(true);
}

void SystemLinkOpener::Reap(bool wait) {
    std::erase_if(children_, [wait](int pid) {
        int status = 0;
        pid_t r = 0;
        do {
            r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // 0 means still running, which only WNOHANG can give; a process id or an error such as
        // ECHILD drops the entry.
        return r != 0;  // finished, or not ours any more
    });
}

bool RecordingLinkOpener::Open(std::string_view url) {
    if (!Allowed(url)) {
        refused.emplace_back(url);
        return false;
    }
    opened.emplace_back(url);
    return true;
}

}  // namespace engine
