/*
 * Takes the player from the monkey request to the unlocked room. InitPopUp resets the rocket scene
 * and opens the popup through UpdatePopUp, which works out the counts and whether launching is
 * allowed. Launch merely starts an animation; its callbacks create the monkeys and finally fade
 * the white image, unlock the current room and close the popup. UIBlockRaycast follows along
 * through AnimationStart and AnimationEnd, so each path that closes the popup has to raise the
 * latter.
 */
#include "world/locked_planet_pop_up.hpp"

#include <string>

#include "effects/effect_controller.hpp"
#include "effects/sound_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planet_selector_sprites.hpp"
#include "world/rockets_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(LockedPlanetPopUp, ENGINE_M(CreateArrivedRocketParticle), ENGINE_M(CreateNextMonkey),
               ENGINE_M(OnFinishAnimation), ENGINE_M(OnStartExitAnimation),
               ENGINE_M(CallGenericEvent), ENGINE_M(RocketArrived))
ENGINE_METHODS(UIBlockRaycast)

namespace {
constexpr const char* kStandbyState = "standbylockpopup";
constexpr const char* kLaunchState = "launch";
const engine::Vector3 kArrivalOffset{0, -1, 0};
}  // namespace

void LockedPlanetPopUp::Awake() {
    // UIBlockRaycast looks this up in its Start and subscribes to nothing if it is empty.
    Instance = this;
    Misc::NotificationCenter::Instance().AddObserver(this, Save::NotificationKeys::RocketArrived);
}

void LockedPlanetPopUp::Start() {
    // Any other way the handler closes the popup (the back key) lifts the blocker too.
    if (GenericPopUpHandler* h = handler.get())
        closed_ = h->OnEndMyAnimation.Subscribe(*this, [this](IPopupBehavior&, bool shown) {
            if (shown) return;
            // ClosePopUp may have raised this for the same closing; the repeat just disables an
            // image that is already off.
            AnimationEnd.Raise();
            SetCinematicMusic(false);
        });
}

void LockedPlanetPopUp::OnDestroy() {
    // Another popup may have taken the slot in its own Awake; destroying this one must not clear
    // that reference.
    if (Instance.get() == this) Instance = nullptr;
}

void LockedPlanetPopUp::InitPopUp(PlanetBehaviour& planet) {
    currentPlanet = &planet;
    if (engine::Animator* animator = rocketAnimator.get()) {
        // The steps from here to the white alpha undo what OnFinishAnimation left behind: a
        // disabled animator, hidden rocket objects and a faded background.
        animator->SetEnabled(true);
        animator->Play(kStandbyState);
    }
    EnableRocketObjects(true);
    SetWhiteAlpha(1);
    // Cleared before UpdatePopUp, which sets it when the toggle closes the popup.
    toggleClosed_ = false;
    UpdatePopUp(true);
    // A request that closed the popup has turned the cinematic music off already.
    if (!toggleClosed_) SetCinematicMusic(true);
}

