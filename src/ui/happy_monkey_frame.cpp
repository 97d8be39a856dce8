#include "ui/happy_monkey_frame.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <cstdio>

#include "economy/modifiers_control.hpp"
#include "engine/sys/time_span.hpp"

namespace {
// The running effect's time left in whole seconds; 0 without the effect.
int HappyMonkeyRemainingTime(const ModifiersControl& modifiers) {
    if (!modifiers.happyMonkey.exists) return 0;
    return engine::Mathf::SaturatingToInt(modifiers.happyMonkey.timeRemaining);
}
}  // namespace

std::string HappyMonkeyFrame::FormatRemainingTime(int seconds) {
    const engine::TimeSpan t = engine::TimeSpan::FromSeconds(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return buf;
}

void HappyMonkeyFrame::Update() {
    const ModifiersControl* modifiers = ModifiersControl::instance.get();
    const bool active = modifiers && modifiers->IsHappyMonkeyActive();
    if (engine::GameObject* frame = frameToActivate.get(); frame && frame->activeSelf() != active)
        frame->SetActive(active);
    if (active && remainingTimeText)
        remainingTimeText->SetText(FormatRemainingTime(HappyMonkeyRemainingTime(*modifiers)));
}
