// Compiled by the layer tests with the include directories of the presentation layer alone.
#ifdef PV_PROBE_UPWARDS
#include "engine/ui/canvas.hpp"  // the interface layer is above: not found
#else
#include "engine/render/camera.hpp"
#endif
