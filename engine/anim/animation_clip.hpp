#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a curve of a clip animates on its object (positions, scales and rotation are local).
enum class AnimatedProperty : std::uint8_t {
    Position,  // x, y (and z when keys have three numbers)
    PositionX,
    PositionY,
    Scale,  // x, y (and z)
    ScaleX,
    ScaleY,
    Rotation,  // degrees about the view axis
    Alpha,     // through IAnimatedAlpha
    Active,    // the object's own active flag
    Sprite,    // through IAnimatedSprite, by name
};

enum class KeyInterpolation : std::uint8_t {
    Linear,
    Step,    // holds each key until the next
    Smooth,  // eases in and out between keys
};

// One animated property: keys at times (seconds, ascending) with `components` numbers each,
// or sprite names.
struct AnimationCurve {
    int binding = 0;  // the controller's (path, property) pair it writes
    AnimatedProperty property = AnimatedProperty::Position;
    int components = 1;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;
    std::vector<float> values;         // times.size() * components
    std::vector<std::string> sprites;  // Sprite only

    // The key in force at time t: the last at or before t (the first before it).
    std::size_t KeyAt(float t) const;
    // The numbers at time t into out[0..components).
    void Sample(float t, float* out) const;
};

// A call by name at a time of the clip, with no argument, a whole number, a number or a text.
struct AnimationEvent {
    enum class Arg : std::uint8_t { None, Int, Float, String };
    float time = 0;
    std::string function;
    std::uint64_t hash = 0;
    Arg arg = Arg::None;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Keyframed properties and events over a length of time, looping or not.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time
    std::vector<int> bindings;           // the bindings its curves write, ascending
};

}  // namespace engine
