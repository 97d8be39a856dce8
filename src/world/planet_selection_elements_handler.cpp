/*
 * Keeps a planet selection window and its button in step with the unlocked rooms. A rocket arrival
 * rebuilds the selectors, while the button's visibility is worked out at Start.
 * TogglePlanetSelector lowers canChangeRoom while the button's animation runs and raises it
 * afterwards.
 */
#include "world/planet_selection_elements_handler.hpp"

#include "engine/anim/animator.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(PlanetSelectionElementsHandler, ENGINE_M(RocketArrived),
               ENGINE_M(WaitForAnimationToEnd))

void PlanetSelectionElementsHandler::Start() {
    instance = this;
    CheckIfOtherPlanetHaveMonkeys();
    Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::RocketArrived);
}

void PlanetSelectionElementsHandler::OnDestroy() {
    // A newer handler may already have taken the place, so only its own entry is cleared.
    if (instance.get() == this) instance = nullptr;
}

void PlanetSelectionElementsHandler::RocketArrived(const Misc::NotificationCenter::Notification&) {
    UpdateWindow();
}

void PlanetSelectionElementsHandler::CheckIfOtherPlanetHaveMonkeys() {
    if (!planetSelectorButton) return;
    bool any = false;
    const auto& rooms = RoomsManager::Instance().availableRooms;
    // Starts at 1 because room 0 alone leaves nothing to choose. Unlocked rooms are what counts,
    // not monkeys.
    for (std::size_t i = 1; i < rooms.size(); ++i)
        if (rooms[i] && rooms[i]->isUnlocked()) any = true;
    planetSelectorButton->SetActive(any);
}

void PlanetSelectionElementsHandler::UpdateWindow() {
    RoomsManager& rooms = RoomsManager::Instance();
    // All selectors get the locked look first, then the current one is enabled. With rooms 0 and 1
    // unlocked and 1 current, selectors 0 and 1 are visible and only 1 shows its planet.
    for (auto& s : planetSelectors)
        if (s) s->DisableSelectedPlanet(false);
    const int current = rooms.currentRoom ? rooms.currentRoom->index() : -1;
    if (current >= 0 && current < static_cast<int>(planetSelectors.size()))
        if (PlanetSelector* s = planetSelectors[static_cast<std::size_t>(current)].get())
            s->EnableSelectedPlanet();
    for (std::size_t i = 0; i < planetSelectors.size(); ++i) {
        PlanetSelector* s = planetSelectors[i].get();
        if (!s) continue;
        const Room* room = rooms.GetRoomByIndex(static_cast<int>(i));
        s->gameObject().SetActive(room && room->isUnlocked());
    }
}

void PlanetSelectionElementsHandler::EnablePlanetSelectorButton() {
    if (planetSelectorButton) planetSelectorButton->SetActive(true);
}

void PlanetSelectionElementsHandler::TogglePlanetSelector(bool isActive) {
    if (isActive) {
        // Ends a running wait, whose remaining work is then done here at once.
        StopCoroutine("WaitForAnimationToEnd");
        canChangeRoom = true;
        EnablePlanetSelectorButton();
        return;
    }
    // A second call during the animation is ignored, so two waits never overlap.
    if (!canChangeRoom) return;
    canChangeRoom = false;
    StartCoroutine("WaitForAnimationToEnd");
}

engine::Task PlanetSelectionElementsHandler::WaitForAnimationToEnd() {
    if (planetSelectorButton)
        if (auto* animator = planetSelectorButton->GetComponent<engine::Animator>())
            animator->SetTrigger("activate");
    co_await engine::WaitForSeconds(kButtonAnimationSeconds);
    EnablePlanetSelectorButton();
    canChangeRoom = true;
}
