// The renderer on a busy frame at 720 x 1280: a room background, 150 sprites (some scaled or
// rotated), 60 widgets and 40 labels, of which 3 change every frame (counters), drawn in
// software as both backends draw it. Also the same frame with no text changing (which must not
// allocate), a frame of text baking alone, and the game's own frame: its scene with a room full
// of monkeys, stepped as it plays. Two yardsticks measured in the same run put these in terms of
// the machine's memory bandwidth: one full frame copied, and one full frame blended.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/room_position_utils.hpp"
#include "world/rooms_manager.hpp"

namespace {

using namespace engine;

Sprite Monkey(int i) {
    auto t = Texture::Create(96, 96, "monkey");
    Painter p(*t);
    const Color fur{0.3f + 0.05f * static_cast<float>(i % 10), 0.25f,
                    0.5f - 0.04f * static_cast<float>(i % 10), 1};
    p.FillCircle({20, 30}, 14, fur);
    p.FillCircle({76, 30}, 14, fur);
    p.FillCircle({48, 52}, 38, fur);
    p.FillEllipse({48, 62}, {22, 16}, Color{0.96f, 0.84f, 0.68f, 1});
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 128);
}

Sprite Panel() {
    auto t = Texture::Create(64, 64, "panel");
    Painter p(*t);
    p.FillRoundedRect({1, 1, 62, 62}, 18, Color{0.98f, 0.96f, 0.9f, 1});
    p.StrokeRoundedRect({1, 1, 62, 62}, 18, 3, Color{0.45f, 0.3f, 0.15f, 1});
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 100, SpriteBorder{24, 24, 24, 24});
}

struct BusyScene {
    std::vector<Text*> counters;
    long long tick = 0;

