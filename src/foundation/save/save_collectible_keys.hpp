#pragma once
#include <string>

namespace Save {

// The 36 collectibles of the final room, saved as their 32-bit value.
enum class CollectibleKeys : int {
    ArcadeDog = 0,
    ArcadeSpyro,
    MonkeySpaceWindow,
    SplatoonRoller,
    BallPit,
    DanceMachine,
    Llama,
    Pizza,
    Map,
    EvolvoTrophy,
    ComputerTrophy,
    WickTrophy,
    BananaTrophy,
    GupiTrophy,
    CellphoneTrophy,
    Theater,
    GlamStation,
    Painting1,
    Painting2,
    Painting3,
    RickMortyGun,
    PixarBall,
    PortalMonkey,
    SimsDiamond,
    DeathStar,
    MarioCap,
    Chicken,
    SanicBoots,
    PacmanGhost,
    Balloons,
    IceCreamTruck,
    BananaPool,
    Speakers,
    DJStand,
    HorseFloater,
    BananaBanner,
};

inline constexpr int kCollectibleKeysCount = 36;

// The member's name; a value outside the enumeration prints as its number.
std::string ToString(CollectibleKeys key);

}  // namespace Save
