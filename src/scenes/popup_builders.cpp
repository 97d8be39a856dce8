/*
 * Builds the text, label, panel and button pieces that popups are put together from. Each builder
 * stacks on a simpler one: a row label is a MakeText object with a localizer added, and a button
 * is a MakePanel object with a Button added. The parts of one piece share one game object, so a
 * caller can reach the rest from the component it gets back.
 */
#include "scenes/popup_builders.hpp"

namespace game::scenes {

engine::Text& MakeText(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, float fontSize, engine::TextAnchor align) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetCentered(size, position);
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(align);
    text.SetColor({1, 1, 1, 1});
    text.SetOutline({0, 0, 0, 1}, 2);
    // Long words of some languages shrink to fit rather than spill.
    text.SetResizeTextForBestFit(true);
    // Shrinking stops at 45% of the asked size: a 40 text may go down to 18.
    text.SetResizeTextMinSize(fontSize * 0.45f);
    return text;
}

Localization::LocalizeText& MakeRowLabel(const std::string& name, engine::Transform& parent,
                                         engine::Vector2 size, engine::Vector2 position,
                                         float fontSize, Localization::GameRowId row,
                                         engine::TextAnchor align) {
    engine::Text& text = MakeText(name, parent, size, position, fontSize, align);
    auto& label = text.gameObject().AddComponent<Localization::LocalizeText>();
    label.Row = row;
    label.uiText = text;
    return label;
}

engine::Image& MakePanel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& sprite) {
    engine::Image& image = MakeImage(name, parent, size, position, sprite);
    // Sliced keeps the sprite's border unstretched, so one sprite serves panels of many sizes.
    image.SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, const std::string& sprite) {
    engine::Image& image = MakePanel(name, parent, size, position, sprite);
    return image.gameObject().AddComponent<engine::Button>();
}

}  // namespace game::scenes
