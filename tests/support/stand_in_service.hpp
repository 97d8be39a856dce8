#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/async_operation.hpp"
#include "engine/testing/test_world.hpp"
#include "support/data_folder.hpp"

extern char** environ;

namespace test {

// The local stand-in web service (tools/stand_in_service), started on a free loopback port
// for the life of the object. Routes are set with SetRoutes (read again by every request); the
// requests it received come back from Requests().
class StandInService {
public:
    explicit StandInService(bool withSample = false) : folder_("service") {
        config_ = folder_.str() + "/config.json";
        log_ = folder_.str() + "/requests.jsonl";
        sample_ = withSample;
        SetRoutes(nlohmann::json::object());
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string python = "python3";
        std::string script = PV_SOURCE_DIR "/tools/stand_in_service/stand_in_service.py";
        std::string c = "--config", l = "--log";
        char* argv[] = {python.data(), script.data(), c.data(), config_.data(),
                        l.data(),      log_.data(),   nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // The first line is "PORT <n>"; a service that does not start within 10 s fails the test.
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        while (pid_ > 0 && line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[64];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        close(out[0]);
        if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
    }
    ~StandInService() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    bool running() const { return port_ > 0; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    void SetRoutes(const nlohmann::json& routes) {
        nlohmann::json config{{"sample", sample_}, {"routes", routes}};
        std::ofstream(config_ + ".tmp") << config.dump();
        std::rename((config_ + ".tmp").c_str(), config_.c_str());
    }
    std::vector<nlohmann::json> Requests() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(log_);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }

private:
    DataFolder folder_;
    std::string config_;
    std::string log_;
    bool sample_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Steps the world until `done` holds, with a real pause of a millisecond between frames so
// that loopback replies can arrive; gives up after 10 s of real time (a failing test, not a
// hang). The world's own time moves by its fixed frame delta only.
template <class Done>
bool StepUntil(engine::TestWorld& w, Done done, double realSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(realSeconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        w.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool StepUntilDone(engine::TestWorld& w, const std::shared_ptr<engine::AsyncOperation>& op,
                          double realSeconds = 10) {
    return StepUntil(
        w, [&] { return op->isDone(); }, realSeconds);
}

}  // namespace test
