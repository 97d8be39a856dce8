/*
 * Creates the folder if needed, opens a lock file in it and takes a non-blocking exclusive flock.
 * The returned object owns the descriptor, and closing it in the destructor releases the lock. The
 * file itself stays behind, so its presence says nothing about whether the folder is held.
 */
#include "engine/sys/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (why) *why = path + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept before close can change errno; EWOULDBLOCK means another open descriptor holds the
        // lock.
        const int err = errno;
        ::close(fd);
        if (why) *why = err == EWOULDBLOCK ? "in use by another instance" : std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace engine
