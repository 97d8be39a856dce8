#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture;
class World;

// Runs a world in a resizable window. The screen the game sees starts at the logical size
// (portrait 720 x 1280) and the window is scaled to fit the display; resizing the window keeps
// that scale and changes the screen's size. Every frame is drawn in software by the renderer
// (the same frame the headless backend makes) and shown as one streaming texture stretched to
// the window, but only when it differs from what the window shows. It runs at the display's refresh
// with vsync, else at most 60 frames a second; pauses the world (OnApplicationPause(true)) while
// the window is minimised or has lost the focus, and on return adds the time away to the real-time
// clock; closing the window quits cleanly (OnApplicationQuit). Events it does not use itself go to
// the input translation.
class SdlRunner {
public:
    struct Options {
        std::string title = "Plumvale";
        int logicalWidth = 720;
        int logicalHeight = 1280;
        std::optional<long long> frames;  // quit after this many frames
        std::string screenshotPath;       // write the last frame there at the end (PNG)
        bool vsync = true;
        bool paced = true;      // keep to the refresh rate (tests turn it off)
        double fixedDelta = 0;  // > 0: frames of this length instead of the wall clock (tests)
    };
    enum class WindowEvent { Minimize, Restore, FocusLost, FocusGained, Close };

    explicit SdlRunner(World& world);
    ~SdlRunner();
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    // Whether a window can open here (the video system starts); `why` says why not.
    static bool DisplayAvailable(std::string* why = nullptr);

    // Opens the window, loads scene 0, runs until quit (or the frame count), closes.
    // 0 after a clean end; 1 when the window cannot open or the screenshot could not be written.
    int Run(const Options& options);

    // Step by step, for tests: Open, then Frame while it returns true, then Close.
    bool Open(const Options& options);
    bool Frame();
    int Close();

    // Events as the window system would send them, delivered through the event pump.
    void Post(WindowEvent e);
    void PostResize(int windowWidth, int windowHeight);
    // What the window shows now, read back from it.
    std::shared_ptr<Texture> ReadWindow() const;

    bool open() const;
    bool vsync() const;
    int windowWidth() const;
    int windowHeight() const;
    long long framesRun() const;
    // Frames shown: only those that differ from what the window shows (or after it lost it).
    long long framesPresented() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
