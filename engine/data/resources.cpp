/*
 * Locates asset files, checks their names, size and fields, and remembers loaded assets without
 * owning them. The root folder is worked out anew for each path. Load asks Kept before it reads a
 * folder asset and calls Keep afterwards, while data assets go through ReadAssetText and the field
 * helpers, whose exceptions Load turns into log lines. The chosen root and the table of kept
 * assets are statics shared by the whole process.
 */
#include "engine/data/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/sys/file_io.hpp"

namespace engine {

#ifndef PV_ASSETS_DIR
#define PV_ASSETS_DIR "assets"
#endif

namespace {
std::optional<std::string>& Root() {
    static std::optional<std::string> root;
    return root;
}
// The key is the full path with the root in it, so the same name under another root is a separate
// entry.
std::map<std::string, std::weak_ptr<const void>>& KeptAssets() {
    static std::map<std::string, std::weak_ptr<const void>> kept;
    return kept;
}
}  // namespace

void Resources::SetAssetsRoot(std::string root) {
    Root() = std::move(root);
}

void Resources::ClearAssetsRoot() {
    Root().reset();
}

std::string Resources::AssetsRoot() {
    // An empty string counts as not set, both here and for the environment variable.
    if (Root() && !Root()->empty()) return *Root();
    const char* env = std::getenv("PLUMVALE_ASSETS_DIR");
    return (env && *env) ? std::string(env) : std::string(PV_ASSETS_DIR);
}

std::shared_ptr<const void> Resources::Kept(const std::string& file) {
    auto& kept = KeptAssets();
    auto it = kept.find(file);
    if (it == kept.end()) return nullptr;
    // lock either takes shared ownership or yields null, so the asset cannot vanish between the
    // test and the return. A dead entry is dropped at once.
    std::shared_ptr<const void> asset = it->second.lock();
    if (!asset) kept.erase(it);
    return asset;
}

void Resources::Keep(const std::string& file, const std::shared_ptr<const void>& asset) {
    auto& kept = KeptAssets();
    // Swept on each insert, since Kept only clears entries for files that are asked for again.
    std::erase_if(kept, [](const auto& entry) { return entry.second.expired(); });
    kept[file] = asset;
}

std::string Resources::DataAssetPath(std::string_view name) {
    return AssetsRoot() + "/data/" + std::string(name) + ".json";
}

bool Resources::ValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both separators are refused on every platform, and so is a NUL, which would cut the path
    // short in calls that take C strings.
    return name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

namespace asset {
void Fail(const std::string& file, std::string_view what, std::string_view field) {
    std::string text = "Data asset '" + file + "': " + std::string(what);
    if (!field.empty()) text += " " + std::string(field);
    throw std::runtime_error(text);
}

const nlohmann::json& Array(const nlohmann::json& j, std::string_view field,
                            const std::string& file, std::size_t maxCount, std::string_view where) {
    if (!j.is_object()) Fail(file, "not an object:", where);
    auto it = j.find(field);
    // With where "list[3]." and field "order", the error names list[3].order.
    const std::string name = std::string(where) + std::string(field);
    if (it == j.end()) Fail(file, "missing", name);
    if (!it->is_array()) Fail(file, "bad", name);
    // Exactly maxCount entries still pass. The returned reference points into j, which must
    // outlive it.
    if (it->size() > maxCount) Fail(file, "too many entries in", name);
    return *it;
}
}  // namespace asset

std::optional<std::string> Resources::ReadAssetText(const std::string& file, std::string& error) {
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded; one of exactly
    // kMaxAssetBytes, 8388608 bytes, is accepted.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "missing";
        return std::nullopt;
    }
    if (size > kMaxAssetBytes) {
        error = "too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) error = "cannot be read";
    return text;
}

}  // namespace engine
