#include "engine/backend/sdl_runner.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"

#if __has_include("engine/backend/sdl_input.hpp")
#include "engine/backend/sdl_input.hpp"
#define PV_HAS_SDL_INPUT 1
#endif

namespace engine {

namespace {
using SteadyClock = std::chrono::steady_clock;

double Seconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Drivers SDL falls back to without a display: they draw nowhere, so they count only when asked
// for by name (SDL_VIDEODRIVER). Checked on the started video system.
bool DrawsNowhere(std::string* why) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    const bool nowhere = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    if (nowhere && !(wanted && driver == wanted)) {
        if (why) *why = "no display (only SDL's '" + driver + "' video driver started)";
        return true;
    }
    return false;
}
// The X connection's failures end the program inside Xlib by default, before anything is saved.
// While a window is open, an X error (the window destroyed by another client) becomes a quit
// with the usual save, and a lost connection saves before the exit Xlib insists on.
// Xlib's handler types, by their shape: its header's macros would clash with the engine's names.
using XErrorHandler = int (*)(void* display, void* event);
using XIOErrorHandler = int (*)(void* display);

World* gXWorld = nullptr;
bool gXFailed = false;
bool gInStep = false;
XErrorHandler gPreviousXError = nullptr;
XIOErrorHandler gPreviousXIoError = nullptr;

[[noreturn]] void QuitSavedAndExit(World& world) {
    gXWorld = nullptr;
    world.Quit();
    std::fflush(nullptr);
    std::_Exit(1);
}

int OnXError(void*, void*) {
    if (gXFailed) return 0;
    gXFailed = true;
    Log::Error("Window: X error (the window was taken away); saving and quitting");
    // Saved at once, then the end: the renderer's driver can crash drawing into a window that is
    // gone. Within a frame the quit waits for the frame's end.
    if (gXWorld && !gInStep) QuitSavedAndExit(*gXWorld);
    return 0;
}

[[noreturn]] int OnXIoError(void*) {
    Log::Error("Window: the display connection was lost; saving before the exit");
    if (gXWorld) QuitSavedAndExit(*gXWorld);
    std::fflush(nullptr);
    std::_Exit(1);
}

template <class F>
F XFunction(const char* name) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return nullptr;
    auto f = reinterpret_cast<F>(dlsym(x11, name));
    dlclose(x11);
    return f;
}

// SDL loads Xlib itself; only when it is the driver in use are the handlers set.
bool InstallXHandlers(World& world) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return false;
    auto setError = XFunction<XErrorHandler (*)(XErrorHandler)>("XSetErrorHandler");
    auto setIoError = XFunction<XIOErrorHandler (*)(XIOErrorHandler)>("XSetIOErrorHandler");
    if (!setError || !setIoError) return false;
    gXWorld = &world;
    gXFailed = false;
    gPreviousXError = setError(OnXError);
    gPreviousXIoError = setIoError(OnXIoError);
    return true;
}

void RemoveXHandlers() {
    gXWorld = nullptr;
    // After a failure the window's remains keep erring until the connection closes: those stay
    // ignored.
    if (gXFailed) return;
    auto setError = XFunction<XErrorHandler (*)(XErrorHandler)>("XSetErrorHandler");
    auto setIoError = XFunction<XIOErrorHandler (*)(XIOErrorHandler)>("XSetIOErrorHandler");
    if (setError) setError(gPreviousXError);
    if (setIoError) setIoError(gPreviousXIoError);
}
}  // namespace

struct SdlRunner::Impl {
    World& world;
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    float logicalPerWindow = 1;  // screen pixels per window point
    bool vsync = false;
    double interval = 1.0 / 60.0;
    bool minimized = false, unfocused = false, paused = false, quit = false;
    SteadyClock::time_point last{}, pausedAt{}, nextFrame{};
    long long frames = 0;
    long long presented = 0;
    // What the window shows, to present only frames that differ from it.
    std::vector<std::uint32_t> shown;
    std::vector<PixelRect> damage, upload;
    int shownW = 0, shownH = 0;
    bool stale = true;  // the window lost its picture (exposed, resized, new)
    bool videoStarted = false;
    bool xHandlers = false;

