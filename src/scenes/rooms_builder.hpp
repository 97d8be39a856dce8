#pragma once

class MonkeyManager;
class RocketsManager;
namespace InGame::RoomLevel {
class Room;
}

namespace game::scenes {

// Floor box of every room, room-local: the part of the 9 x 16 view between the head-up display's
// top and bottom strips (about 2.5 units each), with a margin at the sides.
inline constexpr float kFloorCenterY = -0.5f;
inline constexpr float kFloorWidth = 7.6f;
inline constexpr float kFloorHeight = 8.5f;
inline constexpr int kGalaxyRoomCount = 4;  // three planets and the final room

// The rooms of a galaxy and what stands in them: registers the floor prefabs, creates the monkey
// manager with its five pools, the rooms "Room_0".."Room_2" and "FinalRoom" with their planets,
// the incubator on room 0, the rockets manager with its arrival effects and the planet bar's
// manager, and hands the rooms to the rooms manager. Call it after the rooms manager exists and
// before the game manager.
void BuildRooms();

// The pieces BuildRooms puts together, for scenes that need only some of them (tests).
// Registers the floor prefabs: "Monkey", "BabyMonkeyContainer", "MonkeyBox", "TrophyMonkey",
// "TrophyMonkeyContainer" and "RocketArrived".
void RegisterRoomPrefabs();
MonkeyManager& BuildMonkeyManager();
// Room `index` of a galaxy (the final room when `finalRoom`) with its planet, placed at its
// slot; the incubator goes on it when `withSpawner`.
InGame::RoomLevel::Room& BuildRoom(int index, bool finalRoom, bool withSpawner);
RocketsManager& BuildRocketsManager();

}  // namespace game::scenes
