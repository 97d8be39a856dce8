#pragma once
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace Localization::detail {

// Writes pre + " " + text + " " + post into the label's text widget (both blanks always), in
// the language of `column`; without a widget, logs the name of the label's object and writes
// nothing.
void WriteFramed(const engine::Component& label, const engine::Ref<engine::Text>& widget,
                 int column, std::string_view pre, std::string_view text, std::string_view post);
// Writes pre + text (no blank between); the same rule without a widget.
void WritePrefixed(const engine::Component& label, const engine::Ref<engine::Text>& widget,
                   int column, std::string_view pre, std::string_view text);

}  // namespace Localization::detail
