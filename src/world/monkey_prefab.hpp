#pragma once

namespace engine {
class GameObject;
}

// The pooled monkey: sprite, body and merge areas, drag and tap gestures, depth sorting and the
// coin-per-second label above its head.
void BuildMonkeyPrefab(engine::GameObject& root);
// Registers the builder as prefab "Monkey".
void RegisterMonkeyPrefab();
