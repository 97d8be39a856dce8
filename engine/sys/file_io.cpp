/*
 * Writes go to a uniquely named temporary file in the target's own folder, which is renamed over
 * the target only once its bytes are flushed and it is closed. A failure at an earlier step
 * removes the temporary file and leaves the target untouched. Reading takes the whole file as raw
 * bytes.
 */
#include "engine/sys/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* why) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what, int err) {
        if (why) *why = what + ": " + std::strerror(err);
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    // The error code is ignored here because a folder that could not be made shows up as a failure
    // of mkostemp below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own, so that two writers of one file never share a temporary file.
    std::string tmp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file beside it", errno);
    ::fchmod(fd, 0644);
    auto abandon = [&](const std::string& what) {
        // Saved first, since close and unlink may overwrite errno before the message is built.
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(what, err);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write failed");
        }
        // write may accept fewer bytes than asked, so the loop moves on by what was taken and
        // tries the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("flush to disk failed");
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("close failed", err);
    }
    // Being in the same folder keeps both names on one filesystem, which rename needs.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return fail("rename over it failed", err);
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return WriteFileAtomic(path, bytes, nullptr);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace engine
