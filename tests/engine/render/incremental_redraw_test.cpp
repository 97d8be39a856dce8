// Drawing only what changed must give, frame by frame, exactly the picture a full redraw gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/text.hpp"
#include "render_test_support.hpp"

namespace {

using namespace engine;

// Handles that let a step change an object after Build has made it. The raw pointers own nothing
// and refer to objects of the loaded world, so a Scene is of use only while the TestWorld it was
// built in lives.
struct Scene {
    Camera* camera = nullptr;
    GameObject* mover = nullptr;
    GameObject* spinner = nullptr;
    GameObject* ghost = nullptr;  // hidden at first
    GameObject* glassA = nullptr;
    GameObject* glassB = nullptr;
    SpriteRenderer* low = nullptr;
    SpriteRenderer* high = nullptr;
    // Shared with the sprite that shows it, so that a step can paint into the very pixels on
    // screen.
    std::shared_ptr<Texture> canvasArt;
    Text* label = nullptr;
    GameObject* masked = nullptr;
    Image* fill = nullptr;
    CanvasGroup* group = nullptr;
};

Sprite Art(std::shared_ptr<Texture> t, float ppu = 32) {
    return Sprite::FromTexture(std::move(t), {0.5f, 0.5f}, ppu);
}

// Each call makes its own texture. The ellipse stops short of the 48 by 40 border, so the corners
// stay clear and what lies beneath shows there.
std::shared_ptr<Texture> Blob(Color c) {
    auto t = Texture::Create(48, 40, "blob");
    Painter p(*t);
    p.FillEllipse({24, 20}, {22, 17}, Paint::Radial({18, 14}, 26, Color{1, 1, 1, 1}, c));
    p.StrokeEllipse({24, 20}, {22, 17}, 2, Color{0.1f, 0.05f, 0, 1});
    return t;
}

GameObject& Put(const char* name, Sprite s, Vector3 pos, int order) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(s));
    r.SetSortingOrder(order);
    return go;
}

GameObject& UI(const char* name, Transform& parent, Vector2 size, Vector2 pos) {
    GameObject& go = CreateUIObject(name, &parent);
    test::Rt(go).SetCentered(size, pos);
    return go;
}

// Uses constants only, so that the full and the incremental run start from the same scene.
void Build(Scene& s) {
    // The script ends at 320 by 240, and each run has to begin at 240 by 320.
    Screen::SetSize(240, 320);
    s.camera = &test::MakeCamera(5, {0.2f, 0.3f, 0.4f, 1});
    Put("ground", test::SolidSprite(240, 40, {0.3f, 0.5f, 0.2f, 1}, 32), {0, -4, 2}, -5);
    s.mover = &Put("mover", Art(Blob({0.8f, 0.4f, 0.1f, 1})), {-2, 1, 0}, 1);
    s.spinner = &Put("spinner", Art(Blob({0.3f, 0.6f, 0.9f, 1})), {2, 2, 0}, 1);
    s.spinner->transform().SetLocalEulerAngles({0, 0, 15});
    s.spinner->transform().SetLocalScale({1.3f, 0.8f, 1});
    // Hidden only after it is complete, so the step that shows it merely has to switch it on.
    s.ghost = &Put("ghost", Art(Blob({0.9f, 0.9f, 0.2f, 1})), {0, 3, 0}, 4);
    s.ghost->SetActive(false);
    s.glassA = &Put("glassA", Art(Blob({1, 0, 0, 1})), {-1, -2, 0}, 2);
    s.glassA->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
    s.glassA->transform().SetLocalScale({1.3f, 1.15f, 1});
    s.glassB = &Put("glassB", Art(Blob({0, 0, 1, 1})), {1.5f, -2, 0}, 3);
    s.glassB->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.6f});
    // Low and high are 30 / 32 = 0.94 units wide and their centres 0.3 apart on both axes. They
    // must overlap, or swapping their orders would change no pixel.
    s.low = Put("low", test::SolidSprite(30, 30, {1, 0.5f, 0, 1}, 32), {-2.5f, -0.5f, 0}, 5)
                .GetComponent<SpriteRenderer>();
    s.high = Put("high", test::SolidSprite(30, 30, {0, 0.5f, 1, 1}, 32), {-2.2f, -0.8f, 0}, 6)
                 .GetComponent<SpriteRenderer>();
    s.canvasArt = Texture::Create(40, 40, "canvas");
    s.canvasArt->Fill({0.9f, 0.9f, 0.9f, 1});
    // Art takes its own share of the pointer, so canvasArt still refers to the texture after this.
    Put("painted", Art(s.canvasArt), {2.5f, 0, 0}, 1);

    Canvas& canvas = test::MakeCanvas();
    Transform& root = canvas.transform();
    GameObject& labelGo = UI("label", root, {600, 80}, {0, 400});
    s.label = &labelGo.AddComponent<Text>();
    s.label->SetText("Coins 12");
    s.label->SetFontSize(48);
    s.label->SetAlignment(TextAnchor::MiddleCenter);
    s.label->SetColor({1, 1, 1, 1});
    GameObject& mask = UI("mask", root, {300, 200}, {150, -300});
    mask.AddComponent<RectMask2D>();
    mask.AddComponent<Image>().SetColor({0, 0, 0, 0.4f});
    // From the mask's centre this panel spans 0 to 200 across and -60 to 140 up, while the mask
    // ends at 150 and 100. Part of it is therefore cut off from the start.
    s.masked = &UI("masked", mask.transform(), {200, 200}, {100, 40});
    s.masked->AddComponent<Image>().SetSprite(Art(Blob({0.6f, 0.2f, 0.7f, 1})));
    GameObject& fillGo = UI("fill", root, {120, 120}, {-220, -300});
    s.fill = &fillGo.AddComponent<Image>();
    s.fill->SetSprite(Art(Blob({0.2f, 0.8f, 0.4f, 1})));
    s.fill->SetType(Image::Type::Filled);
    s.fill->SetFillMethod(Image::FillMethod::Radial360);
    s.fill->SetFillAmount(0.3f);
    GameObject& faded = UI("faded", root, {200, 60}, {-200, -420});
    // The group sits on the same object as the image, so a fade changes what is drawn without
    // touching the image's own colour.
    s.group = &faded.AddComponent<CanvasGroup>();
    s.group->SetAlpha(0.5f);
    faded.AddComponent<Image>().SetColor({0.9f, 0.2f, 0.5f, 1});
}

