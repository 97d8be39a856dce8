#pragma once
// Puts one power-up into the state a test needs: its effect under the control (made on first
// use, with a one-level item of that name) and, when a galaxy has loaded, its saved entry.
#include <memory>
#include <string>
#include <string_view>

#include "economy/modifier_effect.hpp"
#include "economy/modifiers_control.hpp"
#include "engine/core/game_object.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"

struct PowerUpState {
    int level = 0;
    int duration = 0;      // the entry's duration at its level
    float stored = 0;      // the entry's saved time left
    float running = 0;     // the effect's time left
    float spawnRatio = 0;  // the entry's spawn interval
};

inline int PowerUpIdOf(std::string_view name) {
    if (name == ModifiersControl::TheSafeName) return 1;
    if (name == ModifiersControl::HappyMonkeyName) return 2;
    if (name == ModifiersControl::MiracleOfLifeName) return 3;
    return 4;
}

inline ModifierEffect& EffectOf(ModifiersControl& control, std::string_view name) {
    if (ModifierEffect* e = control.Find(name)) return *e;
    auto item = std::make_shared<PowerUpItemSO>();
    item->powerUpId = PowerUpIdOf(name);
    item->itemName = std::string(name);
    item->itemDurations = {60};
    auto& effect = engine::GameObject::Create(std::string(name)).AddComponent<ModifierEffect>();
    effect.referencedPowerUp = item;
    control.modifiersList.emplace_back(&effect);
    return effect;
}

// The galaxy's entry of the power-up, created when missing; null before a galaxy has loaded.
inline Save::PowerUpItem* EntryOf(std::string_view name) {
    if (!GameDataManager::HasInstance() || !GameDataManager::Instance().LoadedPathData)
        return nullptr;
    ShopData& shop = GameDataManager::Instance().PathData()->ShopData();
    const int id = PowerUpIdOf(name);
    if (!shop.GetPowerUpItemById(id)) {
        auto entry = std::make_shared<Save::PowerUpItem>();
        entry->id = id;
        shop.PowerUpItems.push_back(entry);
    }
    return shop.GetPowerUpItemById(id);
}

inline ModifierEffect& SetPowerUp(ModifiersControl& control, std::string_view name,
                                  PowerUpState s) {
    ModifierEffect& effect = EffectOf(control, name);
    effect.timeRemaining = s.running;
    effect.isItemActive = s.running > 0;
    if (Save::PowerUpItem* entry = EntryOf(name)) {
        entry->currentLevel = s.level;
        entry->currentDuration = s.duration;
        entry->currentRemainingTime = s.stored;
        entry->currentSpawnRatio = s.spawnRatio;
    }
    return effect;
}
