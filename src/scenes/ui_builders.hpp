#pragma once
#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game::scenes {

// A screen-space canvas scaled from the game's 720x1280 portrait reference.
engine::GameObject& MakeScreenCanvas(const std::string& name, int sortingOrder,
                                     engine::Transform* parent = nullptr);

// An image filling its parent, or centred with a size.
engine::Image& MakeStretchedImage(const std::string& name, engine::Transform& parent,
                                  engine::Color color, const std::string& sprite = {});
engine::Image& MakeImage(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& sprite = {});

engine::RectTransform& Rect(engine::GameObject& go);

}  // namespace game::scenes