// One frame of the script: change is applied, then the frame is drawn. A maxDamage of 0 also marks
// a still step, which must redraw nothing and is excused from having to change the picture.
struct Step {
    const char* what;
    std::function<void(Scene&)> change;
    double maxDamage;  // of the frame, in the incremental run
};

// Built once and walked by both runs, so frame i of either belongs to step i. Changes add up: each
// step starts from the scene the earlier ones left, so moving or removing one alters those after
// it.
const std::vector<Step>& Script() {
    static const std::vector<Step> steps = {
        {"first frame", [](Scene&) {}, 1.0},
        {"nothing moves", [](Scene&) {}, 0.0},
        {"nothing moves again", [](Scene&) {}, 0.0},
        {"one sprite moves",
         [](Scene& s) {
             s.mover->transform().Translate({0.3f, 0.1f, 0});
         },
         0.4},
        {"a rotated, scaled sprite turns",
         [](Scene& s) {
             s.spinner->transform().SetLocalEulerAngles({0, 0, 40});
         },
         0.4},
        {"a sprite appears", [](Scene& s) { s.ghost->SetActive(true); }, 0.4},
        {"a sprite disappears", [](Scene& s) { s.ghost->SetActive(false); }, 0.4},
        {"a translucent sprite moves over another",
         [](Scene& s) {
             // Takes glassB from x 1.5 to 0.3. Its left edge goes from 0.75 to -0.45, past
             // glassA's right edge at about -0.03, so the two blend only from this frame on.
             s.glassB->transform().Translate({-1.2f, 0.2f, 0});
         },
         0.5},
        {"two overlapping sprites swap order",
         [](Scene& s) {
             // The orders were 5 and 6, so low now lies on top.
             s.low->SetSortingOrder(7);
             s.high->SetSortingOrder(5);
         },
         0.4},
        {"a tint changes",
         [](Scene& s) {
             // Low is above high since the swap, so high has to show through where they overlap.
             s.low->SetColor({1, 1, 1, 0.7f});
         },
         0.4},
        {"a text changes", [](Scene& s) { s.label->SetText("Coins 1.234"); }, 0.4},
        {"a texture's pixels change",
         [](Scene& s) {
             // Only the texture is touched, no component, so the change has to be noticed from the
             // pixels' side.
             Painter(*s.canvasArt).FillCircle({20, 20}, 8, Color{0.9f, 0.1f, 0.1f, 1});
         },
         0.4},
        {"a masked panel's content moves",
         [](Scene& s) {
             // The panel now spans -160 to 40 across, so it is cut at the mask's left edge instead
             // of its right.
             test::Rt(*s.masked).SetAnchoredPosition({-60, -30});
         },
         0.5},
        {"a fill grows", [](Scene& s) { s.fill->SetFillAmount(0.8f); }, 0.4},
        {"a group fades", [](Scene& s) { s.group->SetAlpha(0.9f); }, 0.4},
        {"nothing moves after changes", [](Scene&) {}, 0.0},
        {"the camera moves",
         [](Scene& s) {
             s.camera->transform().Translate({0.25f, -0.1f, 0});
         },
         1.0},
        {"the background colour changes",
         [](Scene& s) {
             s.camera->SetBackgroundColor({0.4f, 0.3f, 0.2f, 1});
         },
         1.0},
        {"the screen changes size", [](Scene&) { Screen::SetSize(320, 240); }, 1.0},
        {"nothing moves at the new size", [](Scene&) {}, 0.0},
        {"the sprite moves at the new size",
         [](Scene& s) {
             s.mover->transform().Translate({-0.5f, -0.3f, 0});
         },
         0.5},
    };
    return steps;
}

