#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The key-value settings store of one world: ints, floats and strings by key, kept in a file of
// the data folder. A key holds one type; reading it as another gives the default.
class PrefsStore {
public:
    PrefsStore() = default;
    // Reads the file now; a missing, empty or damaged file gives an empty store and one log line.
    // Only a regular file of at most 1 MiB is read; a damaged one is copied aside once (a larger
    // one is moved aside) before a save replaces it, and a value that cannot be held loses only
    // itself.
    explicit PrefsStore(std::string path);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically when something changed since the last save; false on failure.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    // Copies damaged text beside the file; the copy's path, empty when none could be written.
    std::string KeepAside(std::string_view text) const;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

// The current world's store, with the game's names.
struct Prefs {
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
