/*
 * Copies the stored game's name into a text widget when Refresh is called.
 */
#include "services/brask_cross_game_name.hpp"

#include "engine/core/game_object.hpp"
void BraskCrossGameName::Awake() {
    if (!_text) _text = GetComponent<engine::Text>();
}

void BraskCrossGameName::Refresh() {
    if (!_game) return;
    if (engine::Text* t = _text.get()) t->SetText(_game->name);
}
