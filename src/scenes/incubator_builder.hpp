#pragma once

namespace engine {
class RectTransform;
}

namespace game::scenes {
// The incubator button, bottom centre of the head-up display: countdown fill, button and the
// seconds left (or the full-room word).
void BuildIncubatorTapper(engine::RectTransform& hudRoot);
}  // namespace game::scenes
