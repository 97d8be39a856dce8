#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// A component whose opacity animation clips may drive: images and texts (their colour's alpha),
// canvas groups (their alpha) and sprite renderers (their colour's alpha). The animator finds
// the first one on the animated object when it binds.
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    virtual float animatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;

protected:
    // What a setter stores: the value within [0, 1], or `current` for one that is not a number.
    static float Opacity(float alpha, float current) {
        return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : current;
    }
};

}  // namespace engine
