/*
 * Gives the tutorial's tappable containers their effect on the game. Both note their position and
 * fire the tutorial event before anything else, then play effects and hide themselves. The first
 * creates a monkey, takes its container out of the room's save data and sets the coins to a fixed
 * amount. The trophy container lowers the galaxy's golden container count at the tap, but pays its
 * diamond and asks for the roulette only after a delay; a notification it both posts and observes
 * pauses activation in between.
 */
#include "ui/tutorial/tutorial_containers.hpp"

#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/bar_manager.hpp"
#include "ui/text_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/rooms_manager.hpp"

using Misc::NotificationCenter;
using Save::NotificationKeys;

namespace InGame::Tutorial {

ENGINE_METHODS(TutorialBabyMonkeySpawner)
ENGINE_METHODS(TutorialTrophyMonkeyContainer, ENGINE_M(TrophyMonkeyContainerCreated),
               ENGINE_M(ResumeContainerActivation), ENGINE_M(ShowRoulette))
ENGINE_METHODS(DisableTutorialByIndex, ENGINE_M(DisableTutorial))
ENGINE_METHODS(SpawnerTapperActivator)

namespace {
// Compared with a squared distance, so it stands for 0.00001 units: an offset of 0.00002 along one
// axis gives 4e-10 and counts as a different place.
constexpr float kSamePositionSqr = 1e-10f;
const engine::Vector3 kParticleLift{0, 0.5f, 0};

bool SamePosition(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSamePositionSqr;
}

// The key of the galaxy being played, empty (logged) when the catalogue lacks it.
std::string CurrentGalaxyKey() {
    const int path = GameDataManager::Instance().CurrentPathIndex;
    const auto& galaxies = GalaxyPopupManager::Instance().GalaxyDictionary;
    const auto it = galaxies.find(path);
    // An entry can be present and still hold null, so both cases end in the empty key.
    if (it == galaxies.end() || !it->second) {
        engine::Log::Error("No galaxy in the catalogue for path " + std::to_string(path));
        return {};
    }
    return it->second->galaxy_key;
}
}  // namespace

void TutorialBabyMonkeySpawner::OnTapped() {
    // Where it was tapped: the step the tap leads to may move or hide it.
    const engine::Vector3 at = transform().position();
    FireEvent();
    ParticleManager::Instance().GenerateParticle(ParticleType::Fusion, at + kParticleLift);
    Room* room = RoomsManager::Instance().currentRoom.get();
    // The sound and the room's count depend on the monkey really having been created; z is set to
    // 0 whatever depth the container had.
    if (MonkeyManager::Instance().CreateMonkey(monkeyOrder, engine::Vector3(at.x, at.y, 0))) {
        EffectController::Instance().PlayCombineMonkeyFX();
        if (room) room->UpdateMonkeyReference(monkeyOrder, 1);
    }
    if (room) {
        auto& containers = room->RoomSaveData().monkeyContainers;
        // Searches from the back, so of several containers at this position the last in the list
        // goes.
        for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
            if (SamePosition(it->position, at)) {
                // A reverse iterator's base is the element after it, hence the step forward: in A,
                // B, C with the iterator at B, its own base is C and that of the next is B.
                // Erasing invalidates iterators, so the loop must end here.
                containers.erase(std::next(it).base());
                break;
            }
        }
    }
    gameObject().SetActive(false);
    GameManager& game = GameManager::Instance();
    const engine::Decimal coins(kCoinsAfterOpening);
    // The display works from its own cached amount, so it is told along with the game, and without
    // a count-up.
    if (game.currentCoins() != coins) {
        game.SetCurrentCoins(coins);
        TextManager::Instance().UpdateCoinsAmount(coins, false);
    }
}

void TutorialTrophyMonkeyContainer::Start() {
    NotificationCenter::Instance().AddObserver(this,
                                               NotificationKeys::TrophyMonkeyContainerCreated);
}

void TutorialTrophyMonkeyContainer::TrophyMonkeyContainerCreated() {
    canBeActivated = false;
    // Drops a pending resume, so a second notification restarts the pause in full: one arriving
    // halfway through moves the resume to one and a half pauses after the first.
    CancelInvoke("ResumeContainerActivation");
    Invoke("ResumeContainerActivation", kPauseSeconds);
}

void TutorialTrophyMonkeyContainer::OnTapped() {
    const engine::Vector3 at = transform().position();
    FireEvent();
    // The tutorial event above goes out even during a pause; only the reward below is held back.
    if (!canBeActivated) return;
    // Pauses every trophy container observing this notification, this one included, before the
    // reward is handed out.
    NotificationCenter::Instance().PostNotification(this,
                                                    NotificationKeys::TrophyMonkeyContainerCreated);
    GameDataManager& hub = GameDataManager::Instance();
    if (hub.finalRoomData) hub.finalRoomData->AddRemoveGoldenContainers(CurrentGalaxyKey(), -1);
    ParticleManager& particles = ParticleManager::Instance();
    engine::RectTransform* bar =
        BarManager::instance ? BarManager::instance->planetBar.get() : nullptr;
    particles.GenerateUIParticle(ParticleType::DiamondTravelParticle, bar, at, true, false);
    particles.GenerateParticle(ParticleType::Fusion, at + kParticleLift);
    EffectController::Instance().PlayCombineMonkeyFX();
    // Hidden, not destroyed, because ShowRoulette still has to run on this object after
    // travelSeconds; without it the diamond would not be paid.
    gameObject().SetActive(false);
    Invoke("ShowRoulette", travelSeconds);
}

void TutorialTrophyMonkeyContainer::ShowRoulette() {
    GameManager::Instance().UpdateDiamonds(1);
    // The galaxy key is looked up again here, so it names the path that is current after the
    // delay.
    NotificationCenter::Instance().PostNotification(this, NotificationKeys::ShowRoulette,
                                                    {{"galaxy", CurrentGalaxyKey()}});
}

void DisableTutorialByIndex::DisableTutorial() {
    TutorialManager::Instance().DisableTutorialByIndex(indexToDisable);
}

void SpawnerTapperActivator::Update() {
    // Polled every frame, so partPlaying follows the tutorial's state without any subscription.
    partPlaying = TutorialManager::Instance().IsPlaying();
}

}  // namespace InGame::Tutorial
