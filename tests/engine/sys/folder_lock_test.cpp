/*
 * Checks that a folder lock admits one holder at a time, and that atomic file writes end in one
 * writer's whole content or in a readable reason for the failure. Each test builds its own scratch
 * directory, works below it with the real file system, and removes it as its last step.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/file_io.hpp"
#include "engine/sys/folder_lock.hpp"

namespace {

// The process id in the name keeps test runs going on side by side apart. The directory is cleared
// before it is created, because a test that stops at a failed ASSERT never reaches its own
// clean-up.
std::string TempDir(const char* name) {
    const char* base = std::getenv("PV_TEST_TMP");
    const auto dir = std::filesystem::path(base ? base : "/tmp") /
                     (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(FolderLock, OneHolderAtATimeAndTheHoldEndsWithIt) {
    const std::string dir = TempDir("folder-lock");
    std::string why;
    auto first = engine::FolderLock::Acquire(dir + "/data", &why);
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(engine::FolderLock::Acquire(dir + "/data", &why));
    EXPECT_EQ(why, "in use by another instance");
    EXPECT_TRUE(engine::FolderLock::Acquire(dir + "/other", &why));  // another folder is free
    first.reset();
    EXPECT_TRUE(engine::FolderLock::Acquire(dir + "/data", &why));
    std::filesystem::remove_all(dir);
}

TEST(WriteFileAtomic, WritersOfOneFileNeverShareATemporaryFile) {
    const std::string dir = TempDir("atomic-writers");
    const std::string path = dir + "/save.bytes";
    // The two contents differ in letter and in length (65536 and 32768 bytes), so a file mixed
    // from both writers equals neither.
    const std::string a(64 << 10, 'a'), b(32 << 10, 'b');
    int failures = 0;
    std::vector<std::thread> writers;
    // Each thread adds to its own slot, so no lock is needed; the slots are summed after both
    // joins.
    std::vector<int> failed(2, 0);
    for (int t = 0; t < 2; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) failed[t] += !engine::WriteFileAtomic(path, t ? b : a);
        });
    }
    for (auto& w : writers) w.join();
    for (int f : failed) failures += f;
    EXPECT_EQ(failures, 0);
    const auto left = engine::ReadFile(path);
    EXPECT_TRUE(left == a || left == b);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
    std::filesystem::remove_all(dir);
}

TEST(WriteFileAtomic, AFailureGivesTheStepAndTheSystemsReason) {
    const std::string dir = TempDir("atomic-reason");
    ASSERT_TRUE(engine::WriteFileAtomic(dir + "/file", "x"));
    std::string why;
    // "file" is a regular file, so nothing can be created below it.
    EXPECT_FALSE(engine::WriteFileAtomic(dir + "/file/below", "y", &why));
    EXPECT_EQ(why, "cannot create a temporary file beside it: Not a directory");
    std::filesystem::remove_all(dir);
}

}  // namespace
