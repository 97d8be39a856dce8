#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/art_document.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/testing/test_world.hpp"

namespace {

using engine::SpriteLibrary;

bool SamePixels(const engine::Sprite& a, const engine::Sprite& b) {
    const engine::Texture* x = a.texture();
    const engine::Texture* y = b.texture();
    if (!x || !y || x->width() != y->width() || x->height() != y->height()) return false;
    for (int r = 0; r < x->height(); ++r)
        if (!std::equal(x->Row(r), x->Row(r) + x->width(), y->Row(r))) return false;
    return true;
}

engine::Sprite PaintedAtOnce(const std::string& name) {
    std::string error;
    return engine::ArtDocument::LoadFile(SpriteLibrary::root() + "/" + name + ".json", error);
}

// Loads art on demand in its Update, as a scene showing a new picture does.
class LoadsInUpdate : public engine::Behaviour {
public:
    std::string art;
    void Update() override {
        if (!art.empty()) SpriteLibrary::Load(art);
        art.clear();
    }
};

// Queued backdrops are painted a slice per spare frame, in the order asked, into the same
// pixels as painting them at once; a frame that painted art on demand paints nothing ahead.
TEST(PaintAhead, SpareFramesPaintTheQueueInOrderIntoTheSamePixels) {
    engine::TestWorld tw;
    LoadsInUpdate* loader = nullptr;
    tw.Load([&] { loader = &engine::GameObject::Create("Loader").AddComponent<LoadsInUpdate>(); });
    const std::vector<std::string> order = {"room_01_2_bg", "hud/coin", "room_01_1_bg"};
    for (const std::string& name : order) SpriteLibrary::PaintAhead(name);
    SpriteLibrary::PaintAhead("room_01_2_bg");  // queued once
    EXPECT_EQ(SpriteLibrary::paintAheadQueued(), 3u);

    loader->art = "hud/coin_panel";
    tw.Step();
    EXPECT_EQ(SpriteLibrary::paintAheadQueued(), 3u) << "an on-demand frame is no spare frame";

    std::vector<std::string> painted;
    int frames = 0;
    while (SpriteLibrary::paintAheadQueued() > 0 && frames < 100) {
        tw.Step();
        ++frames;
        for (const std::string& name : order)
            if (SpriteLibrary::IsLoaded(name) &&
                std::find(painted.begin(), painted.end(), name) == painted.end())
                painted.push_back(name);
    }
    EXPECT_EQ(painted, order);
    EXPECT_GE(frames, 6) << "a backdrop takes several slices";
    for (const char* name : {"room_01_2_bg", "room_01_1_bg"}) {
        const engine::Sprite ahead = SpriteLibrary::Load(name);
        EXPECT_EQ(ahead.name(), name);
        EXPECT_TRUE(SamePixels(ahead, PaintedAtOnce(name))) << name;
    }
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

// Art asked for before its turn is painted in full at once, never shown half painted; a name
// queued that has no art gives the placeholder and one log line when it is asked for.
TEST(PaintAhead, ArtNeededBeforeItsTurnIsFinishedAtOnce) {
    engine::TestWorld tw;
    tw.Load([] {});
    SpriteLibrary::SetPaintOnSpareFrames(false);
    SpriteLibrary::PaintAhead("room_01_3_bg");
    SpriteLibrary::PaintAhead("final_room_bg_2");
    SpriteLibrary::PaintAhead("no_such_backdrop");
    EXPECT_TRUE(SpriteLibrary::PaintAheadSlice());
    tw.Step(3);
    EXPECT_FALSE(SpriteLibrary::IsLoaded("room_01_3_bg")) << "half painted";
    for (const char* name : {"room_01_3_bg", "final_room_bg_2"}) {
        const engine::Sprite now = SpriteLibrary::Load(name);
        EXPECT_TRUE(SamePixels(now, PaintedAtOnce(name))) << name;
    }
    EXPECT_EQ(SpriteLibrary::paintAheadQueued(), 1u);
    EXPECT_FALSE(SpriteLibrary::PaintAheadSlice());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0) << "nobody asked for it yet";
    EXPECT_FALSE(SpriteLibrary::Exists("no_such_backdrop"));
    SpriteLibrary::Load("no_such_backdrop");
    SpriteLibrary::Load("no_such_backdrop");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
}

// A slice holds at least one shape and stops before the budget would be passed; a document
// that is wrong fails in the slice that reaches the fault, with the shape named.
TEST(PaintAhead, SlicesKeepToTheBudgetAndReportAFaultyShape) {
    engine::TestWorld tw;
    nlohmann::json doc = {{"width", 64}, {"height", 64}, {"shapes", nlohmann::json::array()}};
    for (int i = 0; i < 4; ++i)
        doc["shapes"].push_back({{"shape", "rect"}, {"rect", {0, 0, 60, 60}}, {"fill", "#FF0000"}});
    const double one = engine::ArtPainting::ShapeCost(doc["shapes"][0]);
    engine::ArtPainting painting(doc, "squares");
    EXPECT_FALSE(painting.Step(1));          // one shape however small the budget
    EXPECT_FALSE(painting.Step(one * 2.5));  // two more
    EXPECT_TRUE(painting.Step(one * 2.5));
    std::string error;
    EXPECT_TRUE(SamePixels(painting.Finish(error), engine::ArtDocument::Render(doc, "x", error)));
    EXPECT_EQ(error, "");

    doc["shapes"][2]["rect"] = "wide";
    engine::ArtPainting faulty(doc, "faulty");
    EXPECT_FALSE(faulty.Step(one));
    EXPECT_TRUE(faulty.Step(one * 10));
    EXPECT_FALSE(faulty.Finish(error));
    EXPECT_EQ(error, "art 'faulty': shapes[2].rect: expected [x, y, width, height]");
}

}  // namespace
