/*
 * Turns a screen name into one visible screen of a shared popup. OpenInfoPopUp matches the name
 * against a table, switches screens and exit buttons, sets the title and only then toggles the
 * handler, so the content is ready before the animation starts. Close and CollectOfferwall end it
 * through the same handler.
 */
#include "ui/info_pop_up.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "services/ads_controller.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(InfoPopUp, ENGINE_M(Close), ENGINE_M(CollectOfferwall))

namespace {
void Show(engine::Ref<engine::GameObject>& screen, bool on) {
    // Leaves unset objects and those already in the wanted state alone, so repeated calls cause no
    // needless switching.
    if (engine::GameObject* go = screen.get(); go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void InfoPopUp::OpenInfoPopUp(std::string_view screen) {
    InfoPopUp* popup = instance.get();
    if (!popup) {
        engine::Log::Warning("Info popup '" + std::string(screen) + "': no info popup");
        return;
    }
    engine::Log::Info(popup->gameObject().name() + "OpenInfoPopUp: " + std::string(screen));
    using Localization::GameRowId;
    struct Screen {
        std::string_view name;
        engine::Ref<engine::GameObject>* object;
        GameRowId title;
    };
    // Each row holds the address of the popup's own Ref, so a new screen needs one row here to be
    // shown, hidden and titled with the rest.
    const Screen screens[] = {
        {kNoConnection, &popup->noConnectionScreen, GameRowId::OOPS},
        {kUploadFail, &popup->uploadFailScreen, GameRowId::OOPS},
        {kUploadSuccess, &popup->uploadSuccessScreen, GameRowId::COOL},
        {kFacebook, &popup->facebookShareScreen, GameRowId::SHARE_ON_FACEBOOK},
        {kOpenOfferwall, &popup->OpenOfferwallScreen, GameRowId::offerwall_button},
        {kSuccessOfferwall, &popup->SuccessOfferwallScreen, GameRowId::offerwall_success},
    };
    // Back to the common exit button first, because an earlier offerwall screen may have left it
    // hidden behind its own.
    Show(popup->ExitButton, true);
    Show(popup->ExitButtonOpenOfferwall, false);
    Show(popup->ExitButtonSuccessOfferwall, false);
    const Screen* shown = nullptr;
    for (const Screen& s : screens) {
        // Visits every row instead of stopping at the match, so the screen of the previous call is
        // hidden too.
        Show(*s.object, s.name == screen);
        if (s.name == screen) shown = &s;
    }
    popup->shownScreen = shown ? std::string(screen) : std::string();
    if (!shown) engine::Log::Warning("Info popup: no screen named '" + std::string(screen) + "'");
    if (screen == kOpenOfferwall) {
        Show(popup->ExitButtonOpenOfferwall, true);
        Show(popup->ExitButton, false);
    }
    if (screen == kSuccessOfferwall) {
        Show(popup->ExitButtonSuccessOfferwall, true);
        Show(popup->ExitButton, false);
        if (auto* reward = popup->RewardOfferwall.get()) {
            reward->Row = GameRowId::Gems;
            // With 50 stored, the label reads "50 " followed by the Gems text.
            reward->prestring =
                std::to_string(engine::Prefs::GetInt("totalDiamondsRewarded", 0)) + " ";
            reward->UpdateText();
        }
    }
    if (shown) {
        if (auto* t = popup->titleLabel.get()) {
            t->Row = shown->title;
            t->UpdateText();
        }
    }
    GenericPopUpHandler* h = popup->handler.get();
    if (!h) return;
    // Closing on the success screen would lose the only way to collect the diamonds: it stays
    // open, now showing them.
    if (screen == kSuccessOfferwall && h->activated && !h->animating) return;
    h->toggleObject();
}

void InfoPopUp::Close() {
    // activated turns true only when the opening animation has ended, so a call during the opening
    // does nothing.
    if (GenericPopUpHandler* h = handler.get(); h && h->activated) h->AnimateExit();
}

void InfoPopUp::CollectOfferwall() {
    // Without an ads controller no reward is requested, but the popup still closes.
    if (AdsController* ads = AdsController::instance.get()) ads->GetDiamondsReward();
    Close();
}