    void Build() {
        Screen::SetSize(720, 1280);
        GameObject& camGo = GameObject::Create("Main Camera");
        camGo.transform().SetPosition({0, 0, -10});
        camGo.AddComponent<Camera>().SetOrthographicSize(5);
        // The room: an opaque background the size of the screen, then the monkeys.
        auto bg = Texture::Create(720, 1280, "room");
        Painter(*bg).FillRect({0, 0, 720, 1280},
                              Paint::Linear({0, 0}, Color{0.5f, 0.7f, 0.9f, 1}, {0, 1280},
                                            Color{0.3f, 0.5f, 0.3f, 1}));
        GameObject& room = GameObject::Create("room");
        auto& rr = room.AddComponent<SpriteRenderer>();
        rr.SetSprite(Sprite::FromTexture(bg, {0.5f, 0.5f}, 128));
        rr.SetSortingOrder(-100);
        std::vector<Sprite> monkeys;
        for (int i = 0; i < 12; ++i) monkeys.push_back(Monkey(i));
        for (int i = 0; i < 150; ++i) {
            GameObject& m = GameObject::Create("monkey");
            m.transform().SetPosition({-2.4f + 0.33f * static_cast<float>(i % 15),
                                       -4.5f + 0.6f * static_cast<float>(i / 15), 0});
            auto& r = m.AddComponent<SpriteRenderer>();
            r.SetSprite(monkeys[static_cast<std::size_t>(i) % monkeys.size()]);
            r.SetSortingOrder(i % 7);
            if (i % 10 == 0) m.transform().SetLocalScale({1.2f, 1.2f, 1});  // a tapped monkey
            if (i % 25 == 0) m.transform().SetLocalEulerAngles({0, 0, 12});
            if (i % 3 == 0) r.SetFlipX(true);
        }
        // The interface: head-up display, a store panel with rows, buttons and fill bars.
        GameObject& cgo = CreateUIObject("Canvas");
        cgo.AddComponent<Canvas>();
        cgo.AddComponent<CanvasScaler>();
        Sprite panel = Panel();
        auto ui = [&](const char* n, Transform& parent, Vector2 size, Vector2 pos) -> GameObject& {
            GameObject& go = CreateUIObject(n, &parent);
            static_cast<RectTransform&>(go.transform()).SetCentered(size, pos);
            return go;
        };
        auto label = [&](Transform& parent, const std::string& s, Vector2 size,
                         float fontSize) -> Text& {
            GameObject& go = ui("label", parent, size, {0, 0});
            auto& t = go.AddComponent<Text>();
            t.SetText(s);
            t.SetFontSize(fontSize);
            t.SetAlignment(TextAnchor::MiddleCenter);
            t.SetColor({0.15f, 0.1f, 0.05f, 1});
            return t;
        };
        Transform& root = cgo.transform();
        // Head-up display: three counters that change every frame.
        for (int i = 0; i < 3; ++i) {
            GameObject& box =
                ui("counter", root, {220, 70}, {-235.0f + 235.0f * static_cast<float>(i), 590});
            auto& img = box.AddComponent<Image>();
            img.SetSprite(panel);
            img.SetType(Image::Type::Sliced);
            counters.push_back(&label(box.transform(), "0", {200, 60}, 36));
        }
        // A store panel: 12 rows laid out by a vertical group, each with an icon, a fill bar,
        // a button and two labels.
        GameObject& store = ui("store", root, {640, 900}, {0, -40});
        auto& simg = store.AddComponent<Image>();
        simg.SetSprite(panel);
        simg.SetType(Image::Type::Sliced);
        auto& vg = store.AddComponent<VerticalLayoutGroup>();
        vg.SetPadding({20, 20, 20, 20});
        vg.SetSpacing(6);
        const char* names[] = {"Monkey", "Mono", "Singe",   "Macaco", "Обезьяна", "猴子",
                               "サル",   "Affe", "Scimmia", "원숭이", "ลิง",       "Monyet"};
        for (int i = 0; i < 12; ++i) {
            GameObject& row = ui("row", store.transform(), {600, 66}, {0, 0});
            row.AddComponent<Image>().SetColor({1, 1, 1, 0.35f});
            GameObject& icon = ui("icon", row.transform(), {56, 56}, {-260, 0});
            icon.AddComponent<Image>().SetSprite(monkeys[static_cast<std::size_t>(i)]);
            GameObject& barBg = ui("bar", row.transform(), {160, 18}, {40, -14});
            barBg.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
            GameObject& fill = ui("fill", barBg.transform(), {160, 18}, {0, 0});
            auto& f = fill.AddComponent<Image>();
            f.SetColor({0.3f, 0.8f, 0.3f, 1});
            f.SetType(Image::Type::Filled);
            f.SetFillMethod(Image::FillMethod::Horizontal);
            f.SetFillAmount(0.1f + 0.07f * static_cast<float>(i));
            GameObject& button = ui("button", row.transform(), {140, 52}, {220, 0});
            auto& bimg = button.AddComponent<Image>();
            bimg.SetSprite(panel);
            bimg.SetType(Image::Type::Sliced);
            bimg.SetColor({0.5f, 0.9f, 0.5f, 1});
            label(button.transform(), std::to_string(100 * (i + 1)), {130, 44}, 26);
            Text& n = label(row.transform(), names[i], {220, 40}, 28);
            static_cast<RectTransform&>(n.transform()).SetAnchoredPosition({-100, 12});
        }
        // A few more texts and icons around.
        for (int i = 0; i < 13; ++i) {
            Text& t = label(root, "Lv " + std::to_string(i + 1), {100, 30}, 22);
            static_cast<RectTransform&>(t.transform())
                .SetAnchoredPosition({-300.0f + 50.0f * static_cast<float>(i), -560});
        }
        for (int i = 0; i < 2; ++i)
            ui("icon", root, {80, 80}, {-300.0f + 600.0f * static_cast<float>(i), 500})
                .AddComponent<Image>()
                .SetSprite(monkeys[0]);
    }

    void Change() {
        ++tick;
        for (std::size_t i = 0; i < counters.size(); ++i)
            counters[i]->SetText(std::to_string(1234567 + tick * static_cast<long long>(i + 1)));
    }
};

int CountTexts() {
    return static_cast<int>(FindObjectsOfType<Text>().size());
}
int CountGraphics() {
    return static_cast<int>(FindObjectsOfType<Graphic>().size());
}

void BM_BusyFrame(benchmark::State& state) {
    TestWorld tw(1.0 / 60.0);
    BusyScene scene;
    scene.Build();
    RenderSystem::Get().SetRenderEveryFrame(true);
    tw.Step(3);
    const bool change = state.range(0) != 0;
    state.counters["texts"] = CountTexts();
    state.counters["widgets"] = CountGraphics() - CountTexts();
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        if (change) scene.Change();
        tw.world().Step(1.0 / 60.0);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BusyFrame)->Arg(1)->ArgName("textsChanging")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrame)->Arg(0)->ArgName("textsChanging")->Unit(benchmark::kMillisecond);

void BM_BakeCounterText(benchmark::State& state) {
    TestWorld tw;
    TextStyle st;
    st.size = 36;
    TextBitmap bmp;
    long long n = 0;
    for (auto _ : state) TextLayout::Bake(std::to_string(1234567 + ++n), st, {200, 60}, bmp);
}
BENCHMARK(BM_BakeCounterText)->Unit(benchmark::kMicrosecond);

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kFrame = 1.0 / 60.0;

