/*
 * Declares the widget that shows one galaxy's collectible progress, redrawn from saved counts
 * whenever its events call for it.
 */
#pragma once
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/notification_center.hpp"

class GalaxyItemSO;

// One galaxy's line of a collectibles overview: its picture, "found/18" and a fill.
class GalaxyCollectibleUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GalaxyCollectibleUI, engine::Behaviour)
public:
    // Serves as both the total in the text and the divisor of the fill, so the two cannot
    // disagree.
    static constexpr int kCollectiblesPerGalaxy = 18;

    // Must be set before Start for the first draw to show anything; set later, it takes effect at
    // the next redraw.
    std::shared_ptr<const GalaxyItemSO> galaxySO;
    engine::Ref<engine::Image> galaxyImage;
    engine::Ref<engine::Text> collectiblesProgress;
    engine::Ref<engine::Image> percentageFillImage;
    int currentGalaxyProgress = 0;

    void Awake() override;
    void Start() override;
    void SetGalaxyAssets();
    // Message.
    void OnStartGalaxyChange(const Misc::NotificationCenter::Notification& notification);

private:
    engine::Connection unlocked_;
};
