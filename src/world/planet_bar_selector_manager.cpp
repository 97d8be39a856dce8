/*
 * Turns button clicks, swipes and arrow keys into room changes, and keeps the bar's pictures in
 * step with the unlocked rooms. Each input ends in OnClickPlanet, which checks the lock and passes
 * the index to the room mover. Once loading has finished, Update reworks the open slots and reads
 * touch or mouse input; the arrow keys are read even before that. A revealed collectible raises
 * isMovingCamera, which refuses room changes until a coroutine lowers it again.
 */
#include "world/planet_bar_selector_manager.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/planet_selector_sprites.hpp"
#include "world/room.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(PlanetSelector)
ENGINE_METHODS(PlanetBarSelectorManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(CanChangePlanet))

// --- PlanetSelector ---------------------------------------------------------------------------

void PlanetSelector::SetSelected(bool selected) {
    // The sprite changes on any glow image, the size only where its transform is a RectTransform.
    if (engine::Image* glow = glowImage.get()) {
        glow->SetSprite(selected ? selectedSprite : unselectedSprite);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&glow->transform()))
            rect->SetSizeDelta(selected ? selectedGlowSize : unselectedGlowSize);
    }
    if (engine::Button* b = button.get()) {
        // An absolute scale rather than a factor on the present one, so repeated calls do not let
        // the button grow.
        const float s = selected ? kSelectedScale : 1.0f;
        b->transform().SetLocalScale({s, s, 1});
    }
}

void PlanetSelector::EnableSelectedPlanet() {
    // The picture follows planetID, so that must be set before this call, as
    // CheckLastPlanetArrived does.
    if (targetImage)
        targetImage->SetSprite(engine::SpriteLibrary::Load(PlanetSelectorSpriteName(planetID)));
    // A playing tutorial part decides which buttons respond.
    if (button && !TutorialManager::Instance().IsPlaying()) button->SetInteractable(true);
}

// Unlike EnableSelectedPlanet, this writes the button's state even while a tutorial part plays.
void PlanetSelector::DisableSelectedPlanet(bool interactible) {
    if (targetImage) targetImage->SetSprite(lockedPlanetSprite);
    if (button) button->SetInteractable(interactible);
}

// --- PlanetBarSelectorManager -----------------------------------------------------------------

void PlanetBarSelectorManager::Awake() {
    Instance = this;
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
}

void PlanetBarSelectorManager::Start() {
    // Looked up once: with no collectibles manager at this moment, reveals never block room
    // changes.
    if (FinalRoomCollectiblesManager* collectibles = FinalRoomCollectiblesManager::instance.get())
        revealed_ = collectibles->CollectibleRevealed.Subscribe(
            *this, [this](engine::Vector3 p, bool onStart, engine::GameObject* go) {
                OnCollectibleRevealed(p, onStart, go);
            });
}

void PlanetBarSelectorManager::OnFinishLoadingData() {
    hasLoadedData = true;
    CheckLastPlanetArrived();
}

void PlanetBarSelectorManager::Update() {
    // CheckLastPlanetArrived needs the loaded path data and rooms, and swipes wait for the same
    // flag.
    if (hasLoadedData) {
        CheckLastPlanetArrived();
        TouchInput();
    }
    // Keyboard players step between rooms the way a swipe does.
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) SwipeToNextRoom();
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) SwipeToPreviousRoom();
}

void PlanetBarSelectorManager::OnClickPlanet(int index) {
    // Stands here so that it holds for clicks, swipes and keys alike.
    if (isMovingCamera) return;
    const Room* room = RoomsManager::Instance().GetRoomByIndex(index);
    if (!room) return;
    if (!room->isUnlocked()) {
        // Room 0 has no planet before it that could send a rocket, so a lock there is logged and
        // refused.
        if (index <= 0) {
            engine::Log::Error("El primer cuarto nunca debe estar bloqueado");
            return;
        }
        // For locked room 2 the question is whether planet 1 is sending a rocket; without path
        // data the room stays shut.
        const auto path = GameDataManager::Instance().PathData();
        if (!path || !path->RocketsData().IsSendingRocketFromPlanet(index - 1)) return;
    }
    if (CameraBehaviour::RoomMovement* mover = CameraBehaviour::RoomMovement::Instance.get())
        mover->ChangeRoom(index);
}

