#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

// What an offerwall credit carries: its entries by name ("credits", "totalCredits", ...), as the
// network sends them, unparsed.
using AdCredit = std::map<std::string, std::string>;

// The rewarded-video and offerwall network. Requests return at once; the outcome arrives later
// through the events, always on the game thread, in whatever order (and as often) the network
// sends them.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    Event<> RewardedVideoAdOpened;
    Event<> RewardedVideoAdClosed;
    Event<bool> RewardedVideoAvailabilityChanged;
    Event<> RewardedVideoAdStarted;
    Event<> RewardedVideoAdEnded;
    Event<> RewardedVideoAdRewarded;
    Event<const std::string&> RewardedVideoAdShowFailed;
    Event<> OfferwallClosed;
    Event<> OfferwallOpened;
    Event<const std::string&> OfferwallShowFailed;
    Event<const AdCredit&> OfferwallAdCredited;
    Event<const std::string&> GetOfferwallCreditsFailed;
    Event<bool> OfferwallAvailable;

    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowOfferwall() = 0;
    virtual void GetOfferwallCredits() = 0;

    // The network the game uses: the desktop stand-in unless another was installed.
    static AdNetwork& Current();
    // Replaces the network (tests install a scripted one); null puts the desktop stand-in back.
    static void Install(std::unique_ptr<AdNetwork> network);
};

// The desktop's network: a "video" is an overlay that plays for a few real seconds and can be
// closed early (no reward). Settings steer it:
//   "AdsVideo": 0 rewarding (default), 1 no video available, 2 every show fails;
//   "AdsVideoSeconds": the video's length in real seconds (default 3);
//   "AdsOfferwallEarn": the credits closing the offerwall earns (default 10);
//   "AdsOfferwallPending": credits earned and not yet delivered; the next credit request
//     delivers and clears them, so a value written there is granted at the next start.
class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr int kRewarding = 0;
    static constexpr int kUnavailable = 1;
    static constexpr int kFailing = 2;

    void SetClientSideCallbacks(bool) override {}
    void ValidateIntegration() override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void ShowOfferwall() override;
    void GetOfferwallCredits() override;

    // Whether an overlay (video or offerwall) is up.
    bool Showing() const;
    // Ends the overlay as its close button does.
    void CloseOverlay();

    bool initialized = false;
};

}  // namespace engine
