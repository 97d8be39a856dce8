/*
 * Picks points on a room's floor box and brings stray ones back onto it. The random picks first
 * shrink the box by the size of the thing placed, while ClampInsideRoom uses the full box. No
 * state is kept between calls.
 */
#include "world/room_position_utils.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/random.hpp"

namespace {
// A thing larger than the floor keeps to the floor's centre line instead of an inverted box.
engine::Bounds Shrunk(const engine::Bounds& box, engine::Vector3 by) {
    // The centre stays put, so each side gives up half: a width of 10 less 4 leaves 6. A thing 12
    // wide would leave -2, which becomes 0.
    const engine::Vector3 s = box.size - by;
    return engine::Bounds(box.center,
                          {std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)});
}

// Down, up, left, right, then the four diagonals (not normalised).
constexpr std::array<engine::Vector3, 8> kDirections{{
    {0, -1, 0},
    {0, 1, 0},
    {-1, 0, 0},
    {1, 0, 0},
    {-1, 1, 0},
    {1, 1, 0},
    {-1, -1, 0},
    {1, -1, 0},
}};
}  // namespace

engine::Vector3 RoomPositionUtils::PickRandomPositionInsideRoom(const engine::Bounds& roomBounds,
                                                                engine::Vector3 spriteOffset) {
    const engine::Bounds box = Shrunk(roomBounds, spriteOffset);
    const float x = engine::Random::Range(box.min().x, box.max().x);
    const float y = engine::Random::Range(box.min().y, box.max().y);
    return {x, y, y};
}

engine::Vector3 RoomPositionUtils::PickCenterPositionInsideRoom(const engine::Bounds& roomBounds,
                                                                engine::Vector3 /*spriteOffset*/) {
    return {roomBounds.center.x, roomBounds.center.y, roomBounds.center.y};
}

engine::Vector3 RoomPositionUtils::PickPositionToMoveInsideRoom(const engine::Bounds& roomBounds,
                                                                engine::Vector3 originalPos,
                                                                engine::Vector3 spriteOffset) {
    // The upper end, 8, must be left out of the draw, since the last direction is at index 7.
    const engine::Vector3 direction = kDirections[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(kDirections.size())))];
    const float distance = engine::Random::Range(0.5f, 1.0f);
    // A diagonal step is longer than the distance drawn: 1 moves about 1.41.
    const engine::Vector3 target = originalPos + direction * distance;
    // The floor is flat: only x and y are kept inside, and the depth follows y.
    const engine::Bounds box = Shrunk(roomBounds, spriteOffset);
    // std::clamp needs its lower bound not to exceed the upper one, which Shrunk ensures by never
    // returning a negative size.
    const float x = std::clamp(target.x, box.min().x, box.max().x);
    const float y = std::clamp(target.y, box.min().y, box.max().y);
    return {x, y, y};
}

engine::Vector3 RoomPositionUtils::ClampInsideRoom(const engine::Bounds& roomBounds,
                                                   engine::Vector3 p) {
    const engine::Vector3 lo = roomBounds.min(), hi = roomBounds.max();
    auto inside = [](float v, float a, float b) { return v >= a && v <= b; };
    // A NaN fails both comparisons and so counts as outside. A point with good x and y but a
    // non-finite depth is rebuilt below, keeping its x and y.
    if (inside(p.x, lo.x, hi.x) && inside(p.y, lo.y, hi.y) && std::isfinite(p.z)) return p;
    auto clamp = [](float v, float a, float b, float centre) {
        // std::clamp would hand a NaN straight back, so it is replaced first. An infinite value
        // goes to the nearer edge.
        return std::isnan(v) ? centre : std::clamp(v, a, b);
    };
    const float x = clamp(p.x, lo.x, hi.x, roomBounds.center.x);
    const float y = clamp(p.y, lo.y, hi.y, roomBounds.center.y);
    return {x, y, y};
}
