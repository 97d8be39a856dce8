/*
 * Composes a label's text and writes it into the label's widget together with the language tag of
 * the column. Both writers first ask Widget for the target; it logs the owning object's name and
 * yields null when there is none, and the writer returns before it builds any text.
 */
#include "localization/localized_label.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "localization/language_column_map.hpp"

namespace Localization::detail {

namespace {
engine::Text* Widget(const engine::Component& label, const engine::Ref<engine::Text>& widget) {
    engine::Text* text = widget.get();
    if (!text) engine::Log::Warning(label.gameObject().name());
    return text;
}
}  // namespace

void WriteFramed(const engine::Component& label, const engine::Ref<engine::Text>& widget,
                 int column, std::string_view pre, std::string_view text, std::string_view post) {
    engine::Text* w = Widget(label, widget);
    if (!w) return;
    std::string out;
    // The 2 stands for the two blanks, so the appends fit without growing the string. Example:
    // "x", "7" and an empty post need 1 + 1 + 0 + 2 = 4 characters and give "x 7 ", with the last
    // blank kept.
    out.reserve(pre.size() + text.size() + post.size() + 2);
    out.append(pre).append(" ").append(text).append(" ").append(post);
    // The language picks the Han forms and the line-break rules of the text.
    w->SetLanguage(std::string(LanguageColumnMap::LanguageTagOf(column)));
    w->SetText(out);
}

void WritePrefixed(const engine::Component& label, const engine::Ref<engine::Text>& widget,
                   int column, std::string_view pre, std::string_view text) {
    engine::Text* w = Widget(label, widget);
    if (!w) return;
    std::string out;
    out.reserve(pre.size() + text.size());
    out.append(pre).append(text);
    w->SetLanguage(std::string(LanguageColumnMap::LanguageTagOf(column)));
    w->SetText(out);
}

}  // namespace Localization::detail
