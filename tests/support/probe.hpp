#pragma once
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/testing/test_world.hpp"

namespace test {

// Every hook of every Probe, as "name:Hook", in call order.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// A behaviour that records its hooks under a label; the label defaults to the object's name.
class Probe : public engine::Behaviour {
public:
    std::string label;
    std::string Label() const { return label.empty() ? gameObject().name() : label; }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        ++updates;
        if (recordUpdates) Rec("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Rec("LateUpdate");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Rec("Quit"); }

    int updates = 0;
    int fixedUpdates = 0;
    bool recordUpdates = false;

private:
    void Rec(const char* hook) { Trace().push_back(Label() + ":" + hook); }
};

inline std::vector<std::string> TakeTrace() {
    std::vector<std::string> out;
    out.swap(Trace());
    return out;
}

}  // namespace test
