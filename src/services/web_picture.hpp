#pragma once
#include <memory>
#include <string>

#include "engine/core/task.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace Tarnwick::CrossPromotion {

// A picture of the web service: downloaded and decoded as PNG. A failed download or a reply
// that does not decode leaves no picture (a widget keeps what it showed).
struct WebPicture {
    std::shared_ptr<engine::Texture> texture;
    std::string png;    // the bytes as received, when they decoded
    std::string error;  // why there is no picture

    explicit operator bool() const { return texture != nullptr; }
    // A sprite of the whole picture, pivot at the centre.
    engine::Sprite sprite() const { return engine::Sprite::FromTexture(texture); }

    // A nested task: `co_await WebPicture::Download(url, &picture);`.
    static engine::Task Download(std::string url, WebPicture* out);
    static WebPicture Decode(const std::string& bytes, const std::string& name);
};

}  // namespace Tarnwick::CrossPromotion
