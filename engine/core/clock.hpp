#pragma once
// The clock is the platform's, in sys.
#include "engine/sys/clock.hpp"
