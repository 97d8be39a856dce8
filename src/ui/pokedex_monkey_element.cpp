/*
 * Fills one monkey entry from the data it is handed and keeps a copy, so a later click or language
 * change needs nothing from the caller. UpdateMonkeyUI sets the order and the unlocked flag first,
 * and the name and click code read them afterwards. A language change rewrites the name alone.
 */
#include "ui/pokedex_monkey_element.hpp"

#include <cstdio>

#include "effects/effect_controller.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/data_assets/monkey_so.hpp"
#include "localization/language_controller.hpp"
#include "ui/options_manager.hpp"
#include "ui/pokedex_popup.hpp"

ENGINE_METHODS(PokedexMonkeyElement, ENGINE_M(UpdateLanguage), ENGINE_M(OnClickMonkeyElement))

namespace {
// Pads with zeros to at least three digits: 7 gives "007", while 1234 stays "1234".
std::string ThreeDigits(int order) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", order);
    return buf;
}
}  // namespace

void PokedexMonkeyElement::Awake() {
    languageChanged_ =
        OptionsManager::LanguageChanged().Subscribe(*this, [this] { UpdateLanguage(); });
}

void PokedexMonkeyElement::UpdateMonkeyUI(const MonkeySO* data, int entryOrder, bool discovered) {
    if (data)
        monkeyData = *data;
    else
        monkeyData.reset();
    order = data ? data->order : entryOrder;
    unlocked = discovered && data;
    if (monkeyId) monkeyId->SetText(ThreeDigits(order));
    if (monkeyPortrait) {
        // Monkeys drawn without a portrait of their own show their full picture.
        const std::string& art = data && engine::SpriteLibrary::Exists(data->portraitImage)
                                     ? data->portraitImage
                                     : (data ? data->sprite : std::string());
        // Without data unlocked is false, so the locked picture is taken and art is not loaded.
        monkeyPortrait->SetSprite(unlocked ? engine::SpriteLibrary::Load(art) : LockedSprite);
    }
    if (buttonElement) buttonElement->SetInteractable(unlocked);
    // Has to follow the lines that set order and unlocked, since it reads both.
    UpdateMonkeyName();
}

void PokedexMonkeyElement::UpdateMonkeyName() {
    if (!monkeyName) return;
    monkeyName->SetText(unlocked ? Localization::LanguageController::GetLocalizedMonkeyName(order)
                                 : std::string("????"));
}

void PokedexMonkeyElement::OnClickMonkeyElement() {
    if (!unlocked || !monkeyData) return;
    if (PokedexPopup* book = PokedexPopup::Instance.get()) book->ShowMonkeyCard(*monkeyData);
    if (EffectController::HasInstance()) EffectController::Instance().playEnterButton();
}
