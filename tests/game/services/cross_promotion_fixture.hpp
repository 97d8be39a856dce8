/*
 * Runs a scripted local web service next to a simulated world, so that promotion code can
 * download, store and open links under a test's control. A test stores a list in the preferences,
 * sets the service's routes, lets the component run, and compares the recorded events, links and
 * requests. The set-up replaces the default HTTP limits and the analytics sink, which are shared
 * state, and the tear-down puts the limits back and removes the sink. A derived class that
 * overrides the set-up must therefore call this one first.
 */
#pragma once
// A world with a data folder, the local stand-in web service as the maker's service, short
// time-outs, a recording link opener and captured analytics events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prefs.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/testing/test_world.hpp"
#include "services/analytics_manager.hpp"
#include "services/maker_service.hpp"
#include "support/stand_in_service.hpp"

class ServiceFixture : public ::testing::Test {
protected:
    static engine::TestWorld::Options WorldOptions() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(service.running());
        // Saved before the short limits replace them, so that the tear-down can restore them.
        saved_ = engine::HttpLimits::Defaults();
        engine::HttpLimits quick;
        quick.connectTimeoutMs = 1000;
        // With 1.5 s in total, a reply delayed by 3000 ms times out, while one delayed by 200 ms
        // still arrives.
        quick.totalTimeoutMs = 1500;
        engine::HttpLimits::SetDefaults(quick);
        tw.clock().SetFixedOffsetSeconds(0);
        // The test world records links instead of opening them.
        links = dynamic_cast<engine::RecordingLinkOpener*>(&engine::LinkOpener::Current());
        ASSERT_NE(links, nullptr);
        AnalyticsManager::SetSink(
            [this](const std::string& name, const AnalyticsManager::Parameters& p) {
                // An event is recorded as its name, followed by a colon and the game when it has
                // one: "Cross Promo Click:A", but plain "Banners Promo Show".
                events.push_back(name + (p.count("Game Name") ? ":" + p.at("Game Name") : ""));
            });
        UseService(true);
    }
    void TearDown() override {
        engine::HttpLimits::SetDefaults(saved_);
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        AnalyticsManager::SetSink(nullptr);
    }

    // Writes to the current world's preferences, so a test that makes another world has to set the
    // address again there.
    void UseService(bool on) {
        if (on) {
            engine::Prefs::SetString(Tarnwick::MakerService::kSettingKey, service.base());
        } else {
            engine::Prefs::DeleteKey(Tarnwick::MakerService::kSettingKey);
        }
    }

    // A game record; pictures point at the service's /img/<name>-<kind>.png.
    nlohmann::json Game(const std::string& name, int crossPromotion = 1) const {
        return {{"name", name},
                {"cross_promotion", crossPromotion},
                {"storeIcon", service.url("/img/" + name + "-icon.png")},
                {"socialImage", service.url("/img/" + name + "-social.png")},
                {"crossPromo", service.url("/img/" + name + "-banner.png")},
                {"intersitial", service.url("/img/" + name + "-inter.png")},
                {"androidLink", "https://example.org/android/" + name},
                {"iOSLink", "https://example.org/ios/" + name}};
    }
    // A route that describes a picture by size and colour; the service answers with the image.
    static nlohmann::json Png(int w, int h) {
        return {{"png", {{"width", w}, {"height", h}, {"rgb", {200, 40, 40}}}}};
    }
    // Every picture of these games, served.
    nlohmann::json Pictures(const std::vector<std::string>& names) const {
        // Four pictures per name. A game left out of the names has no route, which is how the
        // tests make its download fail.
        nlohmann::json routes = nlohmann::json::object();
        for (const auto& n : names)
            for (const char* kind : {"icon", "social", "banner", "inter"})
                routes["/img/" + n + "-" + kind + ".png"] = Png(8, 4);
        return routes;
    }
    static std::string ListText(const std::vector<nlohmann::json>& games) {
        return nlohmann::json{{"games", games}}.dump();
    }
    // A list stored as a download of `minutesAgo` minutes ago would have left it.
    void StoreList(const std::string& text, double minutesAgo) {
        engine::Prefs::SetString("BRASK_CROSS_PROMOTION_JSON_STRING", text);
        const engine::DateTime when =
            engine::DateTime::Now() - engine::TimeSpan::FromMinutes(minutesAgo);
        // The text holds no seconds. With the clock on a whole minute and an age in whole minutes
        // the age is exact; otherwise the list looks up to a minute older.
        engine::Prefs::SetString("BRASK_CROSS_PROMOTION_LAST_UPDATED",
                                 when.ToString("yyyy-MM-dd HH:mm"));
    }
    int RequestsTo(const std::string& path) const {
        int n = 0;
        // The comparison adds 1 for a request to this path and 0 for another.
        for (const auto& r : service.Requests()) n += r["path"] == path;
        return n;
    }

    // Declared before the world, so it is destroyed after it and outlives whatever the world still
    // has running.
    test::StandInService service;
    engine::TestWorld tw{WorldOptions()};
    engine::RecordingLinkOpener* links = nullptr;
    std::vector<std::string> events;

private:
    engine::HttpLimits saved_;
};
