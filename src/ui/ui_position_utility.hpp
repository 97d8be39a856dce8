/*
 * Measures the screen once, in Start, so a later change of size does not move the element.
 */
#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

// Moves an interface element to a fixed place on screens taller than twice their width.
class UI_PositionUtility : public engine::Behaviour {
public:
    static constexpr float kTallAspect = 0.5f;

    float currentAspect = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 normalPosition;
    engine::Vector3 fixedPosition;

    void Start() override {
        const int h = engine::Screen::height();
        // 1080 by 2400 gives 0.45 and moves the element; 1080 by 2160 gives exactly 0.5 and does
        // not. Without the casts, integer division would give 0.
        currentAspect =
            h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0;
        if (h > 0 && currentAspect < kTallAspect && rectTransform)
            rectTransform->SetLocalPosition(fixedPosition);
    }
};
