#pragma once

namespace Misc {

// How a view follows the window's shape: by the width, the height, half of each, or by the
// height until the window is more than twice as tall as wide, then by the width.
enum class ScaleType { Width = 0, Height = 1, Middle = 2, AspectRatioDepending = 3 };

}  // namespace Misc
