#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class PokedexMonkeyElement;

// One planet of the collection book's monkeys page: its picture and name once its room is open,
// its six monkeys and how many of them were discovered.
class PokedexPlanetElement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PokedexPlanetElement, engine::Behaviour)
public:
    static constexpr int MONKEYS_BY_PLANET = 6;

    engine::Ref<engine::Image> planetImage;
    engine::Ref<engine::Text> planetName;
    engine::Ref<engine::Text> monkeyCounter;
    engine::Sprite LockedPlanetSprite;
    std::vector<engine::Ref<PokedexMonkeyElement>> monkeyPokedexElements;
    int galaxyIndex = 0;
    int planetIndex = 0;
    int maxUnlockedMonkeyOrder = -1;
    int maxUnlockedRoomIndex = -1;
    int planetUnlockedMonkeys = 0;

    // minOrder is the galaxy's lowest order; maxOrder and maxRoom are -1 for a locked galaxy.
    void UpdatePlanetUI(const engine::Sprite& picture, int galaxy, int planet, int minOrder,
                        int maxOrder, int maxRoom);
    void UpdatePlanetName();
    void UpdateLanguage() { UpdatePlanetName(); }

    void Awake() override;

private:
    engine::Connection languageChanged_;
};
