#pragma once
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up.hpp"

// The information popup: one screen at a time, named. "NoConnection" (no video to show),
// "UploadFail", "UploadSuccess" and "Facebook" (the photo upload and its post), "OpenOfferwall"
// (offers the offerwall) and "SuccessOfferwall" (the credited diamonds to collect); each has its
// title in the player's language. Asking for a screen toggles the popup, except that the
// success screen, the only way to collect the diamonds, always ends up shown.
class InfoPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(InfoPopUp, GenericPopUp)
public:
    static constexpr std::string_view kNoConnection = "NoConnection";
    static constexpr std::string_view kOpenOfferwall = "OpenOfferwall";
    static constexpr std::string_view kSuccessOfferwall = "SuccessOfferwall";
    static constexpr std::string_view kUploadFail = "UploadFail";
    static constexpr std::string_view kUploadSuccess = "UploadSuccess";
    static constexpr std::string_view kFacebook = "Facebook";
    static inline engine::Ref<InfoPopUp> instance;

    engine::Ref<Localization::LocalizeText> titleLabel;
    engine::Ref<Localization::LocalizeText> messageLabel;
    engine::Ref<engine::GameObject> ExitButton;
    engine::Ref<engine::GameObject> noConnectionScreen;
    engine::Ref<engine::GameObject> uploadFailScreen;
    engine::Ref<engine::GameObject> uploadSuccessScreen;
    engine::Ref<engine::GameObject> facebookShareScreen;
    engine::Ref<engine::GameObject> ExitButtonOpenOfferwall;
    engine::Ref<engine::GameObject> ExitButtonSuccessOfferwall;
    engine::Ref<engine::GameObject> OpenOfferwallScreen;
    engine::Ref<engine::GameObject> SuccessOfferwallScreen;
    // The pending diamonds on the success screen, followed by the "Gems" text.
    engine::Ref<Localization::LocalizeText> RewardOfferwall;
    std::string shownScreen;

    // Shows the named screen (an unknown name shows none) and toggles the popup; a missing
    // popup only logs.
    static void OpenInfoPopUp(std::string_view screen);
    void Close();
    // The success screen's collect button: the diamonds, then the popup closes.
    void CollectOfferwall();

    void Awake() override { instance = this; }
};
