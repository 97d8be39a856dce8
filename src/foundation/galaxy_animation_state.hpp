#pragma once

// The galaxy-change animation's parts, moved on by its events.
enum class GalaxyAnimationState : int { Entering = 0, Loop = 1, Exit = 2, Finished = 3 };
