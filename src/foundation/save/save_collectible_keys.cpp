/*
 * Turns a collectible's value into its printable name by indexing a fixed table.
 */
#include "foundation/save/save_collectible_keys.hpp"

#include <array>
#include <string>

namespace Save {

std::string ToString(CollectibleKeys key) {
    // Position is the only link to the enumeration, so the names must stay in enumerator order. An
    // extra name fails to compile, but a missing one leaves an empty string at the end.
    static constexpr std::array<std::string_view, kCollectibleKeysCount> kNames = {
        "ArcadeDog",      "ArcadeSpyro",    "MonkeySpaceWindow",
        "SplatoonRoller", "BallPit",        "DanceMachine",
        "Llama",          "Pizza",          "Map",
        "EvolvoTrophy",   "ComputerTrophy", "WickTrophy",
        "BananaTrophy",   "GupiTrophy",     "CellphoneTrophy",
        "Theater",        "GlamStation",    "Painting1",
        "Painting2",      "Painting3",      "RickMortyGun",
        "PixarBall",      "PortalMonkey",   "SimsDiamond",
        "DeathStar",      "MarioCap",       "Chicken",
        "SanicBoots",     "PacmanGhost",    "Balloons",
        "IceCreamTruck",  "BananaPool",     "Speakers",
        "DJStand",        "HorseFloater",   "BananaBanner"};
    const int i = static_cast<int>(key);
    // Checked before indexing, because the enumeration can hold any int: 36 gives "36".
    if (i < 0 || i >= kCollectibleKeysCount) return std::to_string(i);
    return std::string(kNames[static_cast<std::size_t>(i)]);
}

}  // namespace Save
