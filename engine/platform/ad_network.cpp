/*
 * Plays the part of an ad service on the desktop by drawing an overlay and raising the events a
 * real service would send. Init must come first; a show request then builds an overlay through
 * MakeOverlay and remembers it in CurrentOverlay, which keeps a second one from opening while the
 * first is up. The overlay raises the opening, reward and closing events as it runs, and Finish is
 * the shared way out for the timer, the close button and CloseOverlay. Offerwall earnings pass
 * through Prefs: closing adds them to a pending sum, and GetOfferwallCredits pays that out.
 */
#include "engine/platform/ad_network.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

namespace {

std::unique_ptr<AdNetwork>& Installed() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

constexpr int kOverlaySortingOrder = 1000;  // over everything the game draws
constexpr float kDefaultVideoSeconds = 3;
// Upper limit for the AdsVideoSeconds setting, so a huge value cannot hold the screen for longer.
constexpr float kMaxVideoSeconds = 60;

// The overlay of the desktop network: counts real seconds, so it plays while the game clock is
// stopped. A video pays when it runs to its end; the close button ends it early without pay.
class AdOverlay : public Behaviour {
public:
    // MakeOverlay sets this and length after AddComponent has returned, so Start must not run
    // before then or it raises the wrong events.
    bool offerwall = false;
    float length = kDefaultVideoSeconds;
    Ref<Text> label;

    void Start() override {
        AdNetwork* network = Network();
        if (!network) return;
        if (offerwall) {
            network->OfferwallOpened.Raise();
        } else {
            network->RewardedVideoAdOpened.Raise();
            network->RewardedVideoAdStarted.Raise();
        }
    }
    void Update() override {
        if (offerwall || done_) return;
        elapsed_ += Time::unscaledDeltaTime();
        // Rounded up, so a 3 second video reads 3 at 0.5 s elapsed (2.5 left) and 0 at the end;
        // the max hides the overshoot of a long last frame.
        if (Text* t = label.get())
            t->SetText("Video " + std::to_string(static_cast<int>(
                                      std::ceil(std::max(0.f, length - elapsed_)))));
        if (elapsed_ < length) return;
        // Ended and Rewarded go out before Finish raises Closed, so a listener for the close
        // already knows whether the reward came.
        if (AdNetwork* network = Network()) {
            network->RewardedVideoAdEnded.Raise();
            network->RewardedVideoAdRewarded.Raise();
        }
        Finish();
    }
    void Finish() {
        // A listener can call CloseOverlay during the reward events, so Finish may be entered
        // twice; the flag lets the closing work happen once.
        if (done_) return;
        // Set before the events go out, so Showing() is already false when a close listener asks
        // for the next video.
        done_ = true;
        Destroy(gameObject());
        AdNetwork* network = Network();
        if (!network) return;
        if (offerwall) {
            const int earned = std::max(0, Prefs::GetInt("AdsOfferwallEarn", 10));
            const int pending = std::max(0, Prefs::GetInt("AdsOfferwallPending", 0));
            // Compared by subtraction because the sum itself could overflow: 5 pending and 10
            // earned store 15, while 2147483640 pending exceeds 2147483637 and stores INT32_MAX.
            // Stored before OfferwallClosed, so a listener can collect at once.
            Prefs::SetInt("AdsOfferwallPending",
                          pending > INT32_MAX - earned ? INT32_MAX : pending + earned);
            network->OfferwallClosed.Raise();
        } else {
            network->RewardedVideoAdClosed.Raise();
        }
    }
    bool done() const { return done_; }

private:
    // The overlay's network, unless another was installed meanwhile.
    static AdNetwork* Network() {
        AdNetwork& n = AdNetwork::Current();
        return dynamic_cast<DesktopAdNetwork*>(&n) ? &n : nullptr;
    }
    float elapsed_ = 0;
    bool done_ = false;
};

Ref<AdOverlay>& CurrentOverlay() {
    static Ref<AdOverlay> overlay;
    return overlay;
}

AdOverlay& MakeOverlay(bool offerwall) {
    GameObject& go = CreateUIObject(offerwall ? "AdOfferwall" : "AdVideo");
    auto& canvas = go.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kOverlaySortingOrder);
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    scaler.SetMatchWidthOrHeight(0.5f);

