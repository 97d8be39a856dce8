#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The phone's share sheet: shows a picture and a text for the player to send on. The answer
// (whatever the player did) comes later, on the game thread.
class ShareSheet {
public:
    struct Result {
        bool shared = false;
        std::string detail;  // what the sheet says happened
    };
    using Closed = std::function<void(const Result&)>;

    virtual ~ShareSheet() = default;
    virtual void Share(std::vector<std::uint8_t> png, std::string text, Closed closed) = 0;

    static ShareSheet& Current();
    static void Install(std::unique_ptr<ShareSheet> sheet);
};

// The desktop's sheet: puts the picture ("share-N.png") and the text ("share-N.txt") into the
// folder "outbox" of the data folder. The setting "ShareSheetFails" set to 1 makes every share
// fail; without a data folder nothing can be kept and the share fails too.
class OutboxShareSheet : public ShareSheet {
public:
    void Share(std::vector<std::uint8_t> png, std::string text, Closed closed) override;
};

// The folder "outbox" of the current world's data folder, empty without one.
std::string OutboxFolder();
// Writes `name`.png and `name`.txt under the outbox with the first free number N in
// "<prefix>-N"; the base path written, empty on failure (with the reason in `why`).
std::string WriteToOutbox(const std::string& prefix, const std::vector<std::uint8_t>& png,
                          const std::string& text, std::string* why);

}  // namespace engine
