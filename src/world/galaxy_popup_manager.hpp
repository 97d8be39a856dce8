#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/galaxy_animation_state.hpp"
#include "foundation/singleton.hpp"
#include "ui/i_animated_gameobject.hpp"

// The galaxy catalogue and the galaxy-change animation the loader waits on.
class GalaxyPopupManager : public Misc::Singletons::Singleton<GalaxyPopupManager>,
                           public IAnimatedGameobject {
    ENGINE_BEHAVIOUR(GalaxyPopupManager, Misc::Singletons::Singleton<GalaxyPopupManager>)
public:
    // Wired by the scene; when nothing was wired, the catalogue asset "GalaxyCatalogue" fills it.
    std::vector<std::shared_ptr<const GalaxyItemSO>> GalaxyList;
    std::shared_ptr<const GalaxyItemSO> comingSoonGalaxy;
    std::map<int, std::shared_ptr<const GalaxyItemSO>> GalaxyDictionary;

    GalaxyAnimationState CurrentAnimationState = GalaxyAnimationState::Finished;
    // The full-screen change animation: shown only while it plays. Its events (entering part,
    // looping part and exit part done) reach OnFinishAnimation.
    engine::Ref<engine::GameObject> GalaxyChangeAnimatorHandler;

    void Awake() override;

    // Travels to an owned galaxy other than the current one.
    void SelectGalaxy(int index);
    void StartGalaxyChangeAnimation();

    // IAnimatedGameobject: each call moves the animation one part on.
    void OnFinishAnimation() override;
    void OnStartExitAnimation() override {}
    void CallGenericEvent(int) override {}
};
