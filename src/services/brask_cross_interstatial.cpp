#include "services/brask_cross_interstatial.hpp"

namespace Tarnwick::CrossPromotion {

void BraskCrossInterstatial::Start() {
    StartCoroutine(StartRoutine());
}

engine::Task BraskCrossInterstatial::StartRoutine() {
    canLeave = true;
    // Choosing, downloading and showing a game of the list come with the cross-promotion.
    co_return;
}

}  // namespace Tarnwick::CrossPromotion
