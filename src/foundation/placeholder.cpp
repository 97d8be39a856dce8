// Defines one global integer that starts at zero, nothing more.
int pv_game_placeholder = 0;
