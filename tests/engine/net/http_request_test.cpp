#include "engine/net/http_request.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/testing/test_world.hpp"
#include "support/stand_in_service.hpp"

namespace {

using engine::HttpLimits;
using engine::HttpRequest;

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.running());
        HttpLimits quick;
        quick.connectTimeoutMs = 1000;
        // The /slow route waits 3000 ms, twice this limit, and /big sends 5000 bytes against the
        // 1000 allowed, so both rows must fail on their limit.
        quick.totalTimeoutMs = 1500;
        quick.maxBytes = 1000;
        // Read before SetDefaults, or TearDown would put back the short limits.
        saved = HttpLimits::Defaults();
        HttpLimits::SetDefaults(quick);
    }
    void TearDown() override { HttpLimits::SetDefaults(saved); }

    std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
        auto r = HttpRequest::Get(url);
        // A request that does not finish fails the test here but is still returned, so the
        // caller's checks run as well.
        EXPECT_TRUE(test::StepUntilDone(w, r));
        return r;
    }

    test::StandInService service;
    engine::TestWorld w;
    HttpLimits saved;
};

TEST_F(HttpRequestTest, RepliesStatusesTimeOutsAndSizes) {
    service.SetRoutes(
        {{"/ok", {{"body", "hello"}}},
         {"/missing", {{"status", 404}, {"body", "gone"}}},
         {"/broken", {{"status", 500}, {"body", "oops"}}},
         {"/slow", {{"body", "late"}, {"delay_ms", 3000}}},
         {"/big", {{"body", std::string(5000, 'x')}}},
         {"/to-file", {{"status", 302}, {"headers", {{"Location", "file:///etc/passwd"}}}}},
         {"/to-ok", {{"status", 302}, {"headers", {{"Location", "/ok"}}}}}});
    struct Case {
        std::string path;
        std::string error;  // a part of the error text; empty: success
        std::string body;
        long status;
    };
    // "imed out" and "rotocol" leave out the first letter so that either capital or small matches.
    // A failed request keeps the status it had already received, 200 for /big and 302 for
    // /to-file, while /slow had none and reports 0.
    const Case cases[] = {
        {"/ok", "", "hello", 200},
        {"/missing", "404", "gone", 404},
        {"/broken", "500", "oops", 500},
        {"/slow", "imed out", "", 0},
        {"/big", "larger than 1000", "", 200},
        {"/to-file", "rotocol", "", 302},
        {"/to-ok", "", "hello", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(service.url(c.path));
        if (c.error.empty()) {
            EXPECT_EQ(r->error(), "");
            EXPECT_EQ(r->text(), c.body);
        } else {
            EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
            // On a failing row an empty body means "not checked", not "must be empty".
            if (!c.body.empty()) {
                EXPECT_EQ(r->text(), c.body);
            }
        }
        EXPECT_EQ(r->responseCode(), c.status);
    }
}

TEST_F(HttpRequestTest, OnlyWebAddressesAreRequested) {
    const char* refused[] = {
        "",        "file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
        "http://", "https:///path",      "127.0.0.1/api",    "http://a b/"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        auto r = HttpRequest::Get(url);
        EXPECT_FALSE(r->isDone());  // the outcome comes through the world's poll, as any other
        w.Step();
        ASSERT_TRUE(r->isDone());
        EXPECT_TRUE(r->failed());
        EXPECT_EQ(r->responseCode(), 0);
    }
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_TRUE(HttpRequest::IsWebAddress("HTTPS://example.org/x?y=1"));
}

TEST_F(HttpRequestTest, FormFieldsAreEncoded) {
    service.SetRoutes({{"/form", {{"body", "{}"}}}});
    // Holds the characters a form gives a meaning to, and a two-byte UTF-8 letter. Sent raw, the &
    // would end the value at "a" and start a third field, which the size check below would catch.
    const std::string odd = "a&b=c d+e%f\xC3\xA9";
    auto r = HttpRequest::PostForm(service.url("/form"), {{"uuid", "id-1"}, {"reward", odd}});
    ASSERT_TRUE(test::StepUntilDone(w, r));
    EXPECT_EQ(r->error(), "");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["form"]["uuid"], "id-1");
    EXPECT_EQ(requests[0]["form"]["reward"], odd);
    EXPECT_EQ(requests[0]["form"].size(), 2u);
}

// A task waiting on a request goes on in the frame the reply is polled.
class Fetcher : public engine::Behaviour {
public:
    std::string url;
    std::string got;
    void Start() override { StartCoroutine(Run()); }
    engine::Task Run() {
        auto r = HttpRequest::Get(url);
        co_await std::shared_ptr<engine::AsyncOperation>(r);
        // The test waits for this to become non-empty, so a failure writes a word too.
        got = r->failed() ? "error" : r->text();
    }
};

TEST_F(HttpRequestTest, TaskWaitsForTheReply) {
    service.SetRoutes({{"/ok", {{"body", "hello"}, {"delay_ms", 20}}}});
    Fetcher* f = nullptr;
    w.Load([&] {
        // The address is set in the same callback that adds the component, because Start uses it.
        f = &engine::GameObject::Create("F").AddComponent<Fetcher>();
        f->url = service.url("/ok");
    });
    ASSERT_TRUE(test::StepUntil(w, [&] { return !f->got.empty(); }));
    EXPECT_EQ(f->got, "hello");
}

}  // namespace
