#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

// Places the planet bar at the top right: under the diamond panel, or, where the window is wide
// enough for it beside the panels, next to the diamond panel, clear of the side buttons that a
// short window brings up to the top.
class PlanetBarPlacement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetBarPlacement, engine::Behaviour)
public:
    float wideWidth = 1000;        // canvas units of the parent that fit the bar beside
    engine::Vector2 narrowOffset;  // from the parent's top-right corner
    engine::Vector2 wideOffset;

    // The offset for a parent `width` units wide.
    engine::Vector2 OffsetFor(float width) const {
        return width >= wideWidth ? wideOffset : narrowOffset;
    }
    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};
