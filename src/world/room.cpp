/*
 * Ties one room to its saved record: the orders it covers, the monkeys counted in it and the
 * background art it shows. Initialize joins the room to the galaxy's saved list, so both hold the
 * same record, then recreates the saved monkeys from it. Later count changes go through
 * UpdateMonkeyReference, which has RoomsManager recompute the income and look for queued monkeys
 * after a removal. Background art is held by name and loaded when the room is selected.
 */
#include "world/room.hpp"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/bar_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"

namespace InGame::RoomLevel {

ENGINE_METHODS(Room, ENGINE_M(NewMonkeyUnlocked), ENGINE_M(OnStartGalaxyChange))

namespace {
// The galaxy's lowest order, 1 before a galaxy has loaded.
int GalaxyMinOrder() {
    const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
    return galaxy ? galaxy->minMonkeyOrder : 1;
}
}  // namespace

void Room::Awake() {
    // Initialize finds the saved record by index(), so the scene's index must be in place before
    // the first load.
    ResetRecordFromDefault();
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnStartGalaxyChange);
}

void Room::Start() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::NewMonkeyUnlocked);
}

// Makes a new record instead of clearing the old one, which a galaxy's saved list may still share;
// wiping that in place would erase its monkeys. Fields not copied here keep the defaults of
// Save::Room.
void Room::ResetRecordFromDefault() {
    auto fresh = std::make_shared<Save::Room>();
    fresh->index = _defaultRoomSaveData.index;
    fresh->isUnlocked = _defaultRoomSaveData.isUnlocked;
    fresh->unlockedMaxMonkeyOrder = _defaultRoomSaveData.unlockedMaxMonkeyOrder;
    _roomSaveData = std::move(fresh);
}

engine::Bounds Room::LevelBounds() const {
    return {_localBounds.center + transform().position(), _localBounds.size};
}

engine::Bounds Room::TrophyBounds() const {
    return {_trophyBounds.center + transform().position(), _trophyBounds.size};
}

double Room::CoinsPerSecond() const {
    double sum = 0;
    for (const Save::Monkey& m : _roomSaveData->monkeyReferences)
        sum += m.coinsPerSecond * m.amount;
    return sum;
}

void Room::Initialize(RoomsData& roomsData) {
    const int galaxyMin = GalaxyMinOrder();
    // The base orders are relative to the galaxy. With the default base range 0 to 5 and a galaxy
    // minimum of 7, the room gets 7 and 12.
    minMonkeyOrder = baseMinMonkeyOrder + galaxyMin;
    maxMonkeyOrder = baseMaxMonkeyOrder + galaxyMin;

    auto& saved = roomsData.UnlockedRooms().roomReferences;
    auto found = std::find_if(
        saved.begin(), saved.end(),
        [&](const std::shared_ptr<Save::Room>& r) { return r && r->index == index(); });
    if (found == saved.end()) {
        // The list now shares this record, so later changes to the room reach the save data
        // without being copied back.
        saved.push_back(_roomSaveData);
    } else {
        _roomSaveData = *found;
    }

    if (_handleLevelSpriteChange && _levelSprite) {
        const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
        const int i = index();
        // An index outside the galaxy's list keeps the name already set.
        if (galaxy && i >= 0 && i < static_cast<int>(galaxy->RoomBackgrounds.size()))
            _levelSpriteName = galaxy->RoomBackgrounds[static_cast<std::size_t>(i)];
    }
    // RoomsManager selects the current room before initializing it, so the art shown by then may
    // be from the earlier name.
    if (RoomsManager::Instance().currentRoom.get() == this) ShowLevelSprite();

    // The saved monkeys come back without discovery; their counts are already in the record.
    const std::vector<Save::Monkey> entries = _roomSaveData->monkeyReferences;
    auto& monkeys = MonkeyManager::Instance();
    // Walks the copy, so a change to the record's list during creation cannot invalidate the loop.
    for (const Save::Monkey& entry : entries)
        for (int n = 0; n < entry.amount; ++n) monkeys.CreateMonkey(entry.monkeyOrder, *this, true);

    TravelBarCheck();
}

void Room::UpdateMonkeyReference(int order, int amount) {
    auto& refs = _roomSaveData->monkeyReferences;
    auto it = std::find_if(refs.begin(), refs.end(),
                           [&](const Save::Monkey& m) { return m.monkeyOrder == order; });
    if (it != refs.end()) {
        // A count of 15 changed by 3 stops at 16; a count of 2 changed by -5 stops at 0, and the
        // entry is then erased. The iterator must not be used after that.
        it->amount = std::clamp(it->amount + amount, 0, kMaxOrderCount);
        if (it->amount == 0) refs.erase(it);
        // Must follow the count change, because the queue checks how full the room is before it
        // sends a monkey.
        if (amount < 0) RoomsManager::Instance().CheckForSpaceInRooms();
        RoomsManager::Instance().UpdateCoinsPerSecond();
        TravelBarCheck();
        return;
    }
    if (amount <= 0) {
        // Nothing stands here to take away.
        if (amount < 0)
            engine::Log::Warning("Room " + std::to_string(index()) + ": no monkey of order " +
                                 std::to_string(order) + " to remove; change of " +
                                 std::to_string(amount) + " ignored");
        return;
    }
    // The rate is stored with the new entry, so CoinsPerSecond needs only the record. An order
    // without data is not recorded.
    const MonkeySO* data = MonkeyManager::Instance().GetMonkeyDataByOrder(order);
    if (!data) return;
    refs.push_back({order, amount, data->coinsPerSecond});
    RoomsManager::Instance().UpdateCoinsPerSecond();
}

