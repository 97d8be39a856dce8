#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

// An interface element that stays out of shared screenshots: it turns transparent (or, without
// a canvas group, its picture off) while a screenshot is shared.
class ScreenshotObjectController : public engine::Behaviour {
public:
    void Start() override;
    void Hide();
    void Show();

private:
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Image> image_;
    engine::Connection start_;
    engine::Connection end_;
};
