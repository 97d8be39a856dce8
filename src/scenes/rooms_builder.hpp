#pragma once

class MonkeyManager;
class PlanetsManager;
class RoomsManager;
class RocketsManager;
namespace InGame::RoomLevel {
class Room;
}

namespace game::scenes {

// Floor box of every room, room-local: where a monkey's feet may stand, between the floor's back
// edge and the ledge under it. A monkey is drawn about 1.4 units wide over its feet, so the box
// keeps half that clear of the side walls the backdrops draw at the floor's back (their floor is
// 7.85 units wide there): x 104..616 and y 340..1020 of the 720 x 1280 backdrops.
inline constexpr float kFloorCenterY = -0.5f;
inline constexpr float kFloorWidth = 6.4f;
inline constexpr float kFloorHeight = 8.5f;
inline constexpr int kGalaxyRoomCount = 4;  // three planets and the final room

// The rooms of a galaxy and what stands in them: registers the floor prefabs, creates the monkey
// manager with its five pools, the rooms "Room_0".."Room_2" and "FinalRoom" with their planets,
// the incubator on room 0, the planets manager, the rockets manager with its pools and the planet
// bar's selector, and hands the rooms to the rooms manager. Call it after the rooms manager exists
// and before the game manager.
void BuildRooms();

// The pieces BuildRooms puts together, for scenes that need only some of them (tests).
// Registers the floor prefabs: "Monkey", "BabyMonkeyContainer", "MonkeyBox", "TrophyMonkey",
// "TrophyMonkeyContainer", "Rocket", "RocketInBar" and "RocketArrived".
void RegisterRoomPrefabs();
MonkeyManager& BuildMonkeyManager();
// Room `index` of a galaxy (the final room when `finalRoom`) with its planet, placed at its
// slot; the incubator goes on it when `withSpawner`.
InGame::RoomLevel::Room& BuildRoom(int index, bool finalRoom, bool withSpawner);
// The planets' definitions ("Planet_0".."Planet_3") and the rooms' planets, after the rooms.
PlanetsManager& BuildPlanetsManager(const RoomsManager& rooms);
RocketsManager& BuildRocketsManager();

}  // namespace game::scenes
