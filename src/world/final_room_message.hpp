#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/text.hpp"

// The final room's sign: a thank-you to the player and the galaxy's count of monkeys
// discovered, redrawn whenever it shows, a galaxy loads, the camera changes room or the language
// changes.
class FinalRoomMessage : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FinalRoomMessage, engine::Behaviour)
public:
    static constexpr double kCycleSeconds = 1.5;

    engine::Ref<engine::Text> dadaText;
    engine::Ref<engine::Text> monkeysDiscoveredText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    // Message.
    void LanguageChanged() { Refresh(); }
    void OnFinishLoadingData() { Refresh(); }
    // Cycles the sign through three messages while it shows; nothing starts it.
    engine::Task ChangeMessages();

private:
    engine::Connection languageChanged_;
    engine::Connection roomChanged_;
};
