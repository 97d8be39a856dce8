#include "scenes/game_scene.hpp"
#include "scenes/rate_prompt_builder.hpp"

#include "economy/bonus_coins_manager.hpp"
#include "economy/loot_box_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/camera.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "localization/language_controller.hpp"
#include "scenes/economy_builder.hpp"
#include "scenes/effects_builder.hpp"
#include "scenes/galaxy_builder.hpp"
#include "scenes/hud_builder.hpp"
#include "scenes/options_screens_builder.hpp"
#include "scenes/planet_popups_builder.hpp"
#include "scenes/rewards_builder.hpp"
#include "scenes/rooms_builder.hpp"
#include "scenes/roulette_builder.hpp"
#include "scenes/services_builder.hpp"
#include "scenes/shop_screens_builder.hpp"
#include "scenes/tutorial_builder.hpp"
#include "scenes/ui_builders.hpp"
#include "services/ads_controller.hpp"
#include "services/local_notifications_manager.hpp"
#include "ui/animation_event_handler.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/popups_manager.hpp"
#include "ui/scale_width_camera.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/game_manager.hpp"
#include "world/move_camera_controller.hpp"
#include "world/room.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace game::scenes {

namespace {
// Says the game scene is up; the managers of the game arrive with their own features.
class GameSceneMarker : public engine::Behaviour {
public:
    void Start() override { engine::Log::Info("Plumvale: game scene started"); }
    void OnApplicationQuit() override {
        engine::Log::Info("Plumvale quit after " + std::to_string(engine::Time::frameCount()) +
                          " frames");
    }
};
// The full-screen galaxy-change animation, hidden until a change plays it; its events reach the
// galaxy popup manager.
void BuildGalaxyChangeAnimation(GalaxyPopupManager& galaxies) {
    using engine::GameObject;
    constexpr int kGalaxyChangeSortingOrder = 100;  // over the display and the popups
    GameObject& anim = MakeScreenCanvas("GalaxyChangeAnimation", kGalaxyChangeSortingOrder);
    // The veil the animation fades in and out; it takes the pointer while the change runs.
    MakeStretchedImage("Fade", anim.transform(), {0.05f, 0.03f, 0.12f, 0}, "");
    engine::CreateUIObject("Rocket", &anim.transform());
    anim.AddComponent<engine::Animator>().SetController(
        engine::Resources::Load<engine::AnimatorController>("galaxy_change"));
    anim.AddComponent<AnimationEventHandler>().target = &galaxies.gameObject();
    anim.SetActive(false);
    galaxies.GalaxyChangeAnimatorHandler = &anim;
}
}  // namespace