// A copy of one finished picture, row by row: pixel x, y is px[y * w + x]. It has to be a copy
// because the next step draws a new frame.
struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    double damaged = 0;
};

// Plays the whole script in a world of its own and returns one Frame for each step. The redraw
// mode is set before the first step, so it holds for every frame.
std::vector<Frame> Play(bool full) {
    TestWorld tw;
    Scene s;
    tw.Load([&] { Build(s); });
    RenderSystem::Get().SetFullRedraw(full);
    std::vector<Frame> out;
    for (const Step& st : Script()) {
        st.change(s);
        tw.Step();
        const Texture& f = RenderSystem::Get().frame();
        Frame fr{f.width(), f.height(), {}, 0};
        fr.px.assign(f.pixels(), f.pixels() + static_cast<std::size_t>(f.width()) * f.height());
        // A share from 0 to 1, comparable with maxDamage. It is read after frame(), so that it
        // belongs to the picture just copied; the max keeps an empty frame from dividing by zero.
        fr.damaged = static_cast<double>(RenderSystem::Get().lastDamagedPixels()) /
                     std::max(1, f.width() * f.height());
        out.push_back(std::move(fr));
        // Any value turns this on, even an empty one. Files count from step1.png, as the frame is
        // already in the list.
        if (std::getenv("PV_SAVE_STEPS"))
            f.SavePNG(test::TmpPath("step" + std::to_string(out.size()) + ".png"));
    }
    return out;
}

TEST(IncrementalRedraw, EveryFrameOfAScriptedSceneEqualsAFullRedraw) {
    const std::vector<Frame> full = Play(true);
    const std::vector<Frame> part = Play(false);
    ASSERT_EQ(full.size(), part.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        const Step& st = Script()[i];
        // Both screen sizes hold 76800 pixels, so the pixel count alone would not reveal a wrong
        // shape. Stopping here also keeps the loop below within both pictures.
        ASSERT_EQ(part[i].w, full[i].w) << st.what;
        ASSERT_EQ(part[i].h, full[i].h) << st.what;
        std::size_t diff = 0, first = 0;
        for (std::size_t p = 0; p < full[i].px.size(); ++p)
            if (full[i].px[p] != part[i].px[p] && diff++ == 0) first = p;
        // Turns the index back into a place: in a 240 wide frame, 500 is x 20, y 2.
        EXPECT_EQ(diff, 0u) << st.what << ": first at x " << first % full[i].w << " y "
                            << first / full[i].w;
        EXPECT_LE(part[i].damaged, st.maxDamage) << st.what;
        // Comparing exactly is sound, since a count divided by itself gives 1.0 without rounding.
        EXPECT_EQ(full[i].damaged, 1.0) << st.what;
        // Every step but the still ones changes the picture, so the script tests something.
        if (i > 0 && st.maxDamage > 0 && part[i].w == part[i - 1].w) {
            EXPECT_TRUE(full[i].px != full[i - 1].px) << st.what << " changed nothing";
        }
    }
}

