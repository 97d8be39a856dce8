/*
 * Decides once, at Start; without an ads controller the target is hidden.
 */
#include "services/ad_dependent_object.hpp"

#include "services/ads_controller.hpp"

ENGINE_METHODS(AdDependentObject)

void AdDependentObject::Start() {
    if (!targetToShow) return;
    const AdsController* ads = AdsController::instance.get();
    targetToShow->SetActive(ads && ads->canShowAds());
}
