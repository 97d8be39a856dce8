/*
 * Fetches a picture over HTTP and turns the reply into a texture with its bytes, or into an error
 * text. Download waits for the request, then leaves the reply to Decode.
 */
#include "services/web_picture.hpp"

#include <span>

#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"

namespace Tarnwick::CrossPromotion {

WebPicture WebPicture::Decode(const std::string& bytes, const std::string& name) {
    WebPicture p;
    std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size());
    p.texture = engine::Texture::DecodePNG(view, name, &p.error);
    if (p.texture) p.png = bytes;
    return p;
}

// `out` is written after the wait, so it must outlive the task. The address is taken by value so
// that the suspended task owns it.
engine::Task WebPicture::Download(std::string url, WebPicture* out) {
    std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(url);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    if (request->failed()) {
        out->texture.reset();
        out->error = request->error();
    } else {
        *out = Decode(request->text(), url);
    }
    if (!out->texture) engine::Log::Warning("Picture " + url + " not shown: " + out->error);
}

}  // namespace Tarnwick::CrossPromotion
