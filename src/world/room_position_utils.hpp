#pragma once
#include "engine/core/math.hpp"

// Where to put or move things inside a room's floor box. The depth coordinate of every answer
// equals its y, so lower things draw in front.
struct RoomPositionUtils {
    // A random point of the box shrunk by `spriteOffset` (the size of the thing placed), ends
    // included.
    static engine::Vector3 PickRandomPositionInsideRoom(const engine::Bounds& roomBounds,
                                                        engine::Vector3 spriteOffset);
    static engine::Vector3 PickCenterPositionInsideRoom(const engine::Bounds& roomBounds,
                                                        engine::Vector3 spriteOffset);
    // A short step (0.5 to 1) in one of eight directions from `originalPos`, kept inside the
    // shrunk box (the closest point of it when the step leaves it).
    static engine::Vector3 PickPositionToMoveInsideRoom(const engine::Bounds& roomBounds,
                                                        engine::Vector3 originalPos,
                                                        engine::Vector3 spriteOffset);
    // A loaded position kept on the floor: unchanged when it lies on it, else the closest point
    // of it (the centre for a coordinate that is not a number), with its depth equal to y.
    static engine::Vector3 ClampInsideRoom(const engine::Bounds& roomBounds, engine::Vector3 p);
};