void BuildGameScene() {
    using engine::GameObject;
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(8);
    // The play field is authored for the display's 720x1280 frame, 16 units high: wider
    // windows show it at that height, taller ones widen the view until it fits across.
    auto& fit = cam.AddComponent<Misc::ScaleWidthCamera>();
    fit.targetWidth = 720;
    fit.targetHeight = 1280;
    fit.orthographicSize = 8;
    fit.type = Misc::ScaleType::AspectRatioDepending;
    fit.Update();
    camera.SetBackgroundColor({0.20f, 0.12f, 0.30f, 1});
    cam.transform().SetLocalPosition({0, 0, -10});

    // The popup manager subscribes to the popups' start event before anything else that does
    // (the monkeys' drag gesture), so a popup hiding others is handled before dragging reacts.
    GameObject::Create("PopupsManager").AddComponent<PopupsManager>();
    GameObject::Create("GameScene").AddComponent<GameSceneMarker>();

    // The managers, in the one order that guarantees the registration orders the loading
    // messages rely on (delivery follows registration, registration follows creation):
    //   RoomsManager and FinalRoomCollectiblesManager before GameManager (its offline payout
    //     reads the rooms' rates and the collectible count they set at the same message);
    //   RoomsManager before BabyMonkeySpawner and RoomMovement;
    //   ShopManager before BabyMonkeySpawner (so before BuildRooms);
    //   RoomsManager and PlanetsManager before RocketsManager and RoomMovement;
    //   the new-monkey popup before TutorialManager; RoomMovement before SoundController;
    //   MonkeyManager before the rooms (both in BuildRooms), so the galaxy's discovery record
    //     is taken before anything at that message creates a monkey;
    //   RoomsManager and MonkeyManager before DailyRewardManager, so the monkeys the rooms
    //     re-create from the save at a galaxy load do not count for the mission.
    // Every manager is created here, in this list (BuildRooms creates, in this order,
    // MonkeyManager, the rooms with BabyMonkeySpawner on room 0, PlanetsManager, RocketsManager
    // and PlanetBarSelectorManager), and nowhere else; BarManager, which hears no message, sits
    // on the planet bar of the display.
    GameObject::Create("RoomsManager").AddComponent<RoomsManager>();
    GameObject::Create("FinalRoomCollectiblesManager").AddComponent<FinalRoomCollectiblesManager>();
    const auto catalogue = LoadShopCatalogue();
    BuildShops(*catalogue);
    NewMonkeyPopUp& newMonkeyPopUp = BuildNewMonkeyPopUp();
    BuildRooms();
    // The room mover sits on the camera but registers here, after the rooms manager.
    cam.AddComponent<CameraBehaviour::RoomMovement>();
    // The final room's pan and glide, between the room's two end markers.
    auto& panner = cam.AddComponent<MoveCameraController>();
    if (const Room* finalRoom =
            RoomsManager::Instance().GetRoomByIndex(RoomsManager::Instance().finalRoomIndex)) {
        if (engine::Transform* left = finalRoom->transform().Find("LeftEnd"))
            panner.leftObJect = &left->gameObject();
        if (engine::Transform* right = finalRoom->transform().Find("RightEnd"))
            panner.rightObject = &right->gameObject();
    }
    // The sound controller hears the room mover's changes, so it comes after it.
    BuildSound();
    BuildParticles();
    auto& gameManager = GameObject::Create("GameManager").AddComponent<GameManager>();
    auto& galaxies = GameObject::Create("GalaxyPopupManager").AddComponent<GalaxyPopupManager>();
    BuildGalaxyChangeAnimation(galaxies);
    GameObject::Create("TimeCounterManager").AddComponent<TimeCounterManager>();
    GameObject::Create("AdsController").AddComponent<AdsController>();
    GameObject::Create("BonusCoinsManager").AddComponent<BonusCoinsManager>();
    GameObject::Create("LootBoxManager").AddComponent<LootBoxManager>();
    const RewardManagers rewards = BuildRewardManagers();
    GameObject::Create("GameDataManager").AddComponent<GameDataManager>();
    // At a pause the reminders are scheduled after the game data is saved.
    GameObject::Create("LocalNotificationsManager").AddComponent<LocalNotificationsManager>();
    engine::Transform& topBar = BuildHud();
    // The store, power-up, happy-monkey and info screens with their head-up buttons.
    BuildShopScreens(*catalogue);
    // The galaxy popup over the shop screens; its button sits on the display's top bar.
    BuildGalaxyScreens(galaxies, &topBar);
    // The mission, check-in and achievement windows with their buttons, and the tester gift.
    BuildRewardScreens(rewards);
    // The final room's prize, over the screens.
    BuildRoulette();
    // Over the display; the locked-planet popup hears rocket arrivals after the rockets manager.
    BuildPlanetPopups(newMonkeyPopUp);
    // The menu with the options, the collection book and the credits, and the leave prompt.
    BuildOptionsScreens(gameManager);
    // The cross-promotion panel with the promo code and the share buttons; after the info popup,
    // whose post confirmation it takes.
    BuildServices();
    // Opened one second after a new-monkey popup closes while the prompt is due.
    newMonkeyPopUp.rateMePopUp = &BuildRatePrompt();
    // The dialog box, the comic and the elements, then the tutorial manager, whose creation
    // step applies a step to them (and, for a new player, deletes the save before it loads).
    BuildTutorial();
    // Takes the player's language (saved, else the device's) and announces it to every label.
    GameObject::Create("LanguageController").AddComponent<Localization::LanguageController>();
}

}  // namespace game::scenes
