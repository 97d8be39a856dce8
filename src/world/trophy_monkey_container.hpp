#pragma once
#include <deque>
#include <string>

#include "engine/core/behaviour.hpp"

// The golden container a rocket leaves in the final room. Opening it pays a diamond and opens
// the roulette for the galaxy whose rocket left it; after any container opens, none can be
// opened for two seconds (so one tap seen as a mouse press and as a touch opens it once).
class TrophyMonkeyContainer : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TrophyMonkeyContainer, engine::Behaviour)
public:
    static constexpr double kLockoutSeconds = 2;
    // How long the diamond flies to the bar when its particle does not say.
    static constexpr double kDefaultDiamondTravelTime = 1;

    bool canBeActivated = true;

    const std::string& OriginalGalaxy() const { return originalGalaxy_; }
    void SetOriginalGalaxy(std::string galaxy) { originalGalaxy_ = std::move(galaxy); }

    void Start() override;
    void Update() override;
    void OnMouseDown() override { SpawnDiamondParticle(); }

    // Opens the container (when no container opened in the last two seconds).
    void SpawnDiamondParticle();

    // Called by name.
    void TrophyMonkeyContainerCreated();
    void ResumeContainerActivation() { canBeActivated = true; }
    void ShowRoulette();

private:
    bool TouchBeganOnMe() const;

    std::string originalGalaxy_;
    // The galaxies of openings whose roulette is still to come, taken when each opened: the
    // pooled object may be placed again for another galaxy before its roulette shows.
    std::deque<std::string> pendingGalaxies_;
};
