#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// The seven-day check-in's window, as far as other features ask about it: whether it shows.
// Only that query exists so far; without a window nothing is showing.
class DailyRewardGemUI : public engine::Behaviour {
public:
    static inline engine::Ref<DailyRewardGemUI> instance;
    engine::Ref<engine::GameObject> window;

    static bool IsWindowActive() {
        const DailyRewardGemUI* ui = instance.get();
        const engine::GameObject* w = ui ? ui->window.get() : nullptr;
        return w && w->activeInHierarchy();
    }

    void Awake() override { instance = this; }
};
