#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"

namespace test {

// A folder for files a test writes (kept for inspection).
inline std::string TmpPath(const std::string& name) {
    const char* base = std::getenv("PV_TEST_TMP");
    std::filesystem::path dir =
        base ? base : std::filesystem::temp_directory_path() / "plumvale-tests";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

inline engine::Camera& MakeCamera(float orthoSize = 5, engine::Color bg = {0.1f, 0.1f, 0.15f, 1}) {
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(orthoSize);
    cam.SetBackgroundColor(bg);
    return cam;
}

// An overlay canvas with a scaler for a 720 x 1280 reference.
inline engine::Canvas& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    engine::GameObject& go = engine::CreateUIObject(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    go.AddComponent<engine::CanvasScaler>();
    return canvas;
}

inline engine::RectTransform& Rt(engine::GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

// A solid sprite of w x h pixels.
inline engine::Sprite SolidSprite(int w, int h, engine::Color c, float ppu = 100) {
    auto t = engine::Texture::Create(w, h, "solid");
    t->Fill(c);
    return engine::Sprite::FromTexture(t, {0.5f, 0.5f}, ppu);
}

// The premultiplied pixel at a screen point (origin lower left) of the current frame.
inline engine::Color FramePixel(int x, int y) {
    const engine::Texture& f = engine::RenderSystem::Get().frame();
    return f.GetPixel(x, f.height() - 1 - y);
}

}  // namespace test