    explicit Impl(World& w) : world(w) {}

    void SetScreenFromWindow() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w <= 0 || h <= 0) return;  // minimised: keep the last size
        const int lw =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * logicalPerWindow)));
        const int lh =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * logicalPerWindow)));
        Screen::SetSize(lw, lh);
    }

    bool EnsureTexture(int w, int h) {
        if (texture && texW == w && texH == h) return true;
        if (texture) SDL_DestroyTexture(texture);
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        texW = texture ? w : 0;
        texH = texture ? h : 0;
        if (!texture) Log::Error(std::string("Window: no frame texture (") + SDL_GetError() + ")");
        return texture != nullptr;
    }

    // Shows the frame unless the window shows it already: a still screen costs the drawing only,
    // not an upload and a present every refresh. Where the renderer knows what changed, only
    // those parts are compared and uploaded.
    void Present() {
        if (gXFailed && xHandlers) return;  // the window is gone
        RenderSystem& rs = RenderSystem::Get();
        const Texture& frame = rs.frame();
        const bool everywhere = rs.TakeDamage(damage);
        const int w = frame.width(), h = frame.height();
        const PixelRect all{0, 0, w, h};
        if (everywhere) damage.assign(1, all);
        bool whole = stale || w != shownW || h != shownH;
        upload.clear();
        if (whole) {
            shown.assign(frame.pixels(), frame.pixels() + static_cast<std::size_t>(w) *
                                                              static_cast<std::size_t>(h));
        } else {
            // Row by row inside what changed: only the rows that differ are copied.
            for (const PixelRect& d0 : damage) {
                const PixelRect d = d0.Intersect(all);
                if (d.empty()) continue;
                const std::size_t spanBytes =
                    static_cast<std::size_t>(d.x1 - d.x0) * sizeof(std::uint32_t);
                int y0 = d.y1, y1 = d.y0;
                for (int y = d.y0; y < d.y1; ++y) {
                    std::uint32_t* mine = shown.data() + static_cast<std::size_t>(y) * w + d.x0;
                    const std::uint32_t* now = frame.Row(y) + d.x0;
                    if (std::memcmp(mine, now, spanBytes) == 0) continue;
                    std::memcpy(mine, now, spanBytes);
                    y0 = std::min(y0, y);
                    y1 = y + 1;
                }
                if (y0 < y1) upload.push_back({d.x0, y0, d.x1, y1});
            }
            if (upload.empty()) return;
        }
        shownW = w;
        shownH = h;
        stale = false;
        ++presented;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (frame.width() > 0 && frame.height() > 0) {
            const bool fresh = !texture || texW != w || texH != h;
            if (EnsureTexture(frame.width(), frame.height())) {
                if (whole || fresh) {
                    SDL_UpdateTexture(texture, nullptr, frame.pixels(), frame.width() * 4);
                } else {
                    for (const PixelRect& u : upload) {
                        const SDL_Rect r{u.x0, u.y0, u.x1 - u.x0, u.y1 - u.y0};
                        SDL_UpdateTexture(texture, &r, frame.Row(u.y0) + u.x0, frame.width() * 4);
                    }
                }
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            }
        }
        SDL_RenderPresent(renderer);
    }

    void UpdatePause() {
        const bool want = minimized || unfocused;
        if (want == paused) return;
        paused = want;
        const SteadyClock::time_point now = SteadyClock::now();
        if (paused) {
            pausedAt = now;
            world.SetPaused(true);
        } else {
            world.AddRealtime(Seconds(now - pausedAt));
            world.SetPaused(false);
            last = now;  // the time away is not a frame's delta
        }
    }

    void Handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            quit = true;
            return;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SetScreenFromWindow();
                    stale = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    stale = true;
                    if (paused) Present();  // keep showing the last frame
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                default:
                    break;
            }
            UpdatePause();
        }