// An index that matches no slot, such as -1, takes the highlight off the whole bar.
void PlanetBarSelectorManager::UpdatePlanetIcons(int newRoomIndex) {
    for (std::size_t i = 0; i < planetSelectors.size(); ++i)
        if (PlanetSelector* s = planetSelectors[i].get())
            s->SetSelected(static_cast<int>(i) == newRoomIndex);
}

void PlanetBarSelectorManager::CheckLastPlanetArrived() {
    RoomsManager& rooms = RoomsManager::Instance();
    // Keeps the index of the last unlocked entry in list order, not the highest one, so
    // availableRooms must be ordered by index. With nothing unlocked it stays 0 and the first slot
    // is still enabled.
    int last = 0;
    for (const auto& ref : rooms.availableRooms)
        if (const Room* r = ref.get(); r && r->isUnlocked()) last = r->index();
    if (last > rooms.finalRoomIndex) last = rooms.finalRoomIndex;

    // A launched rocket from the last open planet opens one slot more. With rooms 0 and 1 unlocked
    // and a rocket whose planetIndex is 1, slots 0 to 2 are enabled and slot 3 is locked.
    bool next = false;
    if (const auto path = GameDataManager::Instance().PathData())
        for (const auto& rocket : path->RocketsData().LaunchedRockets)
            if (rocket && rocket->planetIndex == last) next = true;

    const std::size_t slots = std::min(planetHandlers.size(), planetSelectors.size());
    for (std::size_t i = 0; i < slots; ++i) {
        PlanetSelector* s = planetSelectors[i].get();
        if (!s) continue;
        const int slot = static_cast<int>(i);
        // Set before the call below, which picks the picture by it.
        s->planetID = slot;
        if (slot <= last || (slot == last + 1 && next))
            s->EnableSelectedPlanet();
        else
            s->DisableSelectedPlanet(false);
    }
}

bool PlanetBarSelectorManager::IsPointerOverUIObject(engine::Vector2 screenPoint) {
    // Without an event system the press counts as not being over UI.
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsScreenPointOverGameObject(screenPoint);
}

bool PlanetBarSelectorManager::IsPointerOverObject(engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return engine::Physics2D::OverlapPoint({world.x, world.y}) != nullptr;
}

void PlanetBarSelectorManager::BeginPress(engine::Vector2 position) {
    // What lies under the press is tested here only, so a drag that starts on a button stays
    // excluded wherever it ends. Both positions start equal, which leaves an unmoved press with
    // zero length.
    moved = false;
    startPressPosition = endPressPosition = position;
    startedOverUI = IsPointerOverUIObject(position);
    startedOverObject = IsPointerOverObject(position);
}

void PlanetBarSelectorManager::EndPress(int tapCount) {
    if (startedOverUI || startedOverObject) return;
    // An unmoved tap is no swipe. A tapCount of 0 gets past this line, but OnSwipe then rejects
    // equal positions.
    if (tapCount >= 1 && !moved) return;
    OnSwipe(startPressPosition, endPressPosition);
}