void LockedPlanetPopUp::UpdatePopUp(bool togglePopUp) {
    PlanetBehaviour* planet = currentPlanet.get();
    if (!planet) return;
    RoomsManager& rooms = RoomsManager::Instance();
    // The room whose planet has this name (the same planet when names are unique).
    for (const auto& ref : rooms.availableRooms) {
        const Room* room = ref.get();
        PlanetBehaviour* p = room ? room->referencedPlanet.get() : nullptr;
        if (p && p->structure.name == planet->structure.name) {
            planet = p;
            break;
        }
    }
    // If no room's planet matches by name, the one passed in stays current.
    currentPlanet = planet;

    const auto& required = planet->structure.monkeysRequiredForUnlock;
    // Just the first entry of the required and of the provided list is used. An empty request
    // leaves a default monkey here, and the launch stays barred by the test on `required` below.
    requiredMonkey = required.empty() ? Save::Monkey{} : required.front();
    if (required.empty())
        engine::Log::Warning("Planet " + planet->structure.name + " asks for no monkey");
    const auto& provided = planet->structure.monkeysProvidedForUnlock();
    monkeysProvided = provided.empty() ? 0 : provided.front().amount;
    // Written before the count may be replaced below, so the text shows the amount really
    // provided.
    if (requiredMonkeyText)
        requiredMonkeyText->SetText(std::to_string(monkeysProvided) + "/" +
                                    std::to_string(requiredMonkey.amount));

    const Room* previous = rooms.GetPreviousRoom();
    const MonkeySO* top =
        previous ? MonkeyManager::Instance().GetMonkeyDataByOrder(previous->maxMonkeyOrder)
                 : nullptr;
    if (top) {
        // When the previous room's highest order has monkey data, the count becomes 6 whatever was
        // provided. A request for 4 can then launch and one for 8 cannot; CreateNextMonkey later
        // works from this number too.
        monkeysProvided = kRocketSlots;
        if (rocketController)
            rocketController->UpdateUI(kRocketSlots, engine::SpriteLibrary::Load(top->sprite));
    }

    const bool canLaunch = !required.empty() && monkeysProvided >= requiredMonkey.amount;
    if (engine::Button* button = unlockButton.get()) {
        button->SetInteractable(canLaunch);
        if (auto* look = button->GetComponent<engine::Image>())
            look->SetSprite(canLaunch ? canLaunchSprite : cantLaunchSprite);
    }
    SetMonkeyImage();
    if (planetImage && rooms.currentRoom)
        planetImage->SetSprite(
            engine::SpriteLibrary::Load(PlanetSelectorSpriteName(rooms.currentRoom->index())));

    // A refresh without toggling ends here, leaving blocker and music as they are.
    if (!togglePopUp || !handler) return;
    // Has to be read before the toggle, which may change it.
    const bool wasOpen = handler->activated;
    handler->toggleObject();
    // A second request while open closes the popup: the blocker and the music follow it.
    if (wasOpen && handler->animating) {
        // Tells InitPopUp, which called this method, not to turn the music on again.
        toggleClosed_ = true;
        AnimationEnd.Raise();
        SetCinematicMusic(false);
    } else {
        AnimationStart.Raise();
    }
}

void LockedPlanetPopUp::ClosePopUp() {
    // Raised even if the popup is already closed, so the touch blocker cannot stay behind.
    AnimationEnd.Raise();
    SetCinematicMusic(false);
    // Toggling a closed popup would open it again.
    if (handler && handler->activated) handler->toggleObject();
}

void LockedPlanetPopUp::EnableRocketObjects(bool enable) {
    for (auto& go : rocketObjects)
        if (go) go->SetActive(enable);
}

void LockedPlanetPopUp::SetMonkeyImage() {
    if (!monkeyImage) return;
    const Room* previous = RoomsManager::Instance().GetPreviousRoom();
    MonkeyManager& monkeys = MonkeyManager::Instance();
    // The -1 is a filler: without a previous room `data` is null and the order is never looked up.
    const int order = previous ? previous->maxMonkeyOrder : -1;
    const MonkeySO* data = previous ? monkeys.GetMonkeyDataByOrder(order) : nullptr;
    // Data alone is not enough: a monkey still locked keeps the unknown picture.
    if (data && monkeys.MonkeyIsAlreadyUnlocked(order))
        monkeyImage->SetSprite(engine::SpriteLibrary::Load(data->portraitImage));
    else
        monkeyImage->SetSprite(unknownMonkeySprite);
}

void LockedPlanetPopUp::Launch() {
    if (engine::Animator* animator = rocketAnimator.get()) animator->Play(kLaunchState);
}

void LockedPlanetPopUp::PlayRocketCinematicAudio() {
    EffectController::Instance().PlayRocketCinematic();
}

void LockedPlanetPopUp::CallGenericEvent(int eventId) {
    // Animation events with another id are ignored.
    if (eventId == 1) PlayRocketCinematicAudio();
}