#ifdef PV_HAS_SDL_INPUT
        sdl::FeedInput(e);
#endif
    }
};

SdlRunner::SdlRunner(World& world) : impl_(std::make_unique<Impl>(world)) {}
SdlRunner::~SdlRunner() {
    if (impl_->window) Close();
}

bool SdlRunner::DisplayAvailable(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    const bool nowhere = DrawsNowhere(why);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !nowhere;
}

bool SdlRunner::open() const {
    return impl_->window != nullptr;
}
bool SdlRunner::vsync() const {
    return impl_->vsync;
}
long long SdlRunner::framesRun() const {
    return impl_->frames;
}
long long SdlRunner::framesPresented() const {
    return impl_->presented;
}
int SdlRunner::windowWidth() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}
int SdlRunner::windowHeight() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

bool SdlRunner::Open(const Options& o) {
    Impl& m = *impl_;
    if (m.window) return true;
    m.options = o;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: the video system did not start (") + SDL_GetError() + ")");
        return false;
    }
    m.videoStarted = true;
    // The display may have gone busy since DisplayAvailable: a window that draws nowhere is not
    // a window.
    std::string nowhere;
    if (DrawsNowhere(&nowhere)) {
        Log::Error("Window: cannot be shown: " + nowhere);
        Close();
        return false;
    }
    const int lw = std::clamp(o.logicalWidth, 1, 8192), lh = std::clamp(o.logicalHeight, 1, 8192);
    // Scaled down (never up) to fit the display's usable area, keeping the shape.
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(lw),
                          static_cast<float>(usable.h) / static_cast<float>(lh)});
    const int ww = std::max(1, static_cast<int>(std::lround(static_cast<float>(lw) * scale)));
    const int wh = std::max(1, static_cast<int>(std::lround(static_cast<float>(lh) * scale)));
    m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                wh, SDL_WINDOW_RESIZABLE);
    if (!m.window) {
        Log::Error(std::string("Window: could not open (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        Log::Error(std::string("Window: no renderer (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    SDL_RendererInfo info;
    m.vsync = SDL_GetRendererInfo(m.renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m.window);
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    // Without vsync, at most 60 frames a second.
    m.interval = 1.0 / (m.vsync ? hz : std::min(hz, 60));
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::SetDpi(ddpi / scale);
    int aw = ww, ah = wh;
    SDL_GetWindowSize(m.window, &aw, &ah);
    m.logicalPerWindow = ah > 0 ? static_cast<float>(lh) / static_cast<float>(ah) : 1.0f;
    Screen::SetSize(lw, lh);
    m.SetScreenFromWindow();
    RenderSystem::Get().SetRenderEveryFrame(true);
    m.xHandlers = InstallXHandlers(m.world);
    m.minimized = m.unfocused = m.paused = m.quit = false;
    m.frames = 0;
    m.stale = true;
    m.last = m.nextFrame = SteadyClock::now();
    Log::Info(std::string("Window (") +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ") " +
              std::to_string(aw) + "x" + std::to_string(ah) + ", screen " +
              std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
              (m.vsync ? ", vsync" : ", capped at " + std::to_string(std::min(hz, 60)) + " fps"));
    return true;
}

bool SdlRunner::Frame() {
    Impl& m = *impl_;
    if (!m.window || m.quit) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e);
    if (gXFailed && m.xHandlers) m.quit = true;
    if (m.quit || m.world.quitRequested() || m.world.quitDone()) return false;
    if (m.paused) {
        // No frames while away; wait for the window to come back.
        if (SDL_WaitEventTimeout(&e, 100)) m.Handle(e);
        return !m.quit;
    }
    const SteadyClock::time_point now = SteadyClock::now();
    double dt = m.options.fixedDelta > 0 ? m.options.fixedDelta : Seconds(now - m.last);
    if (m.frames == 0 && m.options.fixedDelta <= 0) dt = m.interval;
    m.last = now;
    gInStep = true;
    m.world.Step(dt);
    gInStep = false;
    if (gXFailed && m.xHandlers && gXWorld) QuitSavedAndExit(m.world);
    ++m.frames;
    m.Present();
    if (m.options.paced) {
        // With vsync the present waits for the display; the pacing then only catches a driver
        // that says it waits but does not (its interval is a little shorter, to never cost a
        // refresh).
        const double step = m.vsync ? m.interval * 0.9 : m.interval;
        m.nextFrame +=
            std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(step));
        const SteadyClock::time_point after = SteadyClock::now();
        if (m.nextFrame < after - std::chrono::milliseconds(100))
            m.nextFrame = after;  // fell behind: no catch-up burst
        std::this_thread::sleep_until(m.nextFrame);
    }
    if (m.options.frames && m.frames >= *m.options.frames) return false;
    return !m.world.quitRequested() && !m.world.quitDone();
}

int SdlRunner::Close() {
    Impl& m = *impl_;
    int rc = 0;
    if (m.window) {
        if (!m.options.screenshotPath.empty()) {
            const Texture& frame = RenderSystem::Get().frame();
            if (frame.width() == 0 || !frame.SavePNG(m.options.screenshotPath, false)) {
                Log::Error("Could not write the last frame to '" + m.options.screenshotPath + "'");
                rc = 1;
            } else {
                Log::Info("Wrote the last frame to '" + m.options.screenshotPath + "'");
            }
        }
        if (m.paused) {
            m.world.SetPaused(false);
            m.paused = false;
        }
        m.world.Quit();
    }
    const bool windowGone = m.xHandlers && gXFailed;
    if (windowGone) {
        // The renderer's teardown would draw into a window that no longer exists, which can
        // crash the driver; the process ends soon and takes them with it.
        rc = 1;
    } else {
        if (m.texture) SDL_DestroyTexture(m.texture);
        if (m.renderer) SDL_DestroyRenderer(m.renderer);
        if (m.window) SDL_DestroyWindow(m.window);
    }
    m.texture = nullptr;
    m.renderer = nullptr;
    m.window = nullptr;
    m.texW = m.texH = 0;
    if (m.videoStarted && !windowGone) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m.videoStarted = false;
    if (m.xHandlers) {
        // The teardown of a window that is gone errs as expected; then Xlib's own handlers.
        RemoveXHandlers();
        m.xHandlers = false;
    }
    return rc;
}

int SdlRunner::Run(const Options& o) {
    if (impl_->world.buildList().empty()) {
        Log::Error("The build list is empty: nothing to run");
        return 1;
    }
    if (!Open(o)) return 1;
    impl_->world.LoadScene(0, LoadSceneMode::Single);
    while (Frame()) {
    }
    return Close();
}

void SdlRunner::Post(WindowEvent ev) {
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(m.window);
    switch (ev) {
        case WindowEvent::Minimize:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowEvent::Restore:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowEvent::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowEvent::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowEvent::Close:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
    }
    SDL_PushEvent(&e);
}

void SdlRunner::PostResize(int w, int h) {
    Impl& m = *impl_;
    if (!m.window || w <= 0 || h <= 0) return;
    SDL_SetWindowSize(m.window, w, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(m.window);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
}

std::shared_ptr<Texture> SdlRunner::ReadWindow() const {
    Impl& m = *impl_;
    if (!m.renderer) return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    // What the window shows: the last frame stretched over it.
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    if (m.texture) SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0)
        return nullptr;
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return Texture::FromRGBA(w, h, rgba, "window");
}

}  // namespace engine
