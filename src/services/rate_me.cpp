/*
 * Stores the player's answer to the rating popup in the preferences, then toggles the popup
 * through the handler found in Start. Rating also tries to open the store page from the settings;
 * a failure there is only logged.
 */
#include "services/rate_me.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/platform/link_opener.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(RateMe, ENGINE_M(Rate), ENGINE_M(DontRate), ENGINE_M(RemindLater))

void RateMe::Start() {
    popUp = GetComponent<GenericPopUpHandler>();
}

// The window key becomes 2 for every answer; the other key tells a "later" (1) from a final answer
// (0).
void RateMe::Answer(int maybeLater) {
    engine::Prefs::SetInt(kMaybeLaterRate, maybeLater);
    engine::Prefs::SetInt(kCanShowRateWindow, 2);
}

void RateMe::Rate() {
    // Stored first, so the answer stands even when no page opens.
    Answer(0);
    const std::string page = engine::Prefs::GetString(kStorePageSetting);
    if (page.empty())
        engine::Log::Info("Rate: no store page is set (StorePageAddress)");
    else if (!engine::LinkOpener::Current().Open(page))
        engine::Log::Warning("Rate: the store page could not be opened");
    if (GenericPopUpHandler* handler = popUp.get()) handler->toggleObject();
}

void RateMe::DontRate() {
    Answer(0);
    if (GenericPopUpHandler* handler = popUp.get()) handler->toggleObject();
}

void RateMe::RemindLater() {
    Answer(1);
    if (GenericPopUpHandler* handler = popUp.get()) handler->toggleObject();
}
