/*
 * Scales pop-ups in and out and fills one of them with an open planet's phase, name and monkey
 * count. InitPopUp binds the planet's structure, and later redraws reach it through
 * planetStructure, which must be tested for null. A full-planet notification refreshes the
 * waiting-monkeys window at once, while a rocket or a language change sets canUpdate for one
 * redraw in Update. FullRoom takes its number from the current room's planet, not from the bound
 * structure.
 */
#include "world/unlocked_planet_pop_up.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(PopUpBehaviour)
ENGINE_METHODS(FullRoom)
ENGINE_METHODS(UnlockedPlanetPopUp, ENGINE_M(FullPlanetEvent), ENGINE_M(RocketArrived))

namespace {
constexpr int kDoubleCoinsTutorial = 2;
}

// The scale is set to zero directly before Disable, so the pop-up is not seen shrinking at the
// start. Disable is still needed to let touches through.
void PopUpBehaviour::Start() {
    transform().SetLocalScale({0, 0, 0});
    Disable();
}

void PopUpBehaviour::Enable() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
    // A reopening scales away and in within one frame: the later scale must win.
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), engine::Vector3{1, 1, 1}, kScaleSeconds)
        .SetEase(engine::Ease::OutBack);
}

void PopUpBehaviour::Disable() {
    // Scaled to nothing, its rectangle would still take the touches meant for the room behind.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(false);
    // An opening still under way would otherwise compete with this scale for the same transform.
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), engine::Vector3{0, 0, 0}, kScaleSeconds)
        .SetEase(engine::Ease::InBack);
}

// Leaves the old text in place when the label, the manager, the current room or its planet is
// absent.
void FullRoom::UpdateMonkeysQueuedNumber() {
    if (!monkeyQueuedText || !RoomsManager::HasInstance()) return;
    const Room* room = RoomsManager::Instance().currentRoom.get();
    const PlanetBehaviour* planet = room ? room->referencedPlanet.get() : nullptr;
    if (!planet) return;
    monkeyQueuedText->SetText(std::to_string(planet->structure.saveReference->queueMonkeys));
}

// Null before the first InitPopUp, when no available room's planet holds the structure, and after
// that planet is destroyed.
PlanetStructure* UnlockedPlanetPopUp::planetStructure() const {
    return owner_ ? structure_ : nullptr;
}

// Both limits belong to the lower phase: 32 gives 1, 33 and 63 give 2, and 64 gives 3. Zero also
// gives 1.
int UnlockedPlanetPopUp::PhaseOf(int currentMonkeys) {
    if (currentMonkeys <= kPhaseOneLast) return 1;
    if (currentMonkeys <= kPhaseTwoLast) return 2;
    return 3;
}

// Room 1 in phase 2 gives "Robo2". An index outside 0 to 2 gives an empty name, for which
// InitPopUp plays nothing.
std::string UnlockedPlanetPopUp::PlanetAnimationName(int roomIndex, int phase) {
    const std::string n = std::to_string(phase);
    switch (roomIndex) {
        case 0:
            return "Phase" + n;
        case 1:
            return "Robo" + n;
        case 2:
            return "Disco" + n;
        default:
            return {};
    }
}

// The owner is found by comparing addresses, so the caller must pass the structure held by the
// planet itself. A copy would match no room, and the texts would stay unchanged.
void UnlockedPlanetPopUp::InitPopUp(PlanetStructure& structure) {
    structure_ = &structure;
    owner_ = nullptr;
    RoomsManager& rooms = RoomsManager::Instance();
    for (const auto& ref : rooms.availableRooms)
        if (PlanetBehaviour* p = ref ? ref->referencedPlanet.get() : nullptr;
            p && &p->structure == &structure)
            owner_ = p;
    const Room* room = rooms.currentRoom.get();
    const PlanetBehaviour* current = room ? room->referencedPlanet.get() : nullptr;
    // Shown when the current planet's next index is one past the final room's, which is 4 with the
    // default final index of 3.
    if (closedPlanetImage)
        closedPlanetImage->SetActive(current && current->assignedPlanet &&
                                     current->assignedPlanet->nextPlanetIndex ==
                                         rooms.finalRoomIndex + 1);
    // Must come before the picture is chosen: it recalculates the phase that PlanetAnimationName
    // reads below.
    UpdateStructureValues();
    Enable();
    lastPlanetAnimation = room ? PlanetAnimationName(room->index(), structure.phase) : "";
    if (engine::Animator* animator = planetAnimator.get();
        animator && !lastPlanetAnimation.empty() &&
        animator->HasState(std::string_view(lastPlanetAnimation)))
        animator->Play(std::string_view(lastPlanetAnimation));
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::UnlockedPlanetPopupInit, {});
    TutorialManager::Instance().StartTutorial(kDoubleCoinsTutorial);
}

void UnlockedPlanetPopUp::SetPlanetPhase(int currentMonkeys) {
    if (PlanetStructure* s = planetStructure()) s->phase = PhaseOf(currentMonkeys);
}

void UnlockedPlanetPopUp::UpdateStructureValues() {
    PlanetStructure* s = planetStructure();
    if (!s) return;
    // The phase is worked out first because the label prints it. With 40 monkeys of 100, the phase
    // becomes 2 and the counter reads "40/100".
    SetPlanetPhase(s->currentRequieredMonkeyAmount);
    if (currentPhaseText)
        currentPhaseText->SetText(
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::PHASE) + " " +
            std::to_string(s->phase));
    if (currentPlanetName) currentPlanetName->SetText(s->name);
    if (monkeysRequiredText)
        monkeysRequiredText->SetText(std::to_string(s->currentRequieredMonkeyAmount) + "/" +
                                     std::to_string(s->maxRequieredMonkeyAmount));
    FullPlanetEvent();
}

void UnlockedPlanetPopUp::FullPlanetEvent() {
    PlanetStructure* s = planetStructure();
    engine::GameObject* window = fullRoomImage.get();
    if (!s || !window) return;
    if (s->saveReference->queueMonkeys <= 0) {
        window->SetActive(false);
        return;
    }
    window->SetActive(true);
    // Activating a window that is already open does not enable it again, so the number is
    // refreshed explicitly.
    if (auto* full = window->GetComponent<FullRoom>()) full->UpdateMonkeysQueuedNumber();
}

// Only marks the values as stale, so several rockets in one frame cost a single redraw.
void UnlockedPlanetPopUp::RocketArrived(const Misc::NotificationCenter::Notification&) {
    canUpdate = true;
}

void UnlockedPlanetPopUp::Awake() {
    // The phase label is written from the table: a new language redraws it at the next frame.
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { canUpdate = true; });
}

void UnlockedPlanetPopUp::OnEnable() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::RocketArrived);
    center.AddObserver(this, Save::NotificationKeys::FullPlanetEvent);
}

void UnlockedPlanetPopUp::OnDisable() {
    // Registered again at the next enable; removing keeps one registration per enable.
    auto& center = Misc::NotificationCenter::Instance();
    center.RemoveObserver(this, Save::ToString(Save::NotificationKeys::RocketArrived));
    center.RemoveObserver(this, Save::ToString(Save::NotificationKeys::FullPlanetEvent));
}

void UnlockedPlanetPopUp::Update() {
    if (!canUpdate) return;
    UpdateStructureValues();
    canUpdate = false;
}
