#pragma once
#include <string>
#include <vector>

#include "engine/platform/ad_network.hpp"

namespace engine::testing {

// An ad network driven by the test: requests are counted, and the test raises the callbacks
// itself, in any order, as often as it likes, or not at all.
class ScriptedAdNetwork : public AdNetwork {
public:
    bool available = true;
    bool clientSideCallbacks = false;
    bool validated = false;
    std::string appKey;
    std::vector<std::string> adUnits;
    int videoShows = 0;
    int offerwallShows = 0;
    int creditRequests = 0;

    void SetClientSideCallbacks(bool on) override { clientSideCallbacks = on; }
    void ValidateIntegration() override { validated = true; }
    void Init(const std::string& key, const std::vector<std::string>& units) override {
        appKey = key;
        adUnits = units;
    }
    bool IsRewardedVideoAvailable() override { return available; }
    void ShowRewardedVideo() override { ++videoShows; }
    void ShowOfferwall() override { ++offerwallShows; }
    void GetOfferwallCredits() override { ++creditRequests; }

    // A whole video watched to its end, in the usual order.
    void PlayWholeVideo() {
        RewardedVideoAdOpened.Raise();
        RewardedVideoAdStarted.Raise();
        RewardedVideoAdEnded.Raise();
        RewardedVideoAdRewarded.Raise();
        RewardedVideoAdClosed.Raise();
    }
};

}  // namespace engine::testing
