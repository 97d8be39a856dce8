#pragma once

namespace engine {

// A component whose opacity animation clips may drive (images, texts, canvas groups, sprite
// renderers implement it). The animator finds it on the animated object when it binds.
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    virtual float animatedAlpha() const = 0;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