void LockedPlanetPopUp::CreateArrivedRocketParticle() {
    RocketsManager* rockets = RocketsManager::Instance.get();
    Misc::Poolers::SimpleObjectPooler* pool =
        rockets ? rockets->rocketArrivedParticlePool.get() : nullptr;
    const Room* room = RoomsManager::Instance().currentRoom.get();
    // A landing effect without a target: it shows the arrival and delivers nothing itself.
    if (engine::GameObject* effect = pool && room ? pool->GetPooledObject() : nullptr) {
        effect->transform().SetPosition(room->transform().position() + kArrivalOffset);
        if (auto* landing = effect->GetComponent<RocketArriveMonkeySpawner>())
            landing->Activate();
        else
            effect->SetActive(true);
    }
    // Runs even when no effect could be shown, so the new room gets its monkeys without a pool.
    // The string must match the method's name.
    Invoke("CreateNextMonkey", kNextMonkeyDelay);
}

void LockedPlanetPopUp::CreateNextMonkey() {
    Room* room = RoomsManager::Instance().currentRoom.get();
    if (!room) return;
    room->CreateMonkeyByOrder(room->minMonkeyOrder);
    // One monkey is certain; the surplus adds one for every two, rounded up. With 6 provided and 4
    // asked, n is 2 and one more is created; with 1 asked, n runs 5, 3, 1 and three more are
    // created.
    int n = monkeysProvided - requiredMonkey.amount;
    monkeysProvided = n;
    while (n > 0) {
        room->CreateMonkeyByOrder(room->minMonkeyOrder);
        n -= 2;
    }
}

void LockedPlanetPopUp::OnFinishAnimation() {
    if (rocketAnimator) rocketAnimator->SetEnabled(false);
    EnableRocketObjects(false);
    engine::Image* white = whiteBackground.get();
    // The unlock must not depend on a picture, so without one the sequence finishes at once
    // instead of after the two-second fade.
    if (!white) {
        RocketAnimationFinished();
        return;
    }
    engine::Tween::Fade(*white, 0, kFadeSeconds).OnComplete([this] { RocketAnimationFinished(); });
}

void LockedPlanetPopUp::RocketAnimationFinished() {
    engine::Log::Info("On FINISH ROCKET ANIMATION, SPAWN NEXT MONKEY");
    // The room comes from RoomsManager, not from currentPlanet, so the new room must be the
    // current one by now.
    if (Room* room = RoomsManager::Instance().currentRoom.get()) room->SetIsUnlocked(true);
    ClosePopUp();
    if (NewMonkeyPopUp* prompt = monkeyPopUp.get()) prompt->ShowRateMeView();
}

void LockedPlanetPopUp::RocketArrived(const Misc::NotificationCenter::Notification&) {
    // Refreshes the counts and the button without opening or closing anything; before the first
    // InitPopUp there is no planet and the call does nothing.
    UpdatePopUp(false);
}

void LockedPlanetPopUp::SetWhiteAlpha(float alpha) {
    if (engine::Image* white = whiteBackground.get()) {
        engine::Color c = white->color();
        c.a = alpha;
        white->SetColor(c);
    }
}

void LockedPlanetPopUp::SetCinematicMusic(bool on) {
    if (SoundController* sound = SoundController::instance.get())
        sound->TurnOnOffCinematicMusicMode(on);
}

void UIBlockRaycast::Start() {
    LockedPlanetPopUp* popup = LockedPlanetPopUp::Instance.get();
    if (!popup) return;
    start_ = popup->AnimationStart.Subscribe(*this, [this] { OnBlockStart(); });
    end_ = popup->AnimationEnd.Subscribe(*this, [this] { OnBlockEnd(); });
}

void UIBlockRaycast::OnDestroy() {
    // The popup may outlive this object, and its events must not reach a destroyed blocker.
    start_.Disconnect();
    end_.Disconnect();
}

void UIBlockRaycast::OnBlockStart() {
    // While enabled, the image lies in the way of touches; disabling it lets them through again.
    if (image) image->SetEnabled(true);
}

void UIBlockRaycast::OnBlockEnd() {
    if (image) image->SetEnabled(false);
}
