#pragma once
#include <array>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"

// The options popup: the music and sound switches, the language choice and the game-service
// login. Choosing a language redraws every text on screen at once and is kept for later runs.
class OptionsManager : public GenericPopUp {
    ENGINE_BEHAVIOUR(OptionsManager, GenericPopUp)
public:
    static constexpr int kLanguageChoices = 13;
    // The language number of each choice, in the order of the choices.
    static constexpr std::array<int, kLanguageChoices> RealLanguageIDs{10, 34, 14, 28, 30, 40, 41,
                                                                       22, 15, 21, 23, 36, 20};
    // The language's own name for a language number; empty for a number no choice has.
    static std::string_view LanguageLabel(int language);

    static inline engine::Ref<OptionsManager> Instance;
    // Raised after the language changed (the labels listen to it).
    static engine::Event<>& LanguageChanged();

    engine::Ref<engine::Image> musicImage;
    engine::Ref<engine::Image> fxImage;
    engine::Sprite musicOnSprite, musicOffSprite, fxOnSprite, fxOffSprite;
    engine::Ref<engine::Text> currentLanguageText;

    void ToggleMusic();
    void ToggleFX();
    // A choice of the language list; an index outside it is refused with a log line.
    void ChangeLanguage(int languageIndex);
    void ForceLanguage(int language);
    // At start: the language stored by an earlier choice, if any.
    void ForceLanguage();
    void LoginToGameCenter();
    void SetMusicButtonImage();
    void SetFXButtonImage();
    void ChangeCurrentLanguageText(int language);
    bool isWindowActived() const;
    void OnLoginSuccess() {}

    void Awake() override { Instance = this; }
    void Start() override;
    void OnEnable() override;

private:
    engine::Connection loginSuccess_;
};
