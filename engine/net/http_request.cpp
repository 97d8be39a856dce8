/*
 * Runs one web request on libcurl's multi interface without blocking. Get or PostForm creates the
 * request, and Start registers it with the current world, sets up the handles and makes the first
 * Poll. Later Polls move the transfer on, with Impl::Write collecting the reply in body_, until
 * Finish records the outcome. finished_ is set once and makes every later Poll return true at
 * once.
 */
#include "engine/net/http_request.hpp"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/world.hpp"
#include "engine/sys/web_address.hpp"

namespace engine {

namespace {

// Each request copies its limits when it is created, so SetDefaults affects later requests only.
HttpLimits& DefaultLimits() {
    static HttpLimits limits;
    return limits;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpLimits HttpLimits::Defaults() {
    return DefaultLimits();
}

void HttpLimits::SetDefaults(const HttpLimits& limits) {
    DefaultLimits() = limits;
}

// Owns both curl handles and the memory curl points into during the transfer: postBody,
// errorBuffer and this object itself. The raw owner pointer holds because the request owns its
// Impl and cannot be copied.
struct HttpRequest::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    HttpRequest* owner = nullptr;

    // The easy handle must leave the multi handle before either is freed. After Finish has run,
    // easy is null and only multi remains.
    ~Impl() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        const std::size_t n = size * count;
        std::string& body = self->owner->body_;
        // Checked before appending, so body_ never passes maxBytes. With a limit of 1000, 900
        // bytes held and 200 arriving, the whole chunk is refused and 900 stay.
        if (body.size() + n > self->owner->limits_.maxBytes) {
            self->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        body.append(data, n);
        return n;
    }
};

bool HttpRequest::IsWebAddress(std::string_view url) {
    return engine::IsWebAddress(url);
}

HttpRequest::HttpRequest(std::string url, HttpLimits limits)
    : url_(std::move(url)), limits_(limits), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpLimits limits) {
    // The constructor is private, so make_shared cannot reach it. A shared_ptr must own the object
    // before Start calls shared_from_this().
    std::shared_ptr<HttpRequest> r(new HttpRequest(std::move(url), limits));
    r->Start(nullptr);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const FormFields& fields,
                                                   HttpLimits limits) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(std::move(url), limits));
    // The escaping below already uses curl, before Start makes its own call.
    GlobalInit();
    std::string body;
    // The fields a = "1" and b = "x y" become a=1&b=x%20y. Escaping keeps an & or = inside a value
    // from reading as a separator.
    for (const auto& [name, value] : fields) {
        char* n = curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += n ? n : "";
        body += '=';
        body += v ? v : "";
        curl_free(n);
        curl_free(v);
    }
    r->Start(&body);
    return r;
}

void HttpRequest::Start(const std::string* postBody) {
    // Registered even when it fails at once, so that waiting tasks and listeners hear of it in
    // the next poll like any other outcome.
    if (World::HasCurrent()) World::Current().AddOperation(shared_from_this());
    // Without a current world nothing polls the request, so the caller must do it.
    if (!IsWebAddress(url_)) {
        Finish(url_.empty() ? "no address" : "not an http or https address");
        return;
    }
    GlobalInit();
    Impl& m = *impl_;
    m.easy = curl_easy_init();
    m.multi = curl_multi_init();
    if (!m.easy || !m.multi) {
        Finish("the HTTP client could not start");
        return;
    }
    CURL* e = m.easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 302 is returned as the reply itself and, being below 400, counts as a
    // success.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, limits_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    // The loopback never goes through a proxy of the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Plumvale");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &m);
    if (postBody) {
        // curl keeps only a pointer to the form data, and the caller's string is gone once
        // PostForm returns, so the copy must live as long as the transfer.
        m.postBody = *postBody;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, m.postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(m.postBody.size()));
    }
    if (curl_multi_add_handle(m.multi, e) != CURLM_OK) {
        Finish("the HTTP client could not start");
        return;
    }
    Poll();
}

// Also called before the handles exist, hence the check. Clearing easy keeps ~Impl from freeing it
// twice.
void HttpRequest::Finish(std::string error) {
    error_ = std::move(error);
    finished_ = true;
    if (impl_->multi && impl_->easy) {
        curl_multi_remove_handle(impl_->multi, impl_->easy);
        curl_easy_cleanup(impl_->easy);
        impl_->easy = nullptr;
    }
}

bool HttpRequest::Poll() {
    if (finished_) return true;
    Impl& m = *impl_;
    int running = 0;
    if (curl_multi_perform(m.multi, &running) != CURLM_OK) {
        Finish("the HTTP client failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Finish removes the easy handle, which invalidates msg, so the result and the status are
        // read first.
        const CURLcode code = msg->data.result;
        curl_easy_getinfo(m.easy, CURLINFO_RESPONSE_CODE, &status_);
        // Tested first because a refused chunk reaches curl as a plain write error, which would
        // hide the real reason.
        if (m.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            Finish("reply larger than " + std::to_string(limits_.maxBytes) + " bytes");
        } else if (code != CURLE_OK) {
            Finish(m.errorBuffer[0] ? std::string(m.errorBuffer) : curl_easy_strerror(code));
        } else if (status_ >= 400) {
            Finish("HTTP status " + std::to_string(status_));
        } else {
            Finish({});
        }
        return true;
    }
    return false;
}

}  // namespace engine
