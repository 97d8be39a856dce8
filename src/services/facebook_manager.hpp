#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/render/texture.hpp"

// Posts a full-screen screenshot to the player's photos on the social network, logging in with
// publishing permission first when needed; the info popup asks to confirm and tells the result.
// The game clock stops while the network's screens cover the game.
class FacebookManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(FacebookManager, engine::Behaviour)
public:
    static constexpr const char* kPermission = "publish_actions";
    static constexpr const char* kGraphPath = "me/photos";
    static constexpr const char* kFieldName = "image";
    static constexpr const char* kFileName = "Screenshot.png";
    static inline engine::Ref<FacebookManager> instance;

    std::shared_ptr<engine::Texture> screenShot;
    // The info popup screen it last opened ("Facebook", "UploadSuccess", "UploadFail").
    std::string lastScreen;

    void Start() override;
    void TakeScreenshot();
    void ShareScreenShot();
    bool IsLoggedIn() const;
    void LogOutFacebook();
    engine::Task SendScreenShot();

private:
    engine::Task Capture();
    engine::Task LogOut();
    void Login();
    void Open(const char* screen);
};
