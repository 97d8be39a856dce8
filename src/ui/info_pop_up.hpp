#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up.hpp"

// The information popup: one screen at a time, named. Only "NoConnection" exists so far (no
// video, no network): its title and text in the player's language and an OK button.
class InfoPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(InfoPopUp, GenericPopUp)
public:
    static constexpr std::string_view kNoConnection = "NoConnection";
    static inline engine::Ref<InfoPopUp> instance;

    engine::Ref<Localization::LocalizeText> titleLabel;
    engine::Ref<Localization::LocalizeText> messageLabel;
    std::string shownScreen;

    // Opens the named screen; an unknown name or a missing popup only logs.
    static void OpenInfoPopUp(std::string_view screen);
    void Close();

    void Awake() override { instance = this; }
};
