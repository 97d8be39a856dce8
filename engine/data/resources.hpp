#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/async_operation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Data assets: JSON files under <assets root>/data/, each parsed into the C++ type that stands
// for it. A type T is a data asset when it provides
//     static T Parse(const nlohmann::json& j, const std::string& file);
// which throws std::runtime_error naming the file and the field it could not read.
class Resources {
public:
    // Larger files are refused rather than read into memory.
    static constexpr std::size_t kMaxAssetBytes = 8u << 20;

    // The one folder every asset is read from (data/, animators/, art/, audio/, localization/):
    // the folder set here (the program's --assets-dir, or a test's own files), else
    // $PLUMVALE_ASSETS_DIR, else the assets folder of the source tree the engine was built from.
    static void SetAssetsRoot(std::string root);
    static void ClearAssetsRoot();
    static std::string AssetsRoot();
    static std::string DataAssetPath(std::string_view name);
    // Where the asset of that name lies: <root>/data/<name>.json, or <root>/<folder>/<name>.json
    // for a type that names its folder.
    template <class T>
    static std::string AssetPath(std::string_view name);

    // The asset now, or null with one error line naming the file and the field. A type that
    // names its own folder (`static constexpr const char* kAssetFolder`) reads its file itself
    // (`static std::shared_ptr<const T> Load(const std::string& path)`, null after one log
    // line); such assets are kept while anything holds them, so every user of a name shares one
    // copy and reads the file once.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view name);

    template <class T>
    class Request;
    // Starts a load that the world polls; it finishes in a later frame, with the asset or null
    // (and one error line). Await it from a task: `co_await std::shared_ptr<AsyncOperation>(r)`.
    template <class T>
    static std::shared_ptr<Request<T>> LoadAsync(std::string_view name);

    // Assets are owned by whoever holds them; the engine keeps no copy, so this only says that
    // nothing cached is left.
    static void UnloadUnusedAssets() {}

    // A plain file name: not empty, no folder separators, not a dot name.
    static bool ValidName(std::string_view name);
    // The file's text, or nullopt with the reason in `error` (missing, too large).
    static std::optional<std::string> ReadAssetText(const std::string& file, std::string& error);

private:
    // Loaded assets by file, held weakly.
    static std::shared_ptr<const void> Kept(const std::string& file);
    static void Keep(const std::string& file, const std::shared_ptr<const void>& asset);
};

template <class T>
concept FolderAsset = requires(const std::string& path) {
    { T::kAssetFolder } -> std::convertible_to<const char*>;
    { T::Load(path) } -> std::convertible_to<std::shared_ptr<const T>>;
};

// Field readers for Parse functions: each throws std::runtime_error naming the file and the field
// ("Data asset 'x.json': missing allMonkeyList[3].order").
namespace asset {
[[noreturn]] void Fail(const std::string& file, std::string_view what, std::string_view field);

template <class T>
T Field(const nlohmann::json& j, std::string_view field, const std::string& file,
        std::string_view where = {}) {
    if (!j.is_object()) Fail(file, "not an object:", std::string(where));
    auto it = j.find(field);
    if (it == j.end()) Fail(file, "missing", std::string(where) + std::string(field));
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        Fail(file, "bad", std::string(where) + std::string(field));
    }
}

// A field that may be left out.
template <class T>
T FieldOr(const nlohmann::json& j, std::string_view field, T def, const std::string& file,
          std::string_view where = {}) {
    if (j.is_object() && j.find(field) == j.end()) return def;
    return Field<T>(j, field, file, where);
}

// An array field, at most `maxCount` entries long.
const nlohmann::json& Array(const nlohmann::json& j, std::string_view field,
                            const std::string& file, std::size_t maxCount,
                            std::string_view where = {});
}  // namespace asset

template <class T>
class Resources::Request : public AsyncOperation {
public:
    explicit Request(std::string name)
        : name_(std::move(name)), frame_(World::HasCurrent() ? Time::frameCount() : -1) {}
    const std::string& name() const { return name_; }
    // Null until done, and after a failed load.
    const std::shared_ptr<const T>& asset() const { return asset_; }

    bool Poll() override {
        // Never in the frame that asked: a load always gives the frame back once.
        if (World::HasCurrent() && Time::frameCount() == frame_) return false;
        asset_ = Resources::Load<T>(name_);
        return true;
    }

private:
    std::string name_;
    std::int64_t frame_;
    std::shared_ptr<const T> asset_;
};

template <class T>
std::string Resources::AssetPath(std::string_view name) {
    if constexpr (FolderAsset<T>) {
        return AssetsRoot() + "/" + T::kAssetFolder + "/" + std::string(name) + ".json";
    } else {
        return DataAssetPath(name);
    }
}

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view name) {
    const std::string file = AssetPath<T>(name);
    if constexpr (FolderAsset<T>) {
        if (!ValidName(name)) {
            Log::Error("Asset '" + file + "': not a valid asset name");
            return nullptr;
        }
        if (auto kept = Kept(file)) return std::static_pointer_cast<const T>(kept);
        std::shared_ptr<const T> asset = T::Load(file);
        if (asset) Keep(file, asset);
        return asset;
    } else {
        std::string error;
        std::optional<std::string> text;
        if (!ValidName(name)) {
            error = "not a valid asset name";
        } else {
            text = ReadAssetText(file, error);
        }
        if (!text) {
            Log::Error("Data asset '" + file + "': " + error);
            return nullptr;
        }
        try {
            const auto j = nlohmann::json::parse(*text);
            return std::make_shared<const T>(T::Parse(j, file));
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Data asset '" + file + "': " + e.what());
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        return nullptr;
    }
}

template <class T>
std::shared_ptr<Resources::Request<T>> Resources::LoadAsync(std::string_view name) {
    auto request = std::make_shared<Request<T>>(std::string(name));
    if (World::HasCurrent()) {
        World::Current().AddOperation(request);
    } else {
        request->Poll();
    }
    return request;
}

}  // namespace engine
