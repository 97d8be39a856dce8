#pragma once
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/monkey_so.hpp"

// One monkey of the collection book: its number, and its portrait and name once discovered
// ("????" and a locked picture before). A discovered one opens its card.
class PokedexMonkeyElement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PokedexMonkeyElement, engine::Behaviour)
public:
    engine::Ref<engine::Text> monkeyId;
    engine::Ref<engine::Image> monkeyPortrait;
    engine::Ref<engine::Text> monkeyName;
    engine::Ref<engine::Button> buttonElement;
    engine::Sprite LockedSprite;
    bool unlocked = false;
    std::optional<MonkeySO> monkeyData;  // a copy; none for an order the catalogue has not
    int order = 0;                       // the entry's number, data or not

    // An order without data (a galaxy still to come) shows locked whatever the flag says.
    void UpdateMonkeyUI(const MonkeySO* data, int entryOrder, bool discovered);
    void UpdateMonkeyName();
    void UpdateLanguage() { UpdateMonkeyName(); }
    void OnClickMonkeyElement();

    void Awake() override;

private:
    engine::Connection languageChanged_;
};
