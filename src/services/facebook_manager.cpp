/*
 * Captures the screen, asks for confirmation in the info popup and uploads the picture.
 * TakeScreenshot runs Capture, which fills screenShot and opens the confirm screen; its Ok button
 * calls ShareScreenShot, which either starts the upload or logs in first. After a login the
 * confirm screen opens again, so posting then takes a second press. The upload's answer opens the
 * success or the failure screen. Start has to run first, as it connects the button and initialises
 * the network.
 */
#include "services/facebook_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/social_network.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/ui/button.hpp"
#include "ui/info_pop_up.hpp"

// ShareScreenShot and SendScreenShot are also used by name below; a rename has to change this list
// and those strings together.
ENGINE_METHODS(FacebookManager, ENGINE_M(TakeScreenshot), ENGINE_M(ShareScreenShot),
               ENGINE_M(LogOutFacebook), ENGINE_M(SendScreenShot))

namespace {
constexpr const char* kConfirmScreen = "Facebook";
constexpr const char* kSuccessScreen = "UploadSuccess";
constexpr const char* kFailScreen = "UploadFail";
}  // namespace

void FacebookManager::Start() {
    // A second manager removes its whole game object and returns before it can add another
    // listener or initialise the network again.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // The info popup's post confirmation posts the screenshot.
    if (InfoPopUp* info = InfoPopUp::instance.get()) {
        // Each link may be absent; without the screen, its "Ok" child or the button, no listener
        // is added and the rest of Start still runs.
        engine::GameObject* screen = info->facebookShareScreen.get();
        engine::Transform* ok = screen ? screen->transform().Find("Ok") : nullptr;
        if (auto* button = ok ? ok->gameObject().GetComponent<engine::Button>() : nullptr)
            button->AddMethodListener(*this, "ShareScreenShot");
    }
    engine::SocialNetwork& network = engine::SocialNetwork::Current();
    network.Init(
        [] {
            engine::Log::Info(std::string("Social network ready; logged in: ") +
                              (engine::SocialNetwork::Current().IsLoggedIn() ? "yes" : "no"));
        },
        [](bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

void FacebookManager::Open(const char* screen) {
    lastScreen = screen;
    InfoPopUp::OpenInfoPopUp(screen);
}

bool FacebookManager::IsLoggedIn() const {
    return engine::SocialNetwork::Current().IsLoggedIn();
}

void FacebookManager::TakeScreenshot() {
    StartCoroutine(Capture());
}

engine::Task FacebookManager::Capture() {
    // The frame must be fully drawn before it is read. The popup opens only after the capture, so
    // it is not in the picture.
    co_await engine::WaitForEndOfFrame();
    screenShot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    co_await engine::WaitForSeconds(0.5);
    Open(kConfirmScreen);
}

void FacebookManager::ShareScreenShot() {
    if (IsLoggedIn()) {
        StartCoroutine("SendScreenShot");
    } else {
        Login();
    }
}

void FacebookManager::Login() {
    engine::SocialNetwork& network = engine::SocialNetwork::Current();
    if (network.IsLoggedIn()) return;
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of using `this`.
    engine::Ref<FacebookManager> self(this);
    network.LogInWithPublishPermissions(
        {kPermission}, [self](const engine::SocialNetwork::LoginResult& result) {
            // An empty error alone does not prove a login, so the state is asked as well. On
            // failure only the log is written and no popup opens.
            if (!result.error.empty() || !engine::SocialNetwork::Current().IsLoggedIn()) {
                engine::Log::Info("Social login: " + (result.error.empty()
                                                          ? std::string("not logged in")
                                                          : result.error));
                return;
            }
            // Logged in now: the player confirms once more to post.
            if (FacebookManager* f = self.get()) f->Open(kConfirmScreen);
        });
}

engine::Task FacebookManager::SendScreenShot() {
    co_await engine::WaitForEndOfFrame();
    engine::SocialNetwork::UploadRequest request;
    request.graphPath = kGraphPath;
    request.fieldName = kFieldName;
    request.fileName = kFileName;
    if (screenShot) request.png = screenShot->EncodeToPNG(false);
    // Covers two cases at once: no screenshot was taken, or encoding it gave no bytes.
    if (request.png.empty()) {
        engine::Log::Warning("Social post: there is no screenshot to post");
        Open(kFailScreen);
        co_return;
    }
    engine::Ref<FacebookManager> self(this);
    engine::SocialNetwork::Current().Upload(std::move(request), [self](const std::string& error) {
        if (!error.empty()) engine::Log::Warning("Social post failed: " + error);
        if (FacebookManager* f = self.get()) f->Open(error.empty() ? kSuccessScreen : kFailScreen);
    });
}

void FacebookManager::LogOutFacebook() {
    StartCoroutine(LogOut());
}

// Asks for the logout once, then checks every frame; the routine ends when the network no longer
// reports a login.
engine::Task FacebookManager::LogOut() {
    engine::SocialNetwork::Current().LogOut();
    while (engine::SocialNetwork::Current().IsLoggedIn()) co_await engine::WaitForNextFrame();
}
