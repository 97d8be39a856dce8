#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

// Shrinks a popup's panel, never growing it, so the whole panel (its close button too) stays on
// a screen of any shape. Sits on a stretched object between the popup and its panel, so the
// handler's opening scale of the panel is left alone.
class PopupFitter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> panel;
    float margin = 16;  // canvas units kept free around the panel

    // The scale that fits a panel of `size` into `area`, at most 1.
    static float FitScale(engine::Vector2 size, engine::Vector2 area, float margin);

    void LateUpdate() override;
};
