#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The social network's SDK as the game uses it: initialisation with a callback telling when the
// SDK covers the game, login with publishing permissions, logout and a photo upload. Every
// answer comes later, on the game thread.
class SocialNetwork {
public:
    struct LoginResult {
        std::string error;  // empty without an error
        bool cancelled = false;
    };
    struct UploadRequest {
        std::string graphPath;
        std::string fieldName;
        std::string fileName;
        std::vector<std::uint8_t> png;
    };
    using InitComplete = std::function<void()>;
    // false while the SDK covers the game, true when the game shows again.
    using GameShown = std::function<void(bool shown)>;
    using LoginAnswer = std::function<void(const LoginResult&)>;
    using UploadAnswer = std::function<void(const std::string& error)>;

    virtual ~SocialNetwork() = default;
    virtual void Init(InitComplete initComplete, GameShown gameShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                             LoginAnswer answer) = 0;
    virtual void LogOut() = 0;
    virtual void Upload(UploadRequest request, UploadAnswer answer) = 0;

    static SocialNetwork& Current();
    static void Install(std::unique_ptr<SocialNetwork> network);
};

// The desktop's network: the login "dialog" covers the game until its answer in the next frame;
// an upload puts the picture ("photo-N.png", with "photo-N.txt" naming the graph path, field and
// file name) into the outbox of the data folder. Settings steer it:
//   "SocialLogin": 0 the login grants the permissions (default), 1 the player cancels, 2 error;
//   "SocialUploadFails": 1 every upload fails.
class OutboxSocialNetwork : public SocialNetwork {
public:
    void Init(InitComplete initComplete, GameShown gameShown) override;
    bool IsInitialized() const override { return state_->initialized; }
    bool IsLoggedIn() const override { return state_->loggedIn; }
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     LoginAnswer answer) override;
    void LogOut() override { state_->loggedIn = false; }
    void Upload(UploadRequest request, UploadAnswer answer) override;

    // The permissions of the last login.
    std::vector<std::string> lastPermissions;

private:
    // Shared with the answers still on their way, which may outlive a replaced network.
    struct State {
        bool initialized = false;
        bool loggedIn = false;
        GameShown gameShown;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