int Room::CurrentMonkeys() const {
    int total = 0;
    for (const Save::Monkey& m : _roomSaveData->monkeyReferences) total += m.amount;
    return total + static_cast<int>(_roomSaveData->monkeyContainers.size()) +
           static_cast<int>(_roomSaveData->monkeyBoxes.size());
}

bool Room::IsAtMaxCapacity() const {
    return CurrentMonkeys() > MaxCapacity - 1;
}

int Room::MonkeyCountByOrder(int order) const {
    for (const Save::Monkey& m : _roomSaveData->monkeyReferences)
        if (m.monkeyOrder == order) return m.amount;
    return 0;
}

void Room::CreateMonkeyByOrder(int monkeyOrder) {
    auto& monkeys = MonkeyManager::Instance();
    if (!monkeys.CanCreateMonkey(monkeyOrder, *this, false)) return;
    // The count rises only once creation has succeeded, so the record never gains a monkey that
    // was not made.
    if (monkeys.CreateMonkey(monkeyOrder, *this, false)) UpdateMonkeyReference(monkeyOrder, 1);
}

void Room::CreateMonkeyTrophyByOrder(int monkeyOrder) {
    MonkeyManager::Instance().GenerateTrophyMonkey(monkeyOrder, *this);
}

void Room::SetSelected(bool selected) {
    // The selected room's level sprite sorts above those of the other rooms. A deselected room
    // keeps its art, so returning to it loads nothing again.
    if (_levelSprite) _levelSprite->SetSortingOrder(selected ? 1 : 0);
    if (selected) ShowLevelSprite();
}

void Room::ShowLevelSprite() {
    auto show = [](engine::SpriteRenderer* renderer, const std::string& art) {
        // Art already shown is not loaded again, which makes repeated calls cheap, and an empty
        // name leaves the present sprite alone.
        if (!renderer || art.empty() || renderer->sprite().name() == art) return;
        renderer->SetSprite(engine::SpriteLibrary::Load(art));
    };
    show(_levelSprite.get(), _levelSpriteName);
    for (const Backdrop& b : _backdrops) show(b.renderer.get(), b.art);
}

void Room::SetBackdropArt(engine::SpriteRenderer& renderer, std::string art) {
    if (&renderer == _levelSprite.get()) {
        _levelSpriteName = std::move(art);
    } else {
        auto it = std::find_if(_backdrops.begin(), _backdrops.end(),
                               [&](const Backdrop& b) { return b.renderer.get() == &renderer; });
        if (it == _backdrops.end()) {
            _backdrops.push_back({engine::Ref<engine::SpriteRenderer>(&renderer), std::move(art)});
        } else {
            it->art = std::move(art);
        }
    }
    if (RoomsManager::HasInstance() && RoomsManager::Instance().currentRoom.get() == this)
        ShowLevelSprite();
}

void Room::PaintBackgroundAhead() const {
    auto queue = [](const engine::SpriteRenderer* renderer, const std::string& art) {
        // The same test as in ShowLevelSprite, so only art that showing the room would have to
        // load is queued.
        if (renderer && !art.empty() && renderer->sprite().name() != art)
            engine::SpriteLibrary::PaintAhead(art);
    };
    queue(_levelSprite.get(), _levelSpriteName);
    for (const Backdrop& b : _backdrops) queue(b.renderer.get(), b.art);
}

void Room::NewMonkeyUnlocked(const Misc::NotificationCenter::Notification& notification) {
    if (!notification.data) return;
    auto it = notification.data->find("monkeyOrder");
    if (it == notification.data->end()) return;
    // The pointer form of any_cast gives null for a value that is not an int, where the other form
    // would throw.
    const int* order = std::any_cast<int>(&it->second);
    // With a maximum of 12, unlocking order 12 or 13 sets the flag and 11 leaves it as it is.
    // Nothing here clears it.
    if (order && *order >= maxMonkeyOrder) SetUnlockedMaxMonkeyOrder(true);
}

void Room::OnStartGalaxyChange() {
    // Without this, a galaxy with no record for this room would be given the previous galaxy's
    // record, monkeys included, by Initialize.
    ResetRecordFromDefault();
}

void Room::TravelBarCheck() {
    if (TutorialManager::Instance().finishedTutorialIndex() > 3) return;
    const Room* first = RoomsManager::Instance().GetRoomByIndex(0);
    // Looks at room 0 whichever room changed: the bar appears once two monkeys of that room's
    // highest order stand there.
    if (first && first->MonkeyCountByOrder(first->maxMonkeyOrder) >= 2 && BarManager::instance)
        BarManager::instance->ShowTravelBar();
}

}  // namespace InGame::RoomLevel
