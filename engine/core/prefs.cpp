#include "engine/core/prefs.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    Load();
}

void PrefsStore::Load() {
    auto text = ReadFile(path_);
    if (!text) {
        Log::Info("Settings: no file at " + path_ + ", starting empty");
        return;
    }
    if (text->empty()) {
        Log::Warning("Settings: " + path_ + " is empty, starting empty");
        return;
    }
    try {
        auto j = nlohmann::json::parse(*text);
        std::map<std::string, Value, std::less<>> loaded;
        for (auto& [k, v] : j.at("ints").items()) loaded[k] = v.get<int>();
        for (auto& [k, v] : j.at("floats").items()) loaded[k] = v.get<float>();
        for (auto& [k, v] : j.at("strings").items()) loaded[k] = v.get<std::string>();
        values_ = std::move(loaded);
    } catch (const std::exception& e) {
        values_.clear();
        Log::Warning("Settings: " + path_ + " is damaged (" + e.what() + "), starting empty");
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
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    if (!dirty_ || path_.empty()) return true;
    nlohmann::json j = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            j["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j["floats"][k] = *f;
        else
            j["strings"][k] = std::get<std::string>(v);
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteFileAtomic(path_, text)) {
        Log::Error("Settings: could not write " + path_);
        return false;
    }
    dirty_ = false;
    return true;
}

int Prefs::GetInt(std::string_view key, int def) {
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
    World::Current().prefs().Save();
}

}  // namespace engine
