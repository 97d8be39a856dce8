#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web links in the system's browser. Only http and https addresses are opened; anything
// else (file:, javascript:, a bare path, text with spaces or control characters) is refused.
// The opener program is started directly, with the address as its one argument, never through
// a shell.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the address was handed to the opener.
    virtual bool Open(std::string_view url) = 0;

    static bool Allowed(std::string_view url);
    // The opener the game uses: the system's unless another was installed.
    static LinkOpener& Current();
    // Replaces the opener (tests install a recording one); null puts the system's back.
    static void Install(std::unique_ptr<LinkOpener> opener);
};

// Starts `program` (default "xdg-open", looked up on PATH) with posix_spawn; finished openers
// are reaped on later calls and when this object goes.
class SystemLinkOpener : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemLinkOpener() override;
    bool Open(std::string_view url) override;
    // Waits for every started opener (tests).
    void WaitAll();

private:
    void Reap(bool wait);
    std::string program_;
    std::vector<int> children_;
};

// Opens nothing; keeps the addresses it was asked to open.
class RecordingLinkOpener : public LinkOpener {
public:
    bool Open(std::string_view url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace engine
