#pragma once

namespace engine {
class GameObject;
}

// The floor objects that turn into monkeys when pressed: the incubator's baby container and the
// store's bought box. Each builder fills a fresh root object.
void BuildBabyContainerPrefab(engine::GameObject& root);
void BuildMonkeyBoxPrefab(engine::GameObject& root);
// Registers "BabyMonkeyContainer" and "MonkeyBox".
void RegisterContainerPrefabs();
