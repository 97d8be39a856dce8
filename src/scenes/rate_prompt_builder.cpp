/*
 * Builds the popup that asks for a rating, on its own canvas. MakePopup supplies the frame, RateMe
 * joins the popup's root object, and a table of answers becomes three buttons that call RateMe's
 * methods by name.
 */
#include "scenes/rate_prompt_builder.hpp"

#include "scenes/popup_builders.hpp"
#include "services/rate_me.hpp"
#include "ui/generic_pop_up.hpp"

namespace game::scenes {

using Localization::GameRowId;

namespace {
constexpr int kRateSortingOrder = 31;  // over the store and options screens, under the info popup
}  // namespace

engine::GameObject& BuildRatePrompt() {
    engine::GameObject& canvas = MakeScreenCanvas("RateScreen", kRateSortingOrder);
    engine::Transform* panel = nullptr;
    auto& popup = MakePopup<GenericPopUp>("RateMePopUp", canvas.transform(), {600, 640},
                                          GameRowId::review_prompt_rate, panel);
    // The message spans y 45 to 215, between the title above and the first button, whose top is at
    // 25.
    MakeRowLabel("Message", *panel, {520, 170}, {0, 130}, 36, GameRowId::review_prompt)
        .uiText->SetWrap(true);
    auto& rate = popup.gameObject().AddComponent<RateMe>();
    struct Answer {
        const char* name;
        float y;
        const char* sprite;
        GameRowId row;
        const char* method;
    };
    // Buttons are 90 high and 110 apart, which leaves 20 between them. The last string is the
    // RateMe method to call, so renaming that method means changing it here too.
    const Answer answers[] = {
        {"Rate", -20, "hud/button_green", GameRowId::review_prompt_yes, "Rate"},
        {"Later", -130, "hud/button_blue", GameRowId::review_prompt_later, "RemindLater"},
        {"No", -240, "hud/button_grey", GameRowId::review_prompt_no, "DontRate"},
    };
    for (const Answer& a : answers) {
        engine::Button& button = MakeButton(a.name, *panel, {420, 90}, {0, a.y}, a.sprite);
        MakeRowLabel("Label", button.transform(), {390, 72}, {0, 0}, 34, a.row);
        button.AddMethodListener(rate, a.method);
    }
    // This is the popup's root object, not the canvas around it.
    return popup.gameObject();
}

}  // namespace game::scenes
