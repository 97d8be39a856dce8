#pragma once

namespace engine {
class GameObject;
}

// The floor objects that turn into monkeys when pressed: the incubator's baby container and the
// store's bought box, and the final room's golden container. Each builder fills a fresh root
// object.
void BuildBabyContainerPrefab(engine::GameObject& root);
void BuildMonkeyBoxPrefab(engine::GameObject& root);
void BuildTrophyContainerPrefab(engine::GameObject& root);
// Registers "BabyMonkeyContainer", "MonkeyBox" and "TrophyMonkeyContainer".
void RegisterContainerPrefabs();
