#pragma once
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {

// A fresh data folder that outlives single worlds, so a second start reads what the first
// saved. Under $PV_TEST_TMP when set; removed at the end of the scope.
class DataFolder {
public:
    explicit DataFolder(const std::string& prefix = "data") {
        namespace fs = std::filesystem;
        static int n = 0;
        const char* base = std::getenv("PV_TEST_TMP");
        path_ = fs::path(base ? base : fs::temp_directory_path().string()) /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test