void PlanetBarSelectorManager::TouchInput() {
    if (engine::Input::touchCount() > 0) {
        // Touch takes precedence: a mouse drag under way is dropped, so it cannot end as a second
        // swipe once the fingers lift.
        mousePressing_ = false;
        // Further fingers are ignored.
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                BeginPress(touch.position);
                break;
            case engine::TouchPhase::Moved:
                endPressPosition = touch.position;
                moved = true;
                break;
            case engine::TouchPhase::Ended:
                // The swipe ends at the position of the last Moved phase; the one reported with
                // Ended is not read.
                EndPress(touch.tapCount);
                break;
            default:
                break;
        }
        return;
    }
    // A mouse drag swipes as a finger does.
    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 at{m.x, m.y};
    if (engine::Input::GetMouseButtonDown(0)) {
        mousePressing_ = true;
        BeginPress(at);
    } else if (mousePressing_ && engine::Input::GetMouseButton(0)) {
        // This branch runs on every frame the button is held, so only a changed position counts as
        // movement.
        if (at.x != endPressPosition.x || at.y != endPressPosition.y) {
            endPressPosition = at;
            moved = true;
        }
    } else if (mousePressing_ && engine::Input::GetMouseButtonUp(0)) {
        mousePressing_ = false;
        endPressPosition = at;
        // The pointer may have moved since the last held frame, or there may have been none, so
        // the release is compared with the start.
        if (at.x != startPressPosition.x || at.y != startPressPosition.y) moved = true;
        // With a count of 1, `moved` alone decides between tap and swipe.
        EndPress(1);
    }
}

void PlanetBarSelectorManager::OnSwipe(engine::Vector2 start, engine::Vector2 end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // No direction to read: not a swipe.
    if (!(length > 0) || !std::isfinite(length)) return;
    // Reduced to unit length, so the slope test does not depend on the distance dragged. A drag of
    // (-30, 10) gives about (-0.95, 0.32) and counts as level; (-10, 10) gives a y of 0.71 and is
    // ignored. The limit of 0.5 lies 30 degrees from the horizontal.
    currentSwipe = {dx / length, dy / length};
    if (isMovingCamera) return;
    const CameraBehaviour::RoomMovement* mover = CameraBehaviour::RoomMovement::Instance.get();
    if (!mover) return;
    const int active = mover->activeRoom;
    const bool level = -kMaxSwipeSlope < currentSwipe.y && currentSwipe.y < kMaxSwipeSlope;
    if (!level) return;
    if (currentSwipe.x < 0) {
        engine::Log::Info("[MoveCameraController] ->  Mouse Swipe Left");
        // Room 2 can still move on to room 3; from room 3 a left swipe does nothing.
        if (active <= kLastPlanetRoom) OnClickPlanet(active + 1);
    } else if (currentSwipe.x > 0) {
        engine::Log::Info("[MoveCameraController] -> Mouse Swipe Rigth");
        // The final room is left only when the mover reports its left clamp. `active` was read
        // beforehand, so the test further down stays false for room 3 and one swipe cannot ask for
        // two rooms.
        if (active == kFinalRoom && mover->isClampedLeft) {
            engine::Log::Info("[MoveCameraController] -> Mouse Swipe Rigth");
            OnClickPlanet(kLastPlanetRoom);
        }
        if (active <= kLastPlanetRoom) {
            engine::Log::Info("[MoveCameraController] -> Mouse Swipe Rigth");
            // Held at 0, so a right swipe in room 0 asks for room 0 again.
            OnClickPlanet(active - 1 > 0 ? active - 1 : 0);
        }
    }
}

void PlanetBarSelectorManager::SwipeToNextRoom() {
    const auto* mover = CameraBehaviour::RoomMovement::Instance.get();
    if (mover && mover->activeRoom <= kLastPlanetRoom) OnClickPlanet(mover->activeRoom + 1);
}

void PlanetBarSelectorManager::SwipeToPreviousRoom() {
    const auto* mover = CameraBehaviour::RoomMovement::Instance.get();
    if (!mover) return;
    // From room 3 this asks for room 2 without looking at the mover's left clamp, which the swipe
    // does check.
    const int previous = mover->activeRoom - 1;
    OnClickPlanet(previous > 0 ? previous : 0);
}

void PlanetBarSelectorManager::OnCollectibleRevealed(engine::Vector3, bool, engine::GameObject*) {
    // The arguments are ignored, so a reveal at start blocks room changes as well.
    isMovingCamera = true;
    StartCoroutine("CanChangePlanet");
}

engine::Task PlanetBarSelectorManager::CanChangePlanet() {
    co_await engine::WaitForSeconds(kRevealBlockSeconds);
    isMovingCamera = false;
}
