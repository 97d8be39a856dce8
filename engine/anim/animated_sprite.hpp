#pragma once
#include <string>
#include <string_view>

namespace engine {

// A component whose picture animation clips may swap by name (images and sprite renderers
// implement it, resolving the name as they resolve any sprite). The animator finds it on the
// animated object when it binds; it calls the setter only when the key changes.
class IAnimatedSprite {
public:
    virtual ~IAnimatedSprite() = default;
    virtual std::string animatedSprite() const = 0;
    virtual void SetAnimatedSprite(std::string_view sprite) = 0;
};

}  // namespace engine
