/*
 * Runs a small status panel: handlers hold each planet's numbers, pictures and countdown text, and
 * PlanetGraphicElements draws the one that actualPlanetID selects. The panel stores that number
 * from 0, while callers of showPopUp count from 1. Popups are toggled, not opened outright.
 */
#include "world/planet_status_panel.hpp"

#include "engine/core/game_object.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(PlanetStatusHandler, ENGINE_M(addMonkey))
ENGINE_METHODS(PlanetStatusControl)
ENGINE_METHODS(PlanetGraphicElements, ENGINE_M(switchPlanetIconStatus))
ENGINE_METHODS(Planet, ENGINE_M(changePopUpStatus))
ENGINE_METHODS(PlanetCtrl, ENGINE_M(showPopUp))

void PlanetStatusHandler::Start() {
    actualMonkey = 0;
    maxTime = 0;
    settingMonkeys = false;
    if (genericTimer* t = timer.get()) t->initTimer(static_cast<float>(totalTimeToWait));
    StartCoroutine(RefreshTimerText());
}

engine::Task PlanetStatusHandler::RefreshTimerText() {
    // Runs without an end of its own and fetches the timer anew on each pass, so a missing timer
    // just gives an empty text.
    while (true) {
        const genericTimer* t = timer.get();
        timerLeftText = actualMonkey <= monkeyQ ? (t ? t->getTimerText() : "") : "Instant";
        ++actualMonkey;
        co_await engine::WaitForSeconds(kRefreshSeconds);
    }
}

PlanetStatusHandler* PlanetGraphicElements::Handler() const {
    const PlanetStatusControl* control = planetInfo.get();
    // Null for a missing control, a number outside the list or an empty entry; callers test for
    // it.
    if (!control || actualPlanetID < 0 ||
        actualPlanetID >= static_cast<int>(control->planetStatus.size()))
        return nullptr;
    return control->planetStatus[static_cast<std::size_t>(actualPlanetID)].get();
}

void PlanetGraphicElements::switchPlanetIconStatus(int status) {
    // Stored before the range check, so a status outside 0 to 3 is remembered but leaves the icon
    // and shuttle as they were.
    planetStatusPhase = status;
    const PlanetStatusHandler* handler = Handler();
    engine::Image* icon = planetStatusIcon.get();
    engine::GameObject* shuttle = transbordadorElement.get();
    if (status < 0 || status > 3) return;
    if (icon && handler) {
        // Ordered by status, so the range check above is what keeps the index inside the array.
        const engine::Sprite* pictures[] = {&handler->surveyIcon, &handler->status1,
                                            &handler->status2, &handler->status3};
        icon->SetSprite(*pictures[status]);
    }
    if (shuttle) shuttle->SetActive(status == 0);
}

void PlanetGraphicElements::Start() {
    investigationPhase = true;
    planetStatusPhase = 0;
    // Set before the icon is switched, because Handler() looks the planet up by it.
    actualPlanetID = 0;
    switchPlanetIconStatus(planetStatusPhase);
    const PlanetStatusHandler* handler = Handler();
    if (!handler) return;
    if (monkeySearchIcon) monkeySearchIcon->SetSprite(handler->iconMonkeyRequested);
    // Written once here; a later change of the handler's numbers does not reach the label by
    // itself.
    if (monkeyIndexText)
        monkeyIndexText->SetText(std::to_string(handler->actualMonkey) + "/" +
                                 std::to_string(handler->monkeyQ));
    if (timeLeftText) timeLeftText->SetText(handler->timerLeftText);
}

void Planet::changePopUpStatus() {
    if (GenericPopUpHandler* handler = popUpHandler.get()) handler->toggleObject();
}

void PlanetCtrl::Start() {
    actualPlanet = 1;
    lockedStatus = true;
}

void PlanetCtrl::showPopUp(int planetID) {
    // Planet 1 becomes entry 0, the numbering Handler() expects.
    actualPlanet = planetID - 1;
    // A toggle: calling again for another planet flips the popup again instead of keeping it open.
    if (GenericPopUpHandler* handler = popUp.get()) handler->toggleObject();
    if (PlanetGraphicElements* elements = planets.get()) elements->actualPlanetID = actualPlanet;
}
