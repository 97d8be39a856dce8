#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "localization/text_tables.hpp"

namespace Localization {

// A label showing a Game row right after a prefix, drawn each time it is enabled, in a language
// of its own: taken at the first enable of any LocalizeTextGame in the run and kept for the run
// (a language picked in the options shows on it from the next run on).
class LocalizeTextGame final : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LocalizeTextGame, engine::Behaviour)

public:
    static int CurrentLenguage();
    static bool updateSystemLenguage();
    // The text of a Game row in this class's own language.
    static std::string GetTextOnRow(GameRowId id);

    std::string preString;
    GameRowId Row = GameRowId::MONKEY_VENDER_TEXT;
    engine::Ref<engine::Text> uiText;

    void OnEnable() override;
    void UpdateText();
};

}  // namespace Localization
