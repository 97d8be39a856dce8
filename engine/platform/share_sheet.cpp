/*
 * Hands out one process-wide share sheet and supplies the desktop one, which stores each share as
 * a numbered picture and text pair. The sheet is created on first request unless another was
 * installed before. A share does its file work during the call, while the outcome is posted
 * through GameThreadCallback.
 */
#include "engine/platform/share_sheet.hpp"

#include <filesystem>
#include <string_view>

#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/game_thread_callback.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {

std::unique_ptr<ShareSheet>& Installed() {
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}

constexpr int kMaxOutboxEntries = 100000;

}  // namespace

ShareSheet& ShareSheet::Current() {
    std::unique_ptr<ShareSheet>& s = Installed();
    if (!s) s = std::make_unique<OutboxShareSheet>();
    return *s;
}

// Destroys the sheet held so far, so a reference taken from Current() earlier must not be used
// afterwards. Installing null makes the next Current() create an outbox sheet again.
void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) {
    Installed() = std::move(sheet);
}

std::string OutboxFolder() {
    if (!World::HasCurrent() || World::Current().dataDir().empty()) return {};
    return World::Current().dataDir() + "/outbox";
}

std::string WriteToOutbox(const std::string& prefix, const std::vector<std::uint8_t>& png,
                          const std::string& text, std::string* why) {
    const std::string folder = OutboxFolder();
    if (folder.empty()) {
        if (why) *why = "no data folder";
        return {};
    }
    if (png.empty()) {
        if (why) *why = "no picture";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int n = 1; n <= kMaxOutboxEntries; ++n) {
        const std::string base = folder + "/" + prefix + "-" + std::to_string(n);
        // A number counts as taken when either half exists, so a picture never lands beside
        // another share's text. With share-1.png and share-2.txt present, the next pair is
        // share-3.
        if (std::filesystem::exists(base + ".png", ec) ||
            std::filesystem::exists(base + ".txt", ec))
            continue;
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        if (!WriteFileAtomic(base + ".png", bytes, why) ||
            !WriteFileAtomic(base + ".txt", text, why))
            return {};
        return base;
    }
    if (why) *why = "the outbox is full";
    return {};
}

void OutboxShareSheet::Share(std::vector<std::uint8_t> png, std::string text, Closed closed) {
    Result result;
    if (Prefs::GetInt("ShareSheetFails", 0) == 1) {
        result.detail = "the share sheet failed (ShareSheetFails is set)";
    } else {
        std::string why;
        const std::string base = WriteToOutbox("share", png, text, &why);
        result.shared = !base.empty();
        result.detail = result.shared ? "shared to " + base : "not shared: " + why;
    }
    // The callback owns copies of what it needs and does not capture this, so the sheet may be
    // replaced before the answer runs.
    GameThreadCallback::Post([closed = std::move(closed), result] {
        if (closed) closed(result);
    });
}

}  // namespace engine
