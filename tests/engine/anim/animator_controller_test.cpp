/*
 * Checks that animator controllers load from JSON and that faulty ones are refused with a useful
 * message. Parse is tried on short inline texts, Load on files beside the test, and Resources on
 * the shipped animators. A refused asset gives null and logs an error, so the tests examine both
 * the pointer and the test world's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/animator_controller.hpp"
#include "engine/data/resources.hpp"
#include "engine/testing/test_world.hpp"

using engine::AnimatorController;
using engine::Resources;
using engine::TestWorld;

namespace {

// Built from this source file's own path, so the test data is found whatever the working
// directory, as long as the sources stay where they were compiled.
std::string DataPath(const char* file) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / file).string();
}

// A faulty asset and a part of the message it must cause.
struct BadCase {
    const char* json;
    const char* fragment;
};

// Each asset must produce exactly one error. Field paths count from zero, so a duplicate name in
// the second state is reported at states[1].name.
TEST(AnimatorControllerAsset, AFaultyAssetIsRefusedWithTheFieldNamed) {
    // Most texts are complete apart from one fault, so that no other check can answer first. A key
    // at 2 in a clip of length 1, for instance, is in order and has a value, but lies outside the
    // clip.
    const BadCase cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{\"states\": [", "not valid JSON"},
        {"{}", "field 'states' is missing"},
        {R"({"states": []})", "field 'states' a controller needs at least one state"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})",
         "field 'states[1].name' a second state named 'a'"},
        {R"({"states": [{"name": "a", "clip": "nope"}]})",
         "field 'states[0].clip' no clip named 'nope'"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "b", "exitTime": 1}]}]})",
         "field 'states[0].transitions[0].to' no state named 'b'"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "a"}]}]})",
         "field 'states[0].transitions[0]' a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "p", "type": "bool"}],
             "states": [{"name": "a", "transitions": [{"to": "a", "conditions": [{"param": "p", "op": "greater", "value": 1}]}]}]})",
         "field 'states[0].transitions[0].conditions[0].op' 'greater' does not apply to parameter "
         "'p'"},
        {R"({"states": [{"name": "a", "transitions": [{"to": "a", "conditions": [{"param": "q"}]}]}]})",
         "no parameter named 'q'"},
        {R"({"parameters": [{"name": "p", "type": "string"}], "states": [{"name": "a"}]})",
         "field 'parameters[0].type' 'string' is not float, int, bool or trigger"},
        {R"({"clips": [{"name": "c", "length": 0}], "states": [{"name": "a"}]})",
         "field 'clips[0].length' must be above 0"},
        {R"({"clips": [{"name": "c", "length": 1e300}], "states": [{"name": "a"}]})",
         "field 'clips[0].length' is out of range"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "alpha", "keys": [{"t": 0.5, "v": 1}, {"t": 0.2, "v": 0}]}]}],
             "states": [{"name": "a"}]})",
         "field 'clips[0].curves[0].keys[1].t' keys must be in time order"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "alpha", "keys": [{"t": 2, "v": 1}]}]}],
             "states": [{"name": "a"}]})",
         "field 'clips[0].curves[0].keys[0].t' lies outside the clip"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "colour", "keys": [{"t": 0, "v": 1}]}]}],
             "states": [{"name": "a"}]})",
         "'colour' is not a property clips animate"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "position", "keys": [{"t": 0, "v": [1]}]}]}],
             "states": [{"name": "a"}]})",
         "field 'clips[0].curves[0].keys[0].v' must be [x, y] or [x, y, z]"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [1, 1, 1]}]}]}],
             "states": [{"name": "a"}]})",
         "every key of a curve needs the same number of values"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"t": 0, "function": "F", "int": 1, "string": "x"}]}],
             "states": [{"name": "a"}]})",
         "field 'clips[0].events[0]' an event takes one argument at most"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"t": 0, "function": "F", "int": 1.5}]}], "states": [{"name": "a"}]})",
         "field 'clips[0].events[0].int' must be a whole number"},
        {R"({"parameters": [{"name": "p", "type": "trigger"}], "states": [{"name": "a"}], "anyState": [{"to": "a"}]})",
         "field 'anyState[0].conditions' a transition from any state needs conditions"},
        {R"({"states": [{"name": "a"}], "entry": "b"})", "field 'entry' no state named 'b'"},
        {R"({"states": [{"name": 5}]})", "field 'states[0].name' must be a text"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh world for each case starts with an empty log, which the count of one below
        // depends on.
        TestWorld tw;
        EXPECT_EQ(AnimatorController::Parse(c.json, "case.json"), nullptr);
        ASSERT_EQ(tw.log().Count(engine::LogLevel::Error), 1);
        // The second argument of Parse serves only as the name shown in messages here, since no
        // such file is opened.
        EXPECT_TRUE(tw.log().Contains("Animator controller 'case.json'"));
        EXPECT_TRUE(tw.log().Contains(c.fragment)) << tw.log().Entries().back().text;
    }
}

// Goes through a file that does not exist, one with a faulty condition and one that is sound. The
// log is shared by all three, so each check looks for its own file name.
TEST(AnimatorControllerAsset, FilesAreReadWithTheirNameInEveryError) {
    TestWorld tw;
    EXPECT_EQ(AnimatorController::Load(DataPath("no_such_file.json")), nullptr);
    // The expected text starts at the file name because the folders before it differ between
    // machines.
    EXPECT_TRUE(tw.log().Contains("no_such_file.json': the file can't be read"));
    EXPECT_EQ(AnimatorController::Load(DataPath("broken.json")), nullptr);
    EXPECT_TRUE(
        tw.log().Contains("broken.json': field 'states[0].transitions[0].conditions[0].param'"));

    auto c = AnimatorController::Load(DataPath("popup.json"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->states().size(), 3u);
    // States are handled by index, so the entry state is compared with the result of FindState.
    EXPECT_EQ(c->entryState(), c->FindState("closed"));
    EXPECT_EQ(c->parameters().size(), 1u);
    const auto* open = c->ClipOf(c->FindState("opening"));
    // Ends the test here if the state has no clip, since the pointer is used next.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->events.size(), 1u);
    EXPECT_EQ(open->events[0].function, "OnFinishAnimation");
}

// Loads every entry of the animators folder by its name without the extension, so a new asset is
// covered as soon as it is added.
TEST(AnimatorControllerAsset, TheSampleAssetsLoad) {
    TestWorld tw;
    const auto dir = std::filesystem::path(Resources::AssetsRoot()) / "animators";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        const auto byName = Resources::Load<AnimatorController>(entry.path().stem().string());
        EXPECT_NE(byName, nullptr);
        // A second load must return the same object, which shows that the controller is shared and
        // not parsed again.
        EXPECT_EQ(Resources::Load<AnimatorController>(entry.path().stem().string()), byName);
        ++loaded;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(loaded, 1);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
