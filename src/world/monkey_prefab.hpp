#pragma once

namespace engine {
class GameObject;
}

// The pooled monkey: sprite, body and merge areas, drag and tap gestures, depth sorting and the
// coin-per-second label above its head.
void BuildMonkeyPrefab(engine::GameObject& root);
// The pooled trophy monkey of the final room: sprite, wobble, depth sorting and its rate label.
void BuildTrophyMonkeyPrefab(engine::GameObject& root);
// Registers the builders as prefabs "Monkey" and "TrophyMonkey".
void RegisterMonkeyPrefab();