// A small sprite hops across turned, scaled and radially filled pictures, so the redrawn parts cut
// through them: their samples step along each row from its first pixel, and a row begun
// elsewhere than in a full redraw would differ in a few pixels.
std::vector<std::vector<std::uint32_t>> Hops(bool full) {
    TestWorld tw;
    GameObject* hopper = nullptr;
    tw.Load([&] {
        Screen::SetSize(200, 200);
        test::MakeCamera(5, {0.1f, 0.1f, 0.1f, 1});
        auto art = Blob({0.7f, 0.5f, 0.2f, 1});
        // Four columns by three rows, each with its own turn and scale. Picture 5 stands at -1.2,
        // -0.4, turned by 152 degrees and scaled 1.0 by 1.14.
        for (int i = 0; i < 12; ++i) {
            GameObject& go = Put("turned", Art(art, 24),
                                 {-3.5f + 2.3f * static_cast<float>(i % 4),
                                  -3 + 2.6f * static_cast<float>(i / 4), 0},
                                 0);
            go.transform().SetLocalEulerAngles({0, 0, 7.0f + 29.0f * static_cast<float>(i)});
            go.transform().SetLocalScale({1.0f + 0.21f * static_cast<float>(i % 5),
                                          0.8f + 0.17f * static_cast<float>(i % 3), 1});
        }
        // It is 4 / 20 = 0.2 units wide and hops 0.137 at a time, so its places overlap and the
        // redrawn parts leave no gap along the diagonal. Order 9 keeps it above the pictures.
        hopper = &Put("hopper", test::SolidSprite(4, 4, {1, 1, 1, 1}, 20), {-4.2f, -4.1f, 0}, 9);
    });
    RenderSystem::Get().SetFullRedraw(full);
    std::vector<std::vector<std::uint32_t>> out;
    for (int i = 0; i < 60; ++i) {
        hopper->transform().Translate({0.137f, 0.131f, 0});
        tw.Step();
        const Texture& f = RenderSystem::Get().frame();
        // The count must match the screen size set in the load above.
        out.emplace_back(f.pixels(), f.pixels() + 200 * 200);
    }
    return out;
}

TEST(IncrementalRedraw, PartsCuttingThroughTurnedPicturesEqualAFullRedraw) {
    const auto full = Hops(true);
    const auto part = Hops(false);
    for (std::size_t i = 0; i < full.size(); ++i) ASSERT_TRUE(full[i] == part[i]) << "frame " << i;
}

// TakeDamage answers true when everything is to be taken as new, and otherwise false with the
// changed areas in the list. Taking also starts the record afresh, which the still second frame
// shows.
TEST(IncrementalRedraw, WindowDamageCoversEveryChangedPixelSinceItWasLastTaken) {
    TestWorld tw;
    Scene s;
    tw.Load([&] { Build(s); });
    RenderSystem& rs = RenderSystem::Get();
    std::vector<PixelRect> damage;
    tw.Step();
    rs.frame();
    EXPECT_TRUE(rs.TakeDamage(damage)) << "the first frame is new everywhere";
    tw.Step();
    rs.frame();
    EXPECT_FALSE(rs.TakeDamage(damage));
    EXPECT_TRUE(damage.empty());
    // Two frames drawn before the window looks: both frames' changes are reported.
    std::vector<std::uint32_t> before(rs.frame().pixels(), rs.frame().pixels() + 240 * 320);
    // Mover and label change in different frames and places, so a report of the last frame alone
    // would leave the mover's pixels uncovered.
    s.mover->transform().Translate({0.5f, 0, 0});
    tw.Step();
    rs.frame();
    s.label->SetText("Coins 99");
    tw.Step();
    rs.frame();
    ASSERT_FALSE(rs.TakeDamage(damage));
    const Texture& f = rs.frame();
    int changed = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            // Checked one way only: damage may include pixels that stayed the same, but may not
            // miss one that changed.
            if (f.Row(y)[x] == before[static_cast<std::size_t>(y) * 240 + x]) continue;
            ++changed;
            bool covered = false;
            for (const PixelRect& d : damage) {
                // The right and lower bounds are exclusive: an area from 0 to 10 holds pixel 9 but
                // not 10.
                covered = covered || (x >= d.x0 && x < d.x1 && y >= d.y0 && y < d.y1);
            }
            ASSERT_TRUE(covered) << "pixel " << x << "," << y;
        }
    // Without a changed pixel the loop above would have checked nothing.
    EXPECT_GT(changed, 0);
    rs.SetFullRedraw(true);
    tw.Step();
    rs.frame();
    EXPECT_TRUE(rs.TakeDamage(damage)) << "a full redraw reports everything";
}

}  // namespace