    GameObject& veil = CreateUIObject("Veil", &go.transform());
    veil.GetComponent<RectTransform>()->SetStretched();
    veil.AddComponent<Image>().SetColor({0.02f, 0.02f, 0.05f, 0.94f});

    GameObject& caption = CreateUIObject("Caption", &go.transform());
    caption.GetComponent<RectTransform>()->SetCentered({600, 120}, {0, 0});
    auto& text = caption.AddComponent<Text>();
    text.SetFontSize(64);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 1, 1});
    text.SetText(offerwall ? "Offerwall" : "Video");

    GameObject& close = CreateUIObject("Close", &go.transform());
    auto* r = close.GetComponent<RectTransform>();
    r->SetCentered({90, 90});
    r->SetAnchorMin({1, 1});
    r->SetAnchorMax({1, 1});
    r->SetAnchoredPosition({-70, -70});
    close.AddComponent<Image>().SetColor({0.8f, 0.8f, 0.85f, 1});
    GameObject& x = CreateUIObject("X", &close.transform());
    x.GetComponent<RectTransform>()->SetStretched();
    auto& xText = x.AddComponent<Text>();
    xText.SetFontSize(56);
    xText.SetAlignment(TextAnchor::MiddleCenter);
    xText.SetColor({0.1f, 0.1f, 0.1f, 1});
    xText.SetText("X");

    auto& overlay = go.AddComponent<AdOverlay>();
    overlay.offerwall = offerwall;
    overlay.length =
        std::clamp(Prefs::GetFloat("AdsVideoSeconds", kDefaultVideoSeconds), 0.f, kMaxVideoSeconds);
    overlay.label = text;
    // The listener holds a Ref, not a pointer, so a click after the overlay is gone finds null and
    // does nothing.
    Ref<AdOverlay> self(&overlay);
    close.AddComponent<Button>().AddListener([self] {
        if (AdOverlay* o = self.get()) o->Finish();
    });
    return overlay;
}

}  // namespace

AdNetwork& AdNetwork::Current() {
    auto& n = Installed();
    if (!n) n = std::make_unique<DesktopAdNetwork>();
    return *n;
}

// Destroys the previous network together with its events, so references from Current() and
// subscriptions made on it end here.
void AdNetwork::Install(std::unique_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

void DesktopAdNetwork::ValidateIntegration() {
    Log::Info("Ad network: desktop stand-in, no integration to validate");
}

void DesktopAdNetwork::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    initialized = true;
    Log::Info("Ad network: desktop stand-in started with key " + appKey + " and " +
              std::to_string(adUnits.size()) + " ad units");
    // Raised inside Init, so a listener has to subscribe before the call to hear it.
    OfferwallAvailable.Raise(true);
}

bool DesktopAdNetwork::IsRewardedVideoAvailable() {
    // kFailing still counts as available here; that mode lets the request through to
    // ShowRewardedVideo, where it fails.
    return initialized && Prefs::GetInt("AdsVideo", kRewarding) != kUnavailable && !Showing();
}

bool DesktopAdNetwork::Showing() const {
    const AdOverlay* o = CurrentOverlay().get();
    return o && !o->done();
}

void DesktopAdNetwork::CloseOverlay() {
    if (AdOverlay* o = CurrentOverlay().get()) o->Finish();
}

void DesktopAdNetwork::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable() || Prefs::GetInt("AdsVideo", kRewarding) == kFailing) {
        RewardedVideoAdShowFailed.Raise("no video to show");
        return;
    }
    CurrentOverlay() = &MakeOverlay(false);
}

void DesktopAdNetwork::ShowOfferwall() {
    if (!initialized || Showing()) {
        OfferwallShowFailed.Raise("the offerwall cannot be shown now");
        return;
    }
    CurrentOverlay() = &MakeOverlay(true);
}

void DesktopAdNetwork::GetOfferwallCredits() {
    const int pending = Prefs::GetInt("AdsOfferwallPending", 0);
    if (pending <= 0) return;
    // Cleared before the event, so a listener that asks again is not paid twice. With 15 pending,
    // both entries read "15"; with nothing pending no event is raised.
    Prefs::SetInt("AdsOfferwallPending", 0);
    const std::string credits = std::to_string(pending);
    OfferwallAdCredited.Raise(AdCredit{{"credits", credits}, {"totalCredits", credits}});
}

}  // namespace engine
