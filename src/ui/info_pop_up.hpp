#pragma once
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up.hpp"

// The information popup: one screen at a time, named. "NoConnection" (no video to show),
// "OpenOfferwall" (offers the offerwall) and "SuccessOfferwall" (the credited diamonds to
// collect); each has its title in the player's language and its own buttons.
class InfoPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(InfoPopUp, GenericPopUp)
public:
    static constexpr std::string_view kNoConnection = "NoConnection";
    static constexpr std::string_view kOpenOfferwall = "OpenOfferwall";
    static constexpr std::string_view kSuccessOfferwall = "SuccessOfferwall";
    static inline engine::Ref<InfoPopUp> instance;

    engine::Ref<Localization::LocalizeText> titleLabel;
    engine::Ref<Localization::LocalizeText> messageLabel;
    engine::Ref<engine::GameObject> noConnectionScreen;
    engine::Ref<engine::GameObject> OpenOfferwallScreen;
    engine::Ref<engine::GameObject> SuccessOfferwallScreen;
    // The pending diamonds on the success screen, followed by the "Gems" text.
    engine::Ref<Localization::LocalizeText> RewardOfferwall;
    std::string shownScreen;

    // Opens the named screen; an unknown name or a missing popup only logs.
    static void OpenInfoPopUp(std::string_view screen);
    void Close();
    // The success screen's collect button: the diamonds, then the popup closes.
    void CollectOfferwall();

    void Awake() override { instance = this; }
};
