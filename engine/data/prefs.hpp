#pragma once
// The settings store belongs to the world, in core.
#include "engine/core/prefs.hpp"
