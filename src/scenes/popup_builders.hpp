/*
 * Offers the small UI pieces that screens share and puts a whole popup together in MakePopup. The
 * template makes the nested objects first, then adds the popup and its handler to the root and
 * ties them to each other, to the overlay and to the panel. The caller fills the panel it gets
 * back through panelOut.
 */
#pragma once
#include <string>

#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/popup_fitter.hpp"

namespace game::scenes {

// A white, outlined text that shrinks long words of some languages to fit rather than spill.
engine::Text& MakeText(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, float fontSize,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// A text showing a Game row in the player's language.
Localization::LocalizeText& MakeRowLabel(
    const std::string& name, engine::Transform& parent, engine::Vector2 size,
    engine::Vector2 position, float fontSize, Localization::GameRowId row,
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// The returned image sits on the new object, whose transform can parent further pieces.
engine::Image& MakePanel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& sprite);

// Comes without a listener; the caller binds one with AddMethodListener.
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, const std::string& sprite);

// A popup over the whole screen: a dimming overlay, a panel with a title and a close button.
template <class Popup>
Popup& MakePopup(const std::string& name, engine::Transform& canvas, engine::Vector2 panelSize,
                 Localization::GameRowId title, engine::Transform*& panelOut) {
    engine::GameObject& root = engine::CreateUIObject(name, &canvas);
    Rect(root).SetStretched();
    engine::Image& overlay = MakeStretchedImage("Overlay", root.transform(), {0, 0, 0, 0.6f});
    engine::GameObject& fit = engine::CreateUIObject("Fit", &root.transform());
    Rect(fit).SetStretched();
    engine::Image& panel =
        MakePanel("Panel", fit.transform(), panelSize, {0, 0}, "hud/popup_panel");
    fit.AddComponent<PopupFitter>().panel = &Rect(panel.gameObject());
    // Popup can be any component type with content, overlay and handler members that handler.popup
    // accepts.
    auto& popup = root.AddComponent<Popup>();
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    popup.content = &panel.gameObject();
    popup.overlay = overlay;
    popup.handler = handler;
    handler.popup = popup;
    engine::Transform& inside = panel.transform();
    // The title ends 90 short of each panel side and the close button starts 86 short of the right
    // one, so 4 units part them at any panel width.
    MakeRowLabel("Title", inside, {panelSize.x - 180, 70}, {0, panelSize.y / 2 - 55}, 44, title);
    engine::Button& close = MakeButton("Close", inside, {72, 72},
                                       {panelSize.x / 2 - 50, panelSize.y / 2 - 50}, "hud/close");
    close.AddMethodListener(handler, "HideAnimation");
    // Later pieces go under the panel, so their positions count from its centre.
    panelOut = &inside;
    return popup;
}

}  // namespace game::scenes
