/*
 * Carries a share from the button press to the closed sheet. ShareScreenShot raises the start
 * event, turns on the overlay and starts Share, which captures the finished frame and hands it to
 * the share sheet. The sheet's callback raises the end event, removes the overlay and allows the
 * next share. Both events and the last type are kept in the world's state, so the static accessors
 * need no instance.
 */
#include "services/sharing_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/render/screen_capture.hpp"
#include "localization/localize_text.hpp"

ENGINE_METHODS(SharingManager, ENGINE_M(ShareScreenShot))

namespace {

struct State : engine::WorldState {
    SharingManager::OnScreenShotStart start;
    SharingManager::OnScreenShotEnd end;
    SharingManager::ScreenShotTypes type = SharingManager::ScreenShotTypes::NewMonkey;
};

// The state is added at the first call in a world and belongs to that world, as do the
// subscriptions to its events.
State& S() {
    return engine::World::Current().GetOrAddState<State>();
}

void Show(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

SharingManager::OnScreenShotStart& SharingManager::ScreenshotStart() {
    return S().start;
}

SharingManager::OnScreenShotEnd& SharingManager::ScreenshotEnd() {
    return S().end;
}

SharingManager::ScreenShotTypes SharingManager::GetScreenShotType() {
    return S().type;
}

void SharingManager::Awake() {
    // The texts of the language of this moment, kept for the whole life of the component.
    using Localization::GameRowId;
    using Localization::LocalizeText;
    shareTextsArray = {LocalizeText::GetTextOnRow(GameRowId::SHARE_DO_YOU_LIKE),
                       LocalizeText::GetTextOnRow(GameRowId::SHARE_ITS_A_MONKEY),
                       LocalizeText::GetTextOnRow(GameRowId::SHARE_CHECK_OUT_MY),
                       LocalizeText::GetTextOnRow(GameRowId::SHARE_IM_GOING_BANANAS)};
}

void SharingManager::Start() {
    instance = this;
}

// Relies on Awake having filled the array; before that the texts are empty.
std::string SharingManager::GetShareText() const {
    return shareTextsArray[static_cast<std::size_t>(engine::Random::Range(0, 4))];
}

// Dex uses the background and Room the front; NewMonkey shows neither. Passing false hides both,
// whatever the type.
void SharingManager::SetOverlays(bool on) {
    Show(screenShotBackground, on && screenShotType == ScreenShotTypes::Dex);
    Show(screenShotFront, on && screenShotType == ScreenShotTypes::Room);
}

void SharingManager::ShareScreenShot(int type) {
    if (sharing_) return;  // the sheet is modal: one share at a time
    // Checked before the cast, since the number comes from outside the enum. A new screenshot type
    // needs this limit raised too.
    if (type < 0 || type > 2) {
        engine::Log::Warning("Share: no screenshot type " + std::to_string(type));
        return;
    }
    screenShotType = static_cast<ScreenShotTypes>(type);
    // Stored before the start event, so a listener that asks GetScreenShotType gets the type of
    // this share.
    S().type = screenShotType;
    sharing_ = true;
    const std::string text = GetShareText();
    ScreenshotStart().Raise();
    SetOverlays(true);
    StartCoroutine(Share(text));
}

engine::Task SharingManager::Share(std::string text) {
    // The frame drawn with the elements hidden and the overlay shown.
    co_await engine::WaitForEndOfFrame();
    std::vector<std::uint8_t> png = engine::ScreenCapture::CaptureScreenshotPNG();
    // The component may be gone by the time the sheet closes, so the callback holds a Ref and
    // tests it. The end event is raised outside that test, so hidden elements return either way.
    engine::Ref<SharingManager> self(this);
    engine::ShareSheet::Current().Share(
        std::move(png), std::move(text), [self](const engine::ShareSheet::Result& result) {
            ScreenshotEnd().Raise();
            if (SharingManager* s = self.get()) {
                s->SetOverlays(false);
                s->sharing_ = false;
            }
            engine::Log::Info("Share sheet closed: " + result.detail);
        });
}
