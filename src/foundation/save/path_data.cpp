/*
 * Constructs a galaxy's progress with its exit time already set.
 */
#include "foundation/save/path_data.hpp"

PathData::PathData() : ExitPathTime(engine::DateTime::Now()) {}
