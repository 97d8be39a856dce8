/*
 * Polls the modifiers every frame and mirrors their state on the frame object and its countdown;
 * with no ModifiersControl the frame is hidden.
 */
#include "ui/happy_monkey_frame.hpp"

#include <cstdio>

#include "economy/modifiers_control.hpp"
#include "engine/sys/time_span.hpp"

std::string HappyMonkeyFrame::FormatRemainingTime(int seconds) {
    const engine::TimeSpan t = engine::TimeSpan::FromSeconds(seconds);
    char buf[16];
    // For example, 3725 seconds gives "01:02:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return buf;
}

void HappyMonkeyFrame::Update() {
    const ModifiersControl* modifiers = ModifiersControl::instance.get();
    const bool active = modifiers && modifiers->IsHappyMonkeyActive();
    if (engine::GameObject* frame = frameToActivate.get(); frame && frame->activeSelf() != active)
        frame->SetActive(active);
    // active is true only when modifiers is not null, so the call below needs no check of its own.
    if (active && remainingTimeText)
        remainingTimeText->SetText(FormatRemainingTime(modifiers->GetHappyMonkeyRemainingTime()));
}
