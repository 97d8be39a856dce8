/*
 * Builds a tutorial in memory and runs a manager over it, with saves kept in the test world's own
 * data folder. Start does its work inside the scene load: it writes the prepared save, creates the
 * two elements, then the manager, and lets the test adjust the manager last. The test then drives
 * the tutorial by firing the elements' triggers or calling the manager. Start must run before any
 * accessor is used, and once per test, since the element list is only appended to.
 */
#pragma once
// A small tutorial for tests: elements "A" and "B" (each with a trigger of its own), and a
// manager over a tutorial of `parts` parts of `steps` steps, built in a fresh data folder.
// Step s >= 1 of every part lets A advance; step 0 rests. The dialog key of step s of part p is
// "P<p>S<s>".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/tutorial_so.hpp"
#include "foundation/save_manager.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"
#include "ui/tutorial/tutorial_element.hpp"
#include "ui/tutorial/tutorial_manager.hpp"

namespace tutorial_test {

using InGame::Tutorial::TriggerTutorialEvent;
using InGame::Tutorial::TutorialElement;
using InGame::Tutorial::TutorialElementState;
using InGame::Tutorial::TutorialManager;
using InGame::Tutorial::TutorialSO;

// Leaves the part flags at their defaults, so the state asks for no button, image or other part.
// The rotation 0, 0, 0, 1 is the identity quaternion.
inline TutorialElementState StateOf(const std::string& key, bool active, bool handles) {
    TutorialElementState s;
    s.elementKey = key;
    s.isGameobjectActive = active;
    s.localRotation = {0, 0, 0, 1};
    s.handleTutorialEvent = handles;
    return s;
}

inline std::shared_ptr<TutorialSO> SmallTutorial(int parts, int steps) {
    auto so = std::make_shared<TutorialSO>();
    for (int p = 0; p < parts; ++p) {
        InGame::Tutorial::TutorialPart part;
        for (int s = 0; s < steps; ++s) {
            InGame::Tutorial::TutorialStep step;
            step._tooltipKey = "P" + std::to_string(p) + "S" + std::to_string(s);
            step._activedDialogByDefault = s > 0;
            // Step 0 switches both elements off, and later steps switch both on. A test can
            // therefore tell from A's activation whether a step was applied.
            step.SaveStep({StateOf("A", s > 0, s > 0), StateOf("B", s > 0, false)});
            part._tutorialSteps.push_back(step);
        }
        so->_tutorialParts.push_back(part);
    }
    return so;
}

struct TutorialOptions {
    int parts = 8;
    int steps = 3;
    bool enabled = true;
    // Written into the save before the game starts (nothing when unset).
    std::function<void(Misc::SaveManager&)> savedBefore;
    std::function<void(TutorialManager&)> configure;

    TutorialOptions& Steps(int n) {
        steps = n;
        return *this;
    }
    TutorialOptions& Off() {
        enabled = false;
        return *this;
    }
    TutorialOptions& Saved(std::function<void(Misc::SaveManager&)> f) {
        savedBefore = std::move(f);
        return *this;
    }
    TutorialOptions& Configure(std::function<void(TutorialManager&)> f) {
        configure = std::move(f);
        return *this;
    }
};
// The setters return a reference to this temporary so calls can be chained. That is sound because
// Start takes its options by value, copying them before the full expression ends.
inline TutorialOptions Opts() {
    return {};
}

class TutorialFixture : public ::testing::Test {
protected:
    void Start(TutorialOptions options = {}) {
        tw.Load([this, options] {
            if (options.savedBefore) options.savedBefore(Misc::SaveManager::Instance());
            for (const char* key : {"A", "B"}) {
                engine::GameObject& go = engine::GameObject::Create(key);
                auto& trigger = go.AddComponent<TriggerTutorialEvent>();
                auto& element = go.AddComponent<TutorialElement>();
                element._elementKey = key;
                element._isControlledPositiom = false;
                // Assigning the trigger after AddComponent works here because creation work waits
                // for the load callback to end.
                element.triggerEventHandler = trigger;
                elements_.emplace_back(&element);
            }
            auto& manager =
                engine::GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
            manager.enabledTutorial = options.enabled;
            manager._tutorialAsset = SmallTutorial(options.parts, options.steps);
            for (const auto& e : elements_) manager._tutorialElements.emplace_back(e);
            // Runs after the fields are filled, so a test can override any of them before the
            // manager starts work.
            if (options.configure) options.configure(manager);
            manager_ = &manager;
        });
        tw.Step();
    }

    TutorialManager& manager() { return *manager_; }
    // Index 0 is A and 1 is B, in creation order. A negative index becomes a huge unsigned value,
    // so at() throws for it too.
    TutorialElement& element(int i) { return *elements_.at(static_cast<std::size_t>(i)); }
    // The player does what A waits for.
    void FireA() { element(0).triggerEventHandler->FireEvent(); }
    void FireB() { element(1).triggerEventHandler->FireEvent(); }

    engine::TestWorld tw{WithData()};

private:
    static engine::TestWorld::Options WithData() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        // A 64th of a second is exact in binary, so adding up frames brings no rounding error.
        o.frameDelta = 1.0 / 64;
        return o;
    }
    engine::Ref<TutorialManager> manager_;
    std::vector<engine::Ref<TutorialElement>> elements_;
};

}  // namespace tutorial_test
