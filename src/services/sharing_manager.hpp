#pragma once
#include <array>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"

// Shares a screenshot through the phone's share sheet with one of four share texts. While the
// screenshot is taken, interface elements hide themselves (ScreenshotStart) and an overlay fits
// what is shared; everything comes back when the sheet closes (ScreenshotEnd).
class SharingManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SharingManager, engine::Behaviour)
public:
    enum class ScreenShotTypes { NewMonkey = 0, Dex = 1, Room = 2 };
    using OnScreenShotStart = engine::Event<>;
    using OnScreenShotEnd = engine::Event<>;

    static inline engine::Ref<SharingManager> instance;

    ScreenShotTypes screenShotType = ScreenShotTypes::NewMonkey;
    engine::Ref<engine::GameObject> screenShotBackground;
    engine::Ref<engine::GameObject> screenShotFront;
    std::array<std::string, 4> shareTextsArray;

    static OnScreenShotStart& ScreenshotStart();
    static OnScreenShotEnd& ScreenshotEnd();
    // The type of the current share (of the last one when none is active).
    static ScreenShotTypes GetScreenShotType();

    void Awake() override;
    void Start() override;
    void ShareScreenShot(int type);
    std::string GetShareText() const;
    bool sharing() const { return sharing_; }

private:
    engine::Task Share(std::string text);
    void SetOverlays(bool on);
    bool sharing_ = false;
};
