#pragma once
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

namespace Localization {

// Keeps the saved language index and announces the language (the LanguageChanged message) when
// it starts; its shared operations give the localized names and descriptions of the 36 monkeys
// and the names of the six planets. Reading a monkey's description also arms the rate prompt.
class LanguageController final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LanguageController, engine::Behaviour)

public:
    // Settings-store keys the descriptions set (the rate prompt reads them).
    static constexpr std::string_view kCanAskForPermission = "CanAskForPermission";
    static constexpr std::string_view kCanShowRateWindow = "CanShowRateWindow";
    static constexpr std::string_view kMaybeLaterRate = "MaybeLaterRate";

    // The controller that started last, or null.
    static LanguageController* instance() { return instance_.get(); }

    // Monkey order 1 to 36: its name in the current language; "Dada" for any other order.
    static std::string GetLocalizedMonkeyName(int monkeyOrder);
    // A monkey's English name (exact spelling): its name in the current language; "Dada" else.
    static std::string GetLocalizedMonkeyNameByStringReference(std::string_view name);
    // Monkey order 1 to 36: its description in the current language, with the rate-prompt flag
    // effects; "Plumvale" and no effect for any other order.
    static std::string GetLocalizedMonkeyDescription(int monkeyOrder);
    // Planet galaxyIndex * 3 + planetIndex (0 to 5): its name; "MonkeyPlanet!" for any other.
    static std::string GetLocalizedPlanetName(int galaxyIndex, int planetIndex);
    // With rate true: "CanShowRateWindow" becomes 1 while it reads 0.
    static void UptadeActions(bool rate);

    void Start() override;
    // Loads the saved index and announces the language.
    void SetLanguage();
    // Next index of the language list (wrapping to 0), saved, then announced.
    void ToggleCurrentLanguage();
    void ChangeLanguage(int index);
    void UpdateIndex();

    int currentLanguageIndex() const { return _currentLanguageIndex; }

private:
    void PostLanguageChanged();

    int _currentLanguageIndex = 0;
    static inline engine::Ref<LanguageController> instance_;
};

}  // namespace Localization
