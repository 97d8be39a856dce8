#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/gesture/pan_gesture.hpp"

// The final room's camera, on the game camera: in the final room one finger (or the mouse)
// drags the view sideways between the room's two ends, and a collectible won glides the view to
// it before it is shown with a burst. Writes the room mover's clamp flags, which the planet bar
// reads to leave the final room by a swipe.
class MoveCameraController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MoveCameraController, engine::Behaviour)
public:
    static constexpr double kLimitsDelay = 1;
    static constexpr double kFocusDelay = 0.5;

    engine::Ref<engine::GameObject> leftObJect;
    engine::Ref<engine::GameObject> rightObject;
    float minY = 0;
    float maxY = 0;
    float timeMovingToCollectible = 1;

    float minX = 0;
    float maxX = 0;
    bool canMoveRoom = false;
    bool isMovingCamera = false;
    engine::Ref<engine::GameObject> objectToReveal;

    // Whether the horizontal limits have been taken (until then nothing is clamped).
    bool limitsKnown() const { return limitsKnown_; }

    void Start() override;
    void Update() override;

    // Called by name.
    void GetPosition();
    void OnRoomChanged(int newRoom);
    void OnCollectibleRevealed(engine::Vector3 position, bool isOnStart, engine::GameObject* go);
    void OnMovingToCollectibleEnd();

private:
    void MoveCameraByTouch(engine::PanGesture& pan);
    void ClampPosition();
    engine::Task FocusOn(engine::Vector3 position);

    bool limitsKnown_ = false;
    engine::Connection roomChanged_;
    engine::Connection revealed_;
    engine::Connection panned_;
};
