#pragma once
// File access is the platform's, in sys.
#include "engine/sys/file_io.hpp"
