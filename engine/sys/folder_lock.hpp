#pragma once
#include <memory>
#include <string>

namespace engine {

// An exclusive hold on a folder while it lives: a lock file in the folder, locked by the system,
// which releases it however the process ends. One program instance per data folder.
class FolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // The hold, or null with the reason ("in use by another instance", or the system's error).
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder, std::string* why);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