void ReportAllocs(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// One full frame of premultiplied pixels, copied from one buffer into another: the least a frame
// that touches every pixel can cost.
void BM_FullFrameCopy(benchmark::State& state) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(kWidth) * kHeight, 0xFF336699u);
    std::vector<std::uint32_t> dst(src.size(), 0);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(src.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_FullFrameCopy)->Unit(benchmark::kMillisecond);

// One full frame of half-transparent premultiplied pixels blended over another (source over
// destination, integer, two channels at a time), written plainly so the compiler vectorises it
// (this file is built with -O3): what drawing one translucent full-screen layer costs at best.
// Kept independent of the engine's raster so it stays a fixed yardstick while the raster gets
// faster. Both yardsticks work on two frames that stay in the cache, as the game's frame and its
// room background do.
void BM_FullFrameBlend(benchmark::State& state) {
    std::vector<std::uint32_t> src(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < src.size(); ++i)  // alpha 0x80, premultiplied channels below it
        src[i] = 0x80000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0x007F7F7Fu);
    std::vector<std::uint32_t> dst(src.size(), 0xFF808080u);
    for (auto _ : state) {
        std::uint32_t* d = dst.data();
        const std::uint32_t* s = src.data();
        for (std::size_t i = 0, n = src.size(); i < n; ++i) {
            const std::uint32_t sp = s[i];
            const std::uint32_t dp = d[i];
            const std::uint32_t inv = 255u - (sp >> 24);
            // Two channels at a time: (d * inv + 128) / 255 rounded, then + s.
            std::uint32_t rb = (dp & 0x00FF00FFu) * inv + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            std::uint32_t ag = ((dp >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
            ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
            d[i] = sp + (rb | ag);
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(src.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_FullFrameBlend)->Unit(benchmark::kMillisecond);

// A player past every part of the tutorial, so no part talks over the room.
void FinishTutorial(const std::string& dataDir) {
    engine::TestWorld::Options o;
    o.dataDir = dataDir;
    engine::TestWorld tw(o);
    tw.Load([] {});
    Misc::SaveManager::Instance().SaveFinishedTutorialIndex(
        TutorialManager::GALAXY_DISCCOUNT_TUTORIAL);
}

// The game scene as a seasoned player sees it at 720 x 1280, its first room (on screen) holding
// `monkeys` monkeys of the room's own orders, a few seconds in: the cards of newly discovered
// monkeys closed as a player closes them, the monkeys wandering, wobbling and showing their coin
// labels, the head-up display counting.
struct GameFrame {
    test::DataFolder folder{"render_bench"};
    std::unique_ptr<engine::TestWorld> tw;

    explicit GameFrame(int monkeys) {
        FinishTutorial(folder.str());
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = kFrame;
        tw = std::make_unique<engine::TestWorld>(o);
        Screen::SetSize(kWidth, kHeight);
        tw->Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw->Step();
        Room& room = *RoomsManager::Instance().GetRoomByIndex(0);
        const int first = room.minMonkeyOrder;
        const int orders = room.maxMonkeyOrder >= first ? room.maxMonkeyOrder - first + 1 : 1;
        for (int k = 0; k < monkeys && !room.IsAtMaxCapacity(); ++k) {
            const int order = first + k % orders;
            const Vector3 at = RoomPositionUtils::PickRandomPositionInsideRoom(room.LevelBounds(),
                                                                               {1.2f, 1.2f, 0});
            if (MonkeyManager::Instance().CreateMonkey(order, room, at))
                room.UpdateMonkeyReference(order, 1);
        }
        // Each first monkey of an order shows its card; the player closes them one by one.
        for (int i = 0; i < 2 * orders + 2; ++i) {
            tw->Advance(1.2);
            NewMonkeyPopUp* card = NewMonkeyPopUp::instance.get();
            if (card && card->popUpOn) card->CloseNewMonkeyPopUp();
        }
        tw->Advance(2);
        RenderSystem::Get().SetRenderEveryFrame(true);
    }
    ~GameFrame() { tw.reset(); }  // the world goes before its data folder
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // Over `frames` frames: the sprites drawn, and of them the share whose rotation or scale
    // changed from one frame to the next (the wobbling and walking ones).
    void CountMoving(benchmark::State& state, int frames) {
        struct Shape {
            float a, b, c, d;
        };
        std::unordered_map<const SpriteRenderer*, Shape> last;
        double drawn = 0, reshaped = 0;
        for (int f = 0; f <= frames; ++f) {
            tw->world().Step(kFrame);
            for (const SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
                if (!r->visible()) continue;
                const Transform::Affine m = r->transform().LocalToWorld();
                const Shape now{m.a, m.b, m.c, m.d};
                auto it = last.find(r);
                if (f > 0) {
                    drawn += 1;
                    if (it != last.end() && (it->second.a != now.a || it->second.b != now.b ||
                                             it->second.c != now.c || it->second.d != now.d))
                        reshaped += 1;
                }
                last[r] = now;
            }
        }
        state.counters["sprites"] = drawn / frames;
        state.counters["reshaped/frame"] = reshaped / frames;
    }
};

// The game's own frame, stepped with a fixed delta between draws: logic and drawing of a full
// room (the argument: monkeys in the room; 0 is the room with only its incubator).
void BM_GameFrame(benchmark::State& state) {
    GameFrame game(static_cast<int>(state.range(0)));
    game.CountMoving(state, 60);
    state.counters["monkeys"] =
        static_cast<double>(MonkeyManager::Instance().ActiveMonkeys().size());
    const long long drawnBefore = RenderSystem::Get().framesRendered();
    const long long before = bench::AllocationCount();
    for (auto _ : state) game.tw->world().Step(kFrame);
    ReportAllocs(state, before);
    state.counters["drawn/iter"] =
        static_cast<double>(RenderSystem::Get().framesRendered() - drawnBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrame)
    ->Arg(Room::MaxCapacity)
    ->Arg(0)
    ->ArgName("monkeys")
    ->Unit(benchmark::kMillisecond);

// The same frame's logic alone, nothing drawn: what of the game's frame is not drawing.
void BM_GameFrameLogic(benchmark::State& state) {
    GameFrame game(static_cast<int>(state.range(0)));
    RenderSystem::Get().SetRenderEveryFrame(false);
    const long long before = bench::AllocationCount();
    for (auto _ : state) game.tw->world().Step(kFrame);
    ReportAllocs(state, before);
}
BENCHMARK(BM_GameFrameLogic)
    ->Arg(Room::MaxCapacity)
    ->ArgName("monkeys")
    ->Unit(benchmark::kMillisecond);

// A frame in which nothing on screen changed since the last: the busy scene, built and drawn
// once, then drawn again and again with nothing moved.
void BM_StillFrame(benchmark::State& state) {
    TestWorld tw(kFrame);
    BusyScene scene;
    scene.Build();
    RenderSystem::Get().SetRenderEveryFrame(true);
    tw.Step(3);
    const long long before = bench::AllocationCount();
    for (auto _ : state) tw.world().Step(kFrame);
    ReportAllocs(state, before);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);

// Drawing only what changed against drawing everything (argument 1: full redraw every frame):
// the busy scene with nothing moving, and with one monkey (96 x 96 pixels) walking across it.
void BM_StillFrameRedraw(benchmark::State& state) {
    TestWorld tw(kFrame);
    BusyScene scene;
    scene.Build();
    RenderSystem& rs = RenderSystem::Get();
    rs.SetFullRedraw(state.range(0) != 0);
    rs.SetRenderEveryFrame(true);
    tw.Step(3);
    for (auto _ : state) tw.world().Step(kFrame);
    state.counters["redrawn px"] = static_cast<double>(rs.lastDamagedPixels());
}
BENCHMARK(BM_StillFrameRedraw)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);

void BM_OneMovingSprite(benchmark::State& state) {
    TestWorld tw(kFrame);
    BusyScene scene;
    scene.Build();
    GameObject& walker = GameObject::Create("walker");
    auto& r = walker.AddComponent<SpriteRenderer>();
    r.SetSprite(Monkey(3));
    r.SetSortingOrder(50);
    RenderSystem& rs = RenderSystem::Get();
    rs.SetFullRedraw(state.range(0) != 0);
    rs.SetRenderEveryFrame(true);
    tw.Step(3);
    long long step = 0;
    double redrawn = 0;
    for (auto _ : state) {
        // Two pixels a frame, back and forth across the middle of the screen.
        const float x = -2 + 0.015625f * static_cast<float>(step++ % 256);
        walker.transform().SetPosition({x, 0.3f, 0});
        tw.world().Step(kFrame);
        redrawn += static_cast<double>(rs.lastDamagedPixels());
    }
    state.counters["redrawn px"] = redrawn / static_cast<double>(state.iterations());
    state.counters["sprite px"] = 96 * 96;
}
BENCHMARK(BM_OneMovingSprite)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
