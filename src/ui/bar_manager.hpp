#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

namespace engine {
class RectTransform;
}

// The planet bar of the head-up display: the target of what flies to the bar. The travel bar it
// could show does nothing.
class BarManager : public engine::Behaviour {
public:
    static inline engine::Ref<BarManager> instance;

    engine::Ref<engine::RectTransform> planetBar;  // the bar's own rectangle

    void ShowTravelBar() {}

    void Awake() override { instance = this; }
};
