#pragma once
#include "engine/core/behaviour.hpp"

// Keeps a bar of head-up panels across the top of its parent (the HUD canvas): the bar spans
// the parent's whole width, its panels anchored to the bar's own edges; where the parent is
// narrower than the panels need side by side, the bar draws smaller, so every panel stays
// whole on screen whatever the window's shape.
class HudBarFitter : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HudBarFitter, engine::Behaviour)
public:
    float minWidth = 720;  // canvas units the bar's panels need at full size
    float height = 240;    // the bar's height at full size

    void Awake() override;
    void LateUpdate() override;
    // Sets the bar's anchors, size and scale for the parent's current width.
    void Fit();
};
