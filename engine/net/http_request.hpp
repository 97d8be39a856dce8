#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/async_operation.hpp"

namespace engine {

// Bounds of one web request. Only http and https are spoken (redirects included); https
// peers are always verified against the system's certificate store.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBytes = 4u * 1024u * 1024u;
    int maxRedirects = 3;

    // What new requests use when they name no limits; tests shorten the time-outs.
    static HttpLimits Defaults();
    static void SetDefaults(const HttpLimits& limits);
};

// A web request as an async operation: sent at once, advanced without blocking when the world
// polls its operations once a frame, done when the reply has arrived or the request failed.
// A failure (no address, no connection, time-out, too large, an error status) leaves `error`
// set; a success leaves it empty.
class HttpRequest : public AsyncOperation {
public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(std::string url,
                                            HttpLimits limits = HttpLimits::Defaults());
    // A form POST (application/x-www-form-urlencoded); names and values are encoded here.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const FormFields& fields,
                                                 HttpLimits limits = HttpLimits::Defaults());

    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    // The reply body (also for an error status), as received.
    const std::string& text() const { return body_; }
    std::vector<std::uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
    // The HTTP status, 0 when no reply came.
    long responseCode() const { return status_; }
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    bool Poll() override;

    // Whether the text is an http or https address with a host (the only ones requested).
    static bool IsWebAddress(std::string_view url);

    struct Impl;

private:
    HttpRequest(std::string url, HttpLimits limits);
    void Start(const std::string* postBody);
    void Finish(std::string error);

    std::string url_;
    HttpLimits limits_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool finished_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
