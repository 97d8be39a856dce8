#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The planet bar of the head-up display: one station per room, the rockets travelling between
// them and a badge counting the rockets waiting at each planet. Its buttons and the travel bar
// come with the bar's own feature.
class BarManager : public engine::Behaviour {
public:
    static inline engine::Ref<BarManager> instance;

    engine::Ref<engine::RectTransform> planetBar;              // the bar's own rectangle
    std::vector<engine::Ref<engine::RectTransform>> stations;  // by room
    engine::Ref<engine::Transform> rocketsHandler;             // the parent of the rocket icons
    std::vector<engine::Ref<engine::Text>> queueBadges;        // by planet, under a badge object

    // The travel bar is asked for; the bar's own feature draws it.
    void ShowTravelBar() { travelBarShown = true; }
    bool travelBarShown = false;
    // Where a rocket of the planet starts and ends on the bar.
    engine::Transform* InitialRocketStation(int planet) const;
    engine::Transform* EndRocketStation(int planet) const;
    // The planet's badge shows the count, hidden at 0.
    void UpdateBarQueue(int planet, int count);

    void Awake() override { instance = this; }
};
