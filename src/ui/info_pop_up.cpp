#include "ui/info_pop_up.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "services/ads_controller.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(InfoPopUp, ENGINE_M(Close), ENGINE_M(CollectOfferwall))

namespace {
void Show(engine::Ref<engine::GameObject>& screen, bool on) {
    if (engine::GameObject* go = screen.get(); go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void InfoPopUp::OpenInfoPopUp(std::string_view screen) {
    InfoPopUp* popup = instance.get();
    if (!popup) {
        engine::Log::Warning("Info popup '" + std::string(screen) + "': no info popup");
        return;
    }
    using Localization::GameRowId;
    GameRowId title;
    if (screen == kNoConnection) {
        title = GameRowId::OOPS;
    } else if (screen == kOpenOfferwall) {
        title = GameRowId::offerwall_button;
    } else if (screen == kSuccessOfferwall) {
        title = GameRowId::offerwall_success;
    } else {
        engine::Log::Warning("Info popup: no screen named '" + std::string(screen) + "'");
        return;
    }
    popup->shownScreen = std::string(screen);
    Show(popup->noConnectionScreen, screen == kNoConnection);
    Show(popup->OpenOfferwallScreen, screen == kOpenOfferwall);
    Show(popup->SuccessOfferwallScreen, screen == kSuccessOfferwall);
    if (auto* t = popup->titleLabel.get()) {
        t->Row = title;
        t->UpdateText();
    }
    if (screen == kNoConnection) {
        if (auto* m = popup->messageLabel.get()) {
            m->Row = GameRowId::NO_CONNECTION;
            m->UpdateText();
        }
    }
    if (screen == kSuccessOfferwall) {
        if (auto* reward = popup->RewardOfferwall.get()) {
            reward->Row = GameRowId::Gems;
            reward->prestring =
                std::to_string(engine::Prefs::GetInt("totalDiamondsRewarded", 0)) + " ";
            reward->UpdateText();
        }
    }
    if (GenericPopUpHandler* h = popup->handler.get(); h && !h->activated && !h->animating)
        h->AnimateEntrance();
}

void InfoPopUp::Close() {
    if (GenericPopUpHandler* h = handler.get(); h && h->activated) h->AnimateExit();
}

void InfoPopUp::CollectOfferwall() {
    if (AdsController* ads = AdsController::instance.get()) ads->GetDiamondsReward();
    Close();
}
