#pragma once
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/save_planet.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/i_animated_gameobject.hpp"

class LockedRocketFillingController;
class NewMonkeyPopUp;
class PlanetBehaviour;

// The door to the next planet: what the planet before it asks for, a rocket filled with six
// monkey pictures and the launch. The launch animation creates the new room's first monkeys and
// unlocks it; the rocket that was on its way then lands there.
class LockedPlanetPopUp : public GenericPopUp, public IAnimatedGameobject {
    ENGINE_BEHAVIOUR(LockedPlanetPopUp, GenericPopUp)
public:
    static inline engine::Ref<LockedPlanetPopUp> Instance;
    static constexpr int kRocketSlots = 6;
    static constexpr double kNextMonkeyDelay = 1.33;
    static constexpr float kFadeSeconds = 2;

    engine::Ref<engine::Text> requiredMonkeyText;
    engine::Ref<LockedRocketFillingController> rocketController;
    engine::Ref<engine::Image> monkeyImage;
    engine::Ref<engine::Image> planetImage;
    engine::Ref<engine::Button> unlockButton;
    engine::Sprite canLaunchSprite;
    engine::Sprite cantLaunchSprite;
    engine::Sprite unknownMonkeySprite;
    engine::Ref<engine::Animator> rocketAnimator;
    std::vector<engine::Ref<engine::GameObject>> rocketObjects;
    engine::Ref<engine::Image> whiteBackground;
    engine::Ref<NewMonkeyPopUp> monkeyPopUp;

    engine::Ref<PlanetBehaviour> currentPlanet;
    Save::Monkey requiredMonkey;
    int monkeysProvided = 0;

    engine::Event<> AnimationStart;
    engine::Event<> AnimationEnd;

    void InitPopUp(PlanetBehaviour& planet);
    void UpdatePopUp(bool togglePopUp);
    void ClosePopUp();
    bool IsPopUpActive() const { return handler && handler->activated; }
    // True while the popup of the scene is showing (its launch animation may be playing).
    static bool Showing() { return Instance && Instance->IsPopUpActive(); }
    void EnableRocketObjects(bool enable);
    void SetMonkeyImage();
    // The launch button's action: plays the launch animation.
    void Launch();
    void PlayRocketCinematicAudio();

    // Called by the launch animation.
    void CreateArrivedRocketParticle();
    void CreateNextMonkey();
    void RocketAnimationFinished();
    void OnFinishAnimation() override;
    void OnStartExitAnimation() override {}
    void CallGenericEvent(int eventId) override;

    // Message.
    void RocketArrived(const Misc::NotificationCenter::Notification& notification);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection closed_;
    void SetCinematicMusic(bool on);
    void SetWhiteAlpha(float alpha);
    bool toggleClosed_ = false;  // the last toggle closed the popup
};

// A full-screen image that takes every touch while the locked-planet popup is up.
class UIBlockRaycast : public engine::Behaviour {
    ENGINE_BEHAVIOUR(UIBlockRaycast, engine::Behaviour)
public:
    engine::Ref<engine::Image> image;

    void OnBlockStart();
    void OnBlockEnd();
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection start_;
    engine::Connection end_;
};
