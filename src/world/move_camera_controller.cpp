/*
 * Moves the camera by pan in the final room and by tween towards a newly revealed collectible.
 * Start subscribes to room changes, reveals and pans, and schedules the measuring of the
 * horizontal limits. Two flags divide the control: canMoveRoom admits the pan, isMovingCamera
 * marks the glide, and either one lets Update clamp the position. A reveal hides its object,
 * waits, glides, then shows it and starts a tutorial part.
 */
#include "world/move_camera_controller.hpp"

#include <algorithm>

#include "effects/particle_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/event_system.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(MoveCameraController, ENGINE_M(GetPosition), ENGINE_M(OnRoomChanged),
               ENGINE_M(OnMovingToCollectibleEnd))

namespace {
constexpr float kCameraZ = -10;
constexpr int kCollectibleTutorial = 7;  // the galaxy discount's part
}  // namespace

void MoveCameraController::Start() {
    roomChanged_ = CameraBehaviour::RoomMovement::RoomChanged.Subscribe(
        *this, [this](int room) { OnRoomChanged(room); });
    if (FinalRoomCollectiblesManager* m = FinalRoomCollectiblesManager::instance.get())
        revealed_ = m->CollectibleRevealed.Subscribe(
            *this, [this](engine::Vector3 p, bool onStart, engine::GameObject* go) {
                OnCollectibleRevealed(p, onStart, go);
            });
    engine::PanGesture* pan = GetComponent<engine::PanGesture>();
    if (!pan) pan = &gameObject().AddComponent<engine::PanGesture>();
    panned_ = pan->panned.Subscribe(*this, [this](engine::PanGesture& g) { MoveCameraByTouch(g); });
    Invoke("GetPosition", kLimitsDelay);
}

void MoveCameraController::GetPosition() {
    // With either end object missing limitsKnown_ stays false and no clamping happens. Ends at x =
    // -6 and 6 give limits of -7 and 7.
    if (!leftObJect || !rightObject) return;
    minX = leftObJect->transform().position().x - 1;
    maxX = rightObject->transform().position().x + 1;
    limitsKnown_ = true;
}

void MoveCameraController::OnRoomChanged(int newRoom) {
    canMoveRoom = RoomsManager::HasInstance() && newRoom == RoomsManager::Instance().finalRoomIndex;
}

void MoveCameraController::Update() {
    ClampPosition();
}

// The pan runs in the pointer phase, before this frame's clamp.
void MoveCameraController::MoveCameraByTouch(engine::PanGesture& pan) {
    if (!canMoveRoom) return;
    // Two fingers are not a pan; a finger over the interface moves nothing.
    if (engine::Input::touchCount() > 1) return;
    if (engine::EventSystem::current()->IsPointerOverGameObject(pan.pointerId())) return;
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float height = camera->pixelHeight();
    if (!(height > 0)) return;
    const engine::Vector2 delta = pan.screenDelta() * -1.0f;
    // The orthographic size is half the view's height, hence the doubling: size 5 on 1000 pixels
    // gives 0.01 units per pixel, so a drag of 100 pixels to the right moves the camera 1 unit
    // left.
    const float unitsPerPixel = camera->orthographicSize() / height * 2;
    engine::Vector3 p = transform().position();
    p.x += delta.x * unitsPerPixel;
    // Vertical movement is added too, but the clamp brings it back between minY and maxY, both 0
    // unless set otherwise.
    p.y += delta.y * unitsPerPixel;
    transform().SetPosition(p);
}

void MoveCameraController::ClampPosition() {
    if (!canMoveRoom && !isMovingCamera) return;
    // Limits not measured yet would pin the camera to 0.
    if (!limitsKnown_) return;
    engine::Vector3 p = transform().position();
    p.x = std::clamp(p.x, minX, std::max(minX, maxX));
    p.y = std::clamp(p.y, minY, std::max(minY, maxY));
    p.z = kCameraZ;
    transform().SetPosition(p);
    if (CameraBehaviour::RoomMovement* mover = CameraBehaviour::RoomMovement::Instance.get()) {
        // Exact comparison works because std::clamp returns the bound itself when the position
        // reaches or passes it.
        mover->isClampedLeft = p.x == minX;
        mover->isClampedRight = p.x == maxX;
    }
}

void MoveCameraController::OnCollectibleRevealed(engine::Vector3 position, bool isOnStart,
                                                 engine::GameObject* go) {
    // Collectibles announced with isOnStart set are neither hidden nor visited.
    if (isOnStart) return;
    objectToReveal = go;
    if (go) go->SetActive(false);
    StartCoroutine(FocusOn(position));
}

engine::Task MoveCameraController::FocusOn(engine::Vector3 position) {
    co_await engine::WaitForSeconds(kFocusDelay);
    // Clearing canMoveRoom locks out the pan during the glide, while isMovingCamera keeps the
    // clamp running. Both change only after the delay, so a pan can still act until then.
    canMoveRoom = false;
    isMovingCamera = true;
    engine::Transform& t = transform();
    engine::Tween::Kill(t);
    engine::Tween::Move(t, {position.x, position.y, kCameraZ}, timeMovingToCollectible)
        .SetTarget(t)
        .OnComplete([this] { OnMovingToCollectibleEnd(); });
}

void MoveCameraController::OnMovingToCollectibleEnd() {
    canMoveRoom = true;
    isMovingCamera = false;
    // The object may be gone by now; the burst and the showing are then skipped, but the tutorial
    // part is still requested.
    if (engine::GameObject* go = objectToReveal.get()) {
        if (InGame::ParticleManager::HasInstance())
            InGame::ParticleManager::Instance().GenerateParticle(InGame::ParticleType::Fusion,
                                                                 go->transform().position());
        go->SetActive(true);
    }
    TutorialManager::Instance().StartTutorial(kCollectibleTutorial);
}
