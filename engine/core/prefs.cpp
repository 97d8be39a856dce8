/*
 * Keeps one world's settings in memory and in a JSON file with an object each for ints, floats and
 * strings. The constructor loads the file once through a bounded read and admits only values their
 * type can hold; text it cannot fully use is copied aside, because a later save writes only what
 * is in memory. Setters and deletions change the map and mark it dirty, and the file is written
 * only when Save is called. The static Prefs calls pass through to the current world's store.
 */
#include "engine/core/prefs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/unsaved_files.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    Load();
}

namespace {

// No settings file grows near this; a larger one is not read.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

enum class ReadOutcome { Missing, Read, NotRegular, TooLarge, Failed };

// The file's text when it is a regular file of a sane size. Opened without blocking and checked
// on the open descriptor, so a FIFO or a device in its place is refused, never waited on or
// read without end.
ReadOutcome ReadSettingsText(const std::string& path, std::string& out, std::string& why) {
    // O_CLOEXEC keeps the descriptor out of programs executed meanwhile, and O_NOCTTY keeps a
    // terminal at this path from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // An absent file is kept apart from Failed so that Load logs it as information, not as a
        // warning.
        if (errno == ENOENT) return ReadOutcome::Missing;
        why = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    struct stat st {};
    ReadOutcome outcome = ReadOutcome::Read;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        outcome = ReadOutcome::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        outcome = ReadOutcome::NotRegular;
    } else if (static_cast<std::uint64_t>(st.st_size) > kMaxSettingsBytes) {
        outcome = ReadOutcome::TooLarge;
    } else {
        out.clear();
        char buf[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                outcome = ReadOutcome::Failed;
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<std::size_t>(n));
            // It may grow while being read.
            if (out.size() > kMaxSettingsBytes) {
                // The text read so far stays in out, so a caller must use it only with the outcome
                // Read.
                outcome = ReadOutcome::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    return outcome;
}

// A number the store can hold as an int: an integer within int's range.
std::optional<int> AsInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Tested apart because reading 18446744073709551615 as signed 64-bit would wrap to -1 and
        // pass the range test.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Whole floats count as ints: 5.0 gives 5, while 5.5 and 1e10 are refused. The range is
        // tested before the cast, which is undefined outside it.
        if (d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// A number the store can hold as a float: finite and within float's range.
std::optional<float> AsFloat(const nlohmann::json& v) {
    // Integers are taken too, so a plain 3 among the floats loads as 3.0f.
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

std::string PrefsStore::KeepAside(std::string_view text) const {
    // Once: a copy that already holds these bytes is the copy.
    std::string candidate = path_ + ".damaged";
    // The names tried are .damaged, then .damaged-2 up to .damaged-9. The search ends at the first
    // one that gives no text or already holds this text; with nine different copies present, i
    // reaches 10 and .damaged-9 is overwritten.
    for (int i = 2; i <= 10; ++i) {
        auto existing = ReadFile(candidate);
        if (!existing) break;
        if (*existing == text) return candidate;
        if (i == 10) break;  // all taken: the last is reused
        candidate = path_ + ".damaged-" + std::to_string(i);
    }
    return WriteFileAtomic(candidate, text) ? candidate : std::string();
}

// Leaves dirty_ false on every path, so loading alone never leads to a write, even when the store
// ends up empty or values were refused.
void PrefsStore::Load() {
    std::string text, why;
    switch (ReadSettingsText(path_, text, why)) {
        case ReadOutcome::Missing:
            Log::Info("Settings: no file at " + path_ + ", starting empty");
            return;
        case ReadOutcome::NotRegular:
            Log::Warning("Settings: " + path_ + " is not a regular file, not read; starting empty");
            return;
        case ReadOutcome::TooLarge: {
            // Moved aside whole rather than copied: it is too large to be settings.
            std::error_code ec;
            const std::string aside = path_ + ".damaged";
            // With ec a failed rename does not throw; it only leaves the move out of the message.
            std::filesystem::rename(path_, aside, ec);
            Log::Warning("Settings: " + path_ + " is larger than " +
                         std::to_string(kMaxSettingsBytes >> 20) +
                         " MiB, not read; starting empty" + (ec ? "" : "; moved it to " + aside));
            return;
        }
        case ReadOutcome::Failed:
            Log::Warning("Settings: " + path_ + " cannot be read (" + why + "); starting empty");
            return;
        case ReadOutcome::Read:
            break;
    }
    if (text.empty()) {
        Log::Warning("Settings: " + path_ + " is empty, starting empty");
        return;
    }
    // Called only in the branches that report damage, so an intact file is not copied.
    auto keptAs = [&] {
        const std::string copy = KeepAside(text);
        return copy.empty() ? std::string("no copy could be kept") : "kept a copy as " + copy;
    };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::Warning("Settings: " + path_ + " is damaged (" + e.what() + "), starting empty; " +
                     keptAs());
        return;
    }
    if (!j.is_object()) {
        Log::Warning("Settings: " + path_ + " is damaged (not an object), starting empty; " +
                     keptAs());
        return;
    }
    // One value that cannot be held loses only itself.
    std::vector<std::string> refused;
    // An absent section is fine; one that is not an object is refused whole under its own name,
    // and a bad entry as, say, ints.volume.
    auto section = [&](const char* name, auto convert) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_object()) {
            refused.emplace_back(name);
            return;
        }
        for (auto& [k, v] : it->items()) {
            if (auto value = convert(v)) {
                // Sections load in the order ints, floats, strings, so a key held by two keeps the
                // value of the later one.
                values_.insert_or_assign(k, Value(*value));
            } else {
                refused.push_back(std::string(name) + "." + k);
            }
        }
    };
    section("ints", AsInt);
    section("floats", AsFloat);
    section("strings", [](const nlohmann::json& v) -> std::optional<std::string> {
        if (!v.is_string()) return std::nullopt;
        return v.get<std::string>();
    });
    // The copy matters here: the next save writes the file from values_, without the refused
    // entries.
    if (!refused.empty()) {
        std::string list;
        for (const auto& r : refused) list += (list.empty() ? "" : ", ") + r;
        Log::Warning("Settings: " + path_ + " holds values that cannot be read (" + list +
                     "), loaded the rest; " + keptAs());
    }
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion between types: a key stored as the int 3 gives def here, not 3.0f.
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int v) {
    // Replaces an older value of whatever type. The store turns dirty even when the value is the
    // same.
    values_.insert_or_assign(std::string(key), v);
    dirty_ = true;
}
void PrefsStore::SetFloat(std::string_view key, float v) {
    values_.insert_or_assign(std::string(key), v);
    dirty_ = true;
}
void PrefsStore::SetString(std::string_view key, std::string_view v) {
    values_.insert_or_assign(std::string(key), std::string(v));
    dirty_ = true;
}
bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it does not mark the store dirty.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    // A store made without a path lives in memory only; its Save succeeds and leaves dirty_ as it
    // is.
    if (!dirty_ || path_.empty()) return true;
    // The section records the type, so a float 3 comes back as a float; all three sections are
    // written even when empty.
    nlohmann::json j = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) {
            j["ints"][k] = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            // Only what reads back is written: the file format has no infinity or NaN.
            if (std::isfinite(*f)) {
                j["floats"][k] = *f;
            } else {
                // The value stays in memory; only the file lacks it, so it is gone after the next
                // load.
                Log::Warning("Settings: \"" + k + "\" is not a finite number, not written");
            }
        } else {
            j["strings"][k] = std::get<std::string>(v);
        }
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string why;
    const bool written = WriteFileAtomic(path_, text, &why);
    // Told of success as well as failure, so a good write after a failed one is noted too.
    UnsavedFiles::Note(path_, written);
    if (!written) {
        Log::Error("Settings: could not write " + path_ + " (" + why + ")");
        return false;
    }
    // Cleared only after a good write, so the next Save tries again after a failure.
    dirty_ = false;
    return true;
}

int Prefs::GetInt(std::string_view key, int def) {
    // The current world is looked up on each call, so the same key may read differently once
    // another world is current.
    return World::Current().prefs().GetInt(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) {
    return World::Current().prefs().GetFloat(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return World::Current().prefs().GetString(key, def);
}
void Prefs::SetInt(std::string_view key, int v) {
    World::Current().prefs().SetInt(key, v);
}
void Prefs::SetFloat(std::string_view key, float v) {
    World::Current().prefs().SetFloat(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    World::Current().prefs().SetString(key, v);
}
bool Prefs::HasKey(std::string_view key) {
    return World::Current().prefs().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    World::Current().prefs().DeleteKey(key);
}
void Prefs::DeleteAll() {
    World::Current().prefs().DeleteAll();
}
void Prefs::Save() {
    // The result is dropped here; a failure shows in the Log and in what UnsavedFiles was told.
    World::Current().prefs().Save();
}

}  // namespace engine
