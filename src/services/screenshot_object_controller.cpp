/*
 * Hides its element when a screenshot starts and shows it again when the share ends. Start looks
 * up both components once; Hide and Show must prefer the canvas group in the same way, or one
 * would not undo the other.
 */
#include "services/screenshot_object_controller.hpp"

#include "engine/core/game_object.hpp"
#include "services/sharing_manager.hpp"

void ScreenshotObjectController::Start() {
    group_ = GetComponent<engine::CanvasGroup>();
    image_ = GetComponent<engine::Image>();
    start_ = SharingManager::ScreenshotStart().Subscribe(*this, [this] { Hide(); });
    end_ = SharingManager::ScreenshotEnd().Subscribe(*this, [this] { Show(); });
}

void ScreenshotObjectController::Hide() {
    if (engine::CanvasGroup* g = group_.get()) {
        g->SetAlpha(0);
    } else if (engine::Image* i = image_.get()) {
        i->SetEnabled(false);
    }
}

void ScreenshotObjectController::Show() {
    if (engine::CanvasGroup* g = group_.get()) {
        // Returns to full opacity, not to the alpha the group had before Hide.
        g->SetAlpha(1);
    } else if (engine::Image* i = image_.get()) {
        i->SetEnabled(true);
    }
}
