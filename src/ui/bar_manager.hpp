#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The planet bar of the head-up display: a station per planet and the final room, the rockets
// travelling between them and a badge counting the rockets waiting at each planet. Its own
// rectangle is where the interface particles that fly to the bar land.
class BarManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BarManager, engine::Behaviour)
public:
    static inline engine::Ref<BarManager> instance;

    engine::Ref<engine::RectTransform> planetBar;   // the bar's own rectangle
    engine::Ref<engine::Transform> rocketsHandler;  // the parent of the rocket icons
    engine::Ref<engine::RectTransform> earthRocketStation;
    engine::Ref<engine::RectTransform> moonRocketStation;
    engine::Ref<engine::RectTransform> robotRocketStation;
    engine::Ref<engine::RectTransform> finalRocketStation;
    std::vector<engine::Ref<engine::GameObject>> queuedRocketsBackgrounds;  // by planet
    std::vector<engine::Ref<engine::Text>> queuedRocketsTexts;              // by planet
    engine::Ref<engine::GameObject> normalBar;
    float normalYPosition = 56.25f;
    float lowerYPosition = -61;
    bool isBeingShown = false;

    // Where a rocket of the planet starts (planets 0 to 3; any other starts at the first) and
    // ends (the next station; any other planet ends at the final room).
    engine::Transform* InitialRocketStation(int currentPlanet) const;
    engine::Transform* EndRocketStation(int currentPlanet) const;
    // The planet's badge shows the count, its background only above 0; other planets are
    // ignored.
    void UpdateBarQueue(int planetIndex, int countQueueRockets);
    // Slides the bar to its normal height once the current room has its highest monkey.
    void MovePlanetBar();
    // The game's website; the link opener comes with the platform's browser support, so for
    // now this only says what would open.
    void OpenPlumvalePage();
    void CheckIfBarIsAvailable() {}
    void ShowCantFuseMonkeysBar() {}
    // The travel bar is asked for; the bar's own feature draws it.
    void ShowTravelBar() { travelBarShown = true; }
    bool travelBarShown = false;

    void Awake() override { instance = this; }
};
