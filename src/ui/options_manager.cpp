/*
 * Drives the sound switches, the language choice and the login from one popup. A language choice
 * goes from list index through RealLanguageIDs to a language number, which is stored, handed to
 * LocalizeText, written on the label and then announced through LanguageChanged. Start replays a
 * stored number along the same path without storing it again. The switches keep no state here:
 * their icons are read back from the sound controller after each toggle.
 */
#include "ui/options_manager.hpp"

#include <string>

#include "effects/sound_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "localization/language_events.hpp"
#include "localization/localization_state.hpp"
#include "localization/localize_text.hpp"
#include "localization/player_language.hpp"
#include "services/game_centers_manager.hpp"

ENGINE_METHODS(OptionsManager, ENGINE_M(ToggleMusic), ENGINE_M(ToggleFX), ENGINE_M(ChangeLanguage),
               ENGINE_M(LoginToGameCenter), ENGINE_M(OnLoginSuccess))

namespace {
// Runs parallel to RealLanguageIDs, so an entry added or moved in one must be added or moved in
// the other. Number 34 sits at index 1 there and so yields "Español".
constexpr std::array<std::string_view, OptionsManager::kLanguageChoices> kLabels{
    "English", "Español", "Français", "Português", "Русский", "简",    "繁",
    "日本語",  "Deutsch", "Italiano", "한국어",    "ภาษาไทย", "Melayu"};
constexpr std::string_view kDropdownIndexKey = "dropdownIndex";
}  // namespace

std::string_view OptionsManager::LanguageLabel(int language) {
    for (int i = 0; i < kLanguageChoices; ++i)
        if (RealLanguageIDs[static_cast<std::size_t>(i)] == language)
            return kLabels[static_cast<std::size_t>(i)];
    return {};
}

engine::Event<>& OptionsManager::LanguageChanged() {
    return Localization::LanguageEvents::OptionsLanguageChanged();
}

void OptionsManager::Start() {
    SetMusicButtonImage();
    SetFXButtonImage();
    if (GameCentersManager* games = GameCentersManager::instance.get())
        loginSuccess_ = games->ConnectionSuccess.Subscribe(*this, [this] { OnLoginSuccess(); });
    // Does nothing when no choice is stored, which is the case the check below then handles.
    ForceLanguage();
    // Without a choice of the player's, the label names the language the game took.
    if (!engine::Prefs::HasKey(Localization::PlayerLanguage::kForcedLanguageKey))
        ChangeCurrentLanguageText(Localization::LocalizeText::CurrentLenguage());
}

void OptionsManager::OnEnable() {
    if (GameCentersManager* games = GameCentersManager::instance.get())
        games->CheckIfPlayersIsLoggedIn();
}

void OptionsManager::SetMusicButtonImage() {
    SoundController* sound = SoundController::instance.get();
    // Without an image or a sound controller the icon stays as it was.
    if (!musicImage || !sound) return;
    musicImage->SetSprite(sound->GetMusicEnabled() ? musicOnSprite : musicOffSprite);
}

void OptionsManager::SetFXButtonImage() {
    SoundController* sound = SoundController::instance.get();
    if (!fxImage || !sound) return;
    fxImage->SetSprite(sound->GetFXEnabled() ? fxOnSprite : fxOffSprite);
}

void OptionsManager::ToggleMusic() {
    // The toggle must come before the icon update, which asks the controller for its new state.
    if (SoundController* sound = SoundController::instance.get()) sound->ToggleMusicVolume();
    SetMusicButtonImage();
}

void OptionsManager::ToggleFX() {
    if (SoundController* sound = SoundController::instance.get()) sound->ToggleFXVolume();
    SetFXButtonImage();
}

void OptionsManager::ChangeLanguage(int languageIndex) {
    // Checked before the index reaches RealLanguageIDs: -1 and 13 are refused, and the stored
    // choice stays unchanged.
    if (languageIndex < 0 || languageIndex >= kLanguageChoices) {
        engine::Log::Warning("Options: no language choice " + std::to_string(languageIndex));
        return;
    }
    // Set before ForceLanguage, so that its Save comes after both values.
    engine::Prefs::SetInt(kDropdownIndexKey, languageIndex);
    ForceLanguage(RealLanguageIDs[static_cast<std::size_t>(languageIndex)]);
}

void OptionsManager::ForceLanguage(int language) {
    engine::Prefs::SetInt(Localization::PlayerLanguage::kForcedLanguageKey, language);
    // Written now: a crash later in the run must not take the choice back.
    engine::Prefs::Save();
    Localization::LocalizeText::SetCurrentLenguage(language);
    Localization::LocalizationState::Current().updateSystemLenguage = true;
    ChangeCurrentLanguageText(language);
    // Raised last, so listeners that fetch their texts again already get the new language.
    if (LanguageChanged().HasSubscribers()) LanguageChanged().Raise();
}

void OptionsManager::ForceLanguage() {
    // With nothing stored, the current language is left alone and no event is raised.
    if (!engine::Prefs::HasKey(Localization::PlayerLanguage::kForcedLanguageKey)) return;
    const int language = engine::Prefs::GetInt(Localization::PlayerLanguage::kForcedLanguageKey);
    Localization::LocalizeText::SetCurrentLenguage(language);
    Localization::LocalizationState::Current().updateSystemLenguage = true;
    ChangeCurrentLanguageText(language);
    if (LanguageChanged().HasSubscribers()) LanguageChanged().Raise();
}

void OptionsManager::ChangeCurrentLanguageText(int language) {
    const std::string_view label = LanguageLabel(language);
    // A number outside the thirteen choices has an empty label, and the old text is kept.
    if (label.empty() || !currentLanguageText) return;
    currentLanguageText->SetText(std::string(label));
}

void OptionsManager::LoginToGameCenter() {
    GameCentersManager* games = GameCentersManager::instance.get();
    // The login starts only when the check reports that the player isn't logged in yet.
    if (games && !games->CheckIfPlayersIsLoggedIn()) games->LogInToPlatform();
}

bool OptionsManager::isWindowActived() const {
    // Reads the content's own active flag; an unset content counts as closed.
    const engine::GameObject* go = content.get();
    return go && go->activeSelf();
}
