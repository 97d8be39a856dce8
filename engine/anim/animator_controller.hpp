#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/name.hpp"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    std::uint64_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A test of one parameter: If / IfNot (bools; If for triggers), Greater / Less (numbers),
// Equals / NotEquals (whole numbers).
struct AnimatorCondition {
    enum class Mode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0;
};

// A move to another state when every condition holds and, with an exit time, when the state's
// normalised time reaches it (in a looping state, an exit time below 1 is met on every loop).
// Transitions are instant; the target starts at `offset` (normalised).
struct AnimatorTransition {
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::uint64_t hash = 0;
    int clip = -1;  // -1: an empty state, one second long
    float speed = 1;
    // Entering it puts every property its clip does not animate back to its initial value.
    bool writeDefaults = true;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> resetBindings;  // what writeDefaults puts back
};

// A property of an object under the animated one: "" is the animator's own object, "A/B" a
// descendant by names (as Transform::Find).
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
};

// An animator controller asset: parameters, clips, states with transitions, transitions from
// any state, and the state an animator enters first. Immutable once loaded; animators share it.
//
// The asset is JSON:
//   { "parameters": [ {"name": "open", "type": "bool", "default": false},
//                     {"name": "tap", "type": "trigger"} ],          // float, int, bool, trigger
//     "clips": [ { "name": "pop", "length": 0.5, "loop": false,
//                  "curves": [ { "path": "Icon", "property": "scale",   // position, position.x,
//                                "interpolation": "linear",  // position.y, scale, scale.x,
//                                scale.y, "keys": [ {"t": 0, "v": [0, 0]},     // rotation, alpha,
//                                active,
//                                          {"t": 0.5, "v": [1, 1]} ] } ],        // sprite
//                  "events": [ {"t": 0.5, "function": "OnFinishAnimation"},
//                              {"t": 0.2, "function": "CallGenericEvent", "int": 1} ] } ],
//     "states": [ { "name": "idle", "clip": "pop", "speed": 1, "writeDefaults": true,
//                   "transitions": [ { "to": "open", "exitTime": 0.9, "offset": 0,
//                                      "conditions": [ {"param": "open", "op": "if"} ] } ] } ],
//     "anyState": [ { "to": "idle", "conditions": [ {"param": "tap"} ],
//                     "canTransitionToSelf": false } ],
//     "entry": "idle" }
// Key values: a number, or [x, y] / [x, y, z] for position and scale, true/false for active, a
// name for sprite. Condition ops: "if" (default), "ifNot", "greater", "less", "equals",
// "notEquals", with "value". An event takes at most one of "int", "float", "string". The first
// state is the entry when "entry" is absent.
class AnimatorController {
public:
    // Loaded by name through Resources: <assets root>/animators/<name>.json.
    static constexpr const char* kAssetFolder = "animators";

    // A malformed or missing asset gives null and one error line naming the file and the field.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json,
                                                           std::string_view source);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    int entryState() const { return entry_; }

    int FindState(const Name& name) const;      // -1 when absent
    int FindParameter(const Name& name) const;  // -1 when absent
    const AnimationClip* ClipOf(int state) const;

private:
    friend class AnimatorControllerParser;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<AnimationBinding> bindings_;
    int entry_ = 0;
};

}  // namespace engine
