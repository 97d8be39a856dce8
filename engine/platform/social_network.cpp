/*
 * Simulates a social network on the desktop behind a replaceable process-wide instance. Login and
 * initialisation change their flags inside posted callbacks, whereas an upload does its work
 * during the call and posts only the answer. These flags sit in a shared state block that the
 * initialisation and login callbacks hold on to.
 */
#include "engine/platform/social_network.hpp"

#include "engine/core/prefs.hpp"
#include "engine/platform/game_thread_callback.hpp"
#include "engine/platform/share_sheet.hpp"

namespace engine {

namespace {

std::unique_ptr<SocialNetwork>& Installed() {
    static std::unique_ptr<SocialNetwork> network;
    return network;
}

}  // namespace

SocialNetwork& SocialNetwork::Current() {
    std::unique_ptr<SocialNetwork>& n = Installed();
    if (!n) n = std::make_unique<OutboxSocialNetwork>();
    return *n;
}

void SocialNetwork::Install(std::unique_ptr<SocialNetwork> network) {
    Installed() = std::move(network);
}

// The visibility callback is stored at once, but IsInitialized() stays false until the posted
// callback has run.
void OutboxSocialNetwork::Init(InitComplete initComplete, GameShown gameShown) {
    state_->gameShown = std::move(gameShown);
    GameThreadCallback::Post([state = state_, initComplete = std::move(initComplete)] {
        state->initialized = true;
        if (initComplete) initComplete();
    });
}

void OutboxSocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                      LoginAnswer answer) {
    lastPermissions = permissions;
    if (state_->gameShown) state_->gameShown(false);
    // The setting is read when the login starts, so changing it before the answer arrives does not
    // affect this login.
    const int mode = Prefs::GetInt("SocialLogin", 0);
    GameThreadCallback::Post([state = state_, mode, answer = std::move(answer)] {
        LoginResult r;
        if (mode == 1) {
            r.cancelled = true;
        } else if (mode == 2) {
            r.error = "login failed (SocialLogin is 2)";
        } else {
            // Values other than 1 and 2 end up here, so 0 and 3 both log in. A cancelled or failed
            // attempt leaves an earlier login in place.
            state->loggedIn = true;
        }
        // The game is reported visible before the answer runs, so the answer can rely on the cover
        // being gone.
        if (state->gameShown) state->gameShown(true);
        if (answer) answer(r);
    });
}

void OutboxSocialNetwork::Upload(UploadRequest request, UploadAnswer answer) {
    std::string error;
    if (!state_->loggedIn) {
        error = "not logged in";
    } else if (Prefs::GetInt("SocialUploadFails", 0) == 1) {
        error = "upload failed (SocialUploadFails is 1)";
    } else {
        const std::string text = "POST " + request.graphPath + "\nfield " + request.fieldName +
                                 "\nfile " + request.fileName + "\n";
        // An empty error means success to the caller, so a failed write that gave no reason still
        // needs some text here.
        if (WriteToOutbox("photo", request.png, text, &error).empty() && error.empty())
            error = "the picture could not be kept";
    }
    GameThreadCallback::Post([error, answer = std::move(answer)] {
        if (answer) answer(error);
    });
}

}  // namespace engine
