/*
 * Builds an AnimatorController from JSON text and looks up its states, parameters and clips. Load
 * checks the file's size and reads it, Parse decodes the text, and AnimatorControllerParser fills
 * the controller section by section. The order of sections matters, because later ones store
 * indices into earlier ones: a condition holds a parameter index, a state a clip index, a curve a
 * binding index. A failed check throws a ParseError that unwinds to Parse, which logs it and
 * returns null, so a half-filled controller is not handed out.
 */
#include "engine/anim/animator_controller.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/sys/file_io.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

// Limits on what one asset may hold, so a bad file cannot make us allocate without bound.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
// Applies to one array at a time, so two clips may have 4096 curves each. The binding list shared
// by the clips is held to the same number.
constexpr std::size_t kMaxItems = 4096;   // parameters, clips, states, curves, events, transitions
constexpr std::size_t kMaxKeys = 100000;  // keys per curve
// Compared with std::string::size(), so it counts bytes; a text of exactly 256 still passes.
constexpr std::size_t kMaxTextLength = 256;

// Ties a property's name in the JSON to its enum value and to how many numbers one key of its
// curve holds.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int components;  // 0: two or three
};
// Names must match exactly, including case. A sprite counts as one component because its number is
// an index into the curve's list of sprite names.
constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position, 0},    {"position.x", AnimatedProperty::PositionX, 1},
    {"position.y", AnimatedProperty::PositionY, 1}, {"scale", AnimatedProperty::Scale, 0},
    {"scale.x", AnimatedProperty::ScaleX, 1},       {"scale.y", AnimatedProperty::ScaleY, 1},
    {"rotation", AnimatedProperty::Rotation, 1},    {"alpha", AnimatedProperty::Alpha, 1},
    {"active", AnimatedProperty::Active, 1},        {"sprite", AnimatedProperty::Sprite, 1},
};

// Not derived from std::exception, so Parse needs a catch clause of its own for it.
struct ParseError {
    std::string field;
    std::string message;
};

}  // namespace

// Reads the JSON form into a controller; the first problem found ends it with the field named.
class AnimatorControllerParser {
public:
    // Keeps a reference, so the controller must outlive the parser. It should be a fresh one,
    // since Run appends to its lists.
    explicit AnimatorControllerParser(AnimatorController& c) : c_(c) {}

    // Parameters and clips come before states because transitions look up parameters by name and
    // states look up clips. A missing optional section leaves its list empty.
    void Run(const Json& root) {
        if (!root.is_object()) Fail("", "the asset must be a JSON object");
        if (root.contains("parameters")) Parameters(Array(root["parameters"], "parameters"));
        if (root.contains("clips")) Clips(Array(root["clips"], "clips"));
        const Json& states = Array(Required(root, "states", ""), "states");
        // entry_ starts at 0, so without this check an empty list would leave the entry index
        // pointing past the end.
        if (states.empty()) Fail("states", "a controller needs at least one state");
        // Names first, so transitions may point forwards.
        for (std::size_t i = 0; i < states.size(); ++i) {
            // The path of the value being read, extended on the way down, so that an error names a
            // field such as "states[2].transitions[0].to".
            const std::string at = "states[" + std::to_string(i) + "]";
            AnimatorState s;
            s.name = Text(Required(Object(states[i], at), "name", at), at + ".name");
            s.hash = HashName(s.name);
            // FindState sees just the states added so far, so of two equal names the later one is
            // reported: idle, open, idle fails at states[2].name.
            if (FindState(s.name) >= 0) Fail(at + ".name", "a second state named '" + s.name + "'");
            c_.states_.push_back(std::move(s));
        }
        // The first pass added one state per entry, so index i means the same in both lists. The
        // vector no longer grows here, which keeps the reference passed to State valid.
        for (std::size_t i = 0; i < states.size(); ++i)
            State(states[i], "states[" + std::to_string(i) + "]", c_.states_[i]);
        if (root.contains("anyState")) {
            const Json& any = Array(root["anyState"], "anyState");
            for (std::size_t i = 0; i < any.size(); ++i) {
                const std::string at = "anyState[" + std::to_string(i) + "]";
                AnimatorTransition t = Transition(any[i], at);
                // An exit time alone is not enough here, unlike in a state's own transitions, so
                // the check sits with the caller and not in Transition.
                if (t.conditions.empty())
                    Fail(at + ".conditions", "a transition from any state needs conditions");
                c_.anyState_.push_back(std::move(t));
            }
        }
        if (root.contains("entry")) {
            const std::string entry = Text(root["entry"], "entry");
            c_.entry_ = FindState(entry);
            if (c_.entry_ < 0) Fail("entry", "no state named '" + entry + "'");
        }
        // Has to come last: it needs the complete binding list and the clip index of each state.
        ResetLists();
    }

private:
    // Being noreturn, it lets the readers below use a value right after its check without an else
    // branch.
    [[noreturn]] static void Fail(std::string field, std::string message) {
        throw ParseError{std::move(field), std::move(message)};
    }
    // The const operator[] of nlohmann::json requires the key to exist, so the check must come
    // first. An empty `at` means the root, whose fields are named without a leading dot. The
    // reference returned points into the parsed document, which outlives the parser's run.
    static const Json& Required(const Json& o, const char* key, const std::string& at) {
        if (!o.is_object() || !o.contains(key))
            Fail(at.empty() ? key : at + "." + key, "is missing");
        return o[key];
    }
    static const Json& Object(const Json& v, const std::string& at) {
        if (!v.is_object()) Fail(at, "must be an object");
        return v;
    }
    // Checks the size before the caller loops over the entries or stores anything from them. An
    // array of exactly `limit` entries passes.
    static const Json& Array(const Json& v, const std::string& at, std::size_t limit = kMaxItems) {
        if (!v.is_array()) Fail(at, "must be an array");
        if (v.size() > limit) Fail(at, "holds more than " + std::to_string(limit) + " entries");
        return v;
    }
    static std::string Text(const Json& v, const std::string& at) {
        if (!v.is_string()) Fail(at, "must be a text");
        std::string s = v.get<std::string>();
        if (s.size() > kMaxTextLength)
            Fail(at, "is longer than " + std::to_string(kMaxTextLength) + " characters");
        return s;
    }
    // Takes whole and fractional JSON numbers alike, so 1 and 1.0 both work for a float field.
    static double Number(const Json& v, const std::string& at) {
        if (!v.is_number()) Fail(at, "must be a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) Fail(at, "must be a finite number");
        return d;
    }
    // The bound lies well below the largest float, about 3.4e38, so the cast can't overflow: 1e35
    // is refused, not turned into infinity.
    static float Float(const Json& v, const std::string& at) {
        const double d = Number(v, at);
        if (std::fabs(d) > 1e30) Fail(at, "is out of range");
        return static_cast<float>(d);
    }
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused and does not
    // wrap. 2.0 is refused too, since JSON numbers with a fraction part are stored as floating
    // point.
    static int Int(const Json& v, const std::string& at) {
        if (!v.is_number_integer()) Fail(at, "must be a whole number");
        const auto i = v.get<std::int64_t>();
        if (i < -2147483647 || i > 2147483647) Fail(at, "is out of range");
        return static_cast<int>(i);
    }
    static bool Bool(const Json& v, const std::string& at) {
        if (!v.is_boolean()) Fail(at, "must be true or false");
        return v.get<bool>();
    }
    // A missing key gives the fallback, but a key that is present must satisfy the reader, so an
    // explicit null is an error. T is deduced from the fallback, which is why text callers pass a
    // std::string and not a literal.
    template <class T, class F>
    static T Optional(const Json& o, const char* key, const std::string& at, T fallback, F read) {
        if (!o.contains(key)) return fallback;
        return read(o[key], at + "." + key);
    }

    int FindState(const std::string& name) const {
        for (std::size_t i = 0; i < c_.states_.size(); ++i)
            if (c_.states_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Keeps the file's order, since a parameter's position in the list is the index its conditions
    // store.
    void Parameters(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "parameters[" + std::to_string(i) + "]";
            const Json& o = Object(list[i], at);
            AnimatorParameter p;
            p.name = Text(Required(o, "name", at), at + ".name");
            p.hash = HashName(p.name);
            // Names must be unique because Condition keeps the last match while FindParameter
            // returns the first; with duplicates the two would mean different parameters.
            for (const auto& q : c_.parameters_)
                if (q.name == p.name)
                    Fail(at + ".name", "a second parameter named '" + p.name + "'");
            const std::string type = Text(Required(o, "type", at), at + ".type");
            const std::string def = at + ".default";
            // The default is read by the reader of the declared type, so a bool with default 1 is
            // an error. The default fields of the other types stay at zero or false.
            if (type == "float") {
                p.type = AnimatorParameterType::Float;
                p.defaultFloat = Optional(o, "default", at, 0.0f, Float);
            } else if (type == "int") {
                p.type = AnimatorParameterType::Int;
                p.defaultInt = Optional(o, "default", at, 0, Int);
            } else if (type == "bool") {
                p.type = AnimatorParameterType::Bool;
                p.defaultBool = Optional(o, "default", at, false, Bool);
            } else if (type == "trigger") {
                p.type = AnimatorParameterType::Trigger;
            } else {
                Fail(at + ".type", "'" + type + "' is not float, int, bool or trigger");
            }
            c_.parameters_.push_back(std::move(p));
        }
    }

    void Clips(const Json& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "clips[" + std::to_string(i) + "]";
            const Json& o = Object(list[i], at);
            AnimationClip clip;
            clip.name = Text(Required(o, "name", at), at + ".name");
            for (const auto& other : c_.clips_)
                if (other.name == clip.name)
                    Fail(at + ".name", "a second clip named '" + clip.name + "'");
            clip.length = Float(Required(o, "length", at), at + ".length");
            // Normalised time divides by the length, so 0 can't be allowed. A positive number too
            // small for a float has already become 0 here and is refused as well.
            if (!(clip.length > 0)) Fail(at + ".length", "must be above 0");
            clip.loop = Optional(o, "loop", at, false, Bool);
            if (o.contains("curves")) {
                const Json& curves = Array(o["curves"], at + ".curves");
                for (std::size_t k = 0; k < curves.size(); ++k)
                    clip.curves.push_back(
                        Curve(curves[k], at + ".curves[" + std::to_string(k) + "]", clip.length));
            }
            if (o.contains("events")) {
                const Json& events = Array(o["events"], at + ".events");
                for (std::size_t k = 0; k < events.size(); ++k)
                    clip.events.push_back(
                        Event(events[k], at + ".events[" + std::to_string(k) + "]", clip.length));
                // Events may be listed in any order, unlike keys. The stable sort keeps the file's
                // order among equal times: events at 0.5, 0.2, 0.5 become 0.2, then the two at 0.5
                // as written.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) {
                                     return a.time < b.time;
                                 });
            }
            // Sorted and without duplicates, as the binary search in ResetLists needs: curves on
            // bindings 3, 1, 3 give the list 1, 3.
            for (const AnimationCurve& c : clip.curves) clip.bindings.push_back(c.binding);
            std::sort(clip.bindings.begin(), clip.bindings.end());
            clip.bindings.erase(std::unique(clip.bindings.begin(), clip.bindings.end()),
                                clip.bindings.end());
            c_.clips_.push_back(std::move(clip));
        }
    }

    // Stores keys flat: one time per key and `components` numbers per key in values. Scale keys
    // [0, 0] at 0 and [1, 1] at 0.5 give times 0, 0.5 and values 0, 0, 1, 1, so key k starts at
    // values[k * components].
    AnimationCurve Curve(const Json& v, const std::string& at, float length) {
        const Json& o = Object(v, at);
        AnimationCurve c;
        const std::string path = Optional(o, "path", at, std::string(), Text);
        const std::string prop = Text(Required(o, "property", at), at + ".property");
        const PropertyName* found = nullptr;
        for (const PropertyName& p : kProperties)
            if (prop == p.name) found = &p;
        if (!found) Fail(at + ".property", "'" + prop + "' is not a property clips animate");
        c.property = found->property;
        c.binding = Binding(path, c.property);
        const std::string interp = Optional(o, "interpolation", at, std::string("linear"), Text);
        if (interp == "linear") {
            c.interpolation = KeyInterpolation::Linear;
        } else if (interp == "step") {
            c.interpolation = KeyInterpolation::Step;
        } else if (interp == "smooth") {
            c.interpolation = KeyInterpolation::Smooth;
        } else {
            Fail(at + ".interpolation", "'" + interp + "' is not linear, step or smooth");
        }
        // There is nothing between true and false or between two pictures, so these curves step
        // whatever the file asks for. An unknown interpolation name has already failed above, even
        // for them.
        if (c.property == AnimatedProperty::Active || c.property == AnimatedProperty::Sprite)
            c.interpolation = KeyInterpolation::Step;
        const Json& keys = Array(Required(o, "keys", at), at + ".keys", kMaxKeys);
        if (keys.empty()) Fail(at + ".keys", "a curve needs at least one key");
        // For position and scale this is 0 until the first key sets it to 2 or 3.
        c.components = found->components;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string kat = at + ".keys[" + std::to_string(k) + "]";
            const Json& key = Object(keys[k], kat);
            const float t = Float(Required(key, "t", kat), kat + ".t");
            if (t < 0 || t > length)
                Fail(kat + ".t", "lies outside the clip (0 to " + std::to_string(length) + ")");
            // Equal times are accepted, which allows a jump: 0, 0.5, 0.5 passes, while 0.5, 0.2
            // fails.
            if (!c.times.empty() && t < c.times.back())
                Fail(kat + ".t", "keys must be in time order");
            c.times.push_back(t);
            const Json& value = Required(key, "v", kat);
            const std::string vat = kat + ".v";
            switch (c.property) {
                case AnimatedProperty::Position:
                case AnimatedProperty::Scale: {
                    if (!value.is_array() || value.size() < 2 || value.size() > 3)
                        Fail(vat, "must be [x, y] or [x, y, z]");
                    const int n = static_cast<int>(value.size());
                    if (c.components == 0) c.components = n;
                    // The flat layout works with one stride per curve, so [0, 0] followed by [1,
                    // 1, 1] is refused.
                    if (n != c.components)
                        Fail(vat, "every key of a curve needs the same number of values");
                    for (int j = 0; j < n; ++j)
                        c.values.push_back(Float(value[static_cast<std::size_t>(j)], vat));
                    break;
                }
                case AnimatedProperty::Active:
                    c.values.push_back(Bool(value, vat) ? 1.0f : 0.0f);
                    break;
                case AnimatedProperty::Sprite:
                    c.sprites.push_back(Text(value, vat));
                    // The value is the key's own index, which is also the index of its name in
                    // sprites. A float holds it exactly, since kMaxKeys is far below 2^24.
                    c.values.push_back(static_cast<float>(k));
                    break;
                default:
                    c.values.push_back(Float(value, vat));
                    break;
            }
        }
        return c;
    }

    // Returns the index of a path and property pair, adding it on first use. Clips that animate
    // the same pair share one index, which is what lets ResetLists compare clips. The match is
    // exact: "position" and "position.x" on one object are two bindings.
    int Binding(const std::string& path, AnimatedProperty property) {
        auto& list = c_.bindings_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].path == path && list[i].property == property) return static_cast<int>(i);
        // Array limits the curves of one clip, but many clips together could still grow this
        // shared list, so it is checked here too.
        if (list.size() >= kMaxItems) Fail("clips", "too many animated properties");
        list.push_back({path, property});
        return static_cast<int>(list.size()) - 1;
    }

    AnimationEvent Event(const Json& v, const std::string& at, float length) {
        const Json& o = Object(v, at);
        AnimationEvent e;
        e.time = Float(Required(o, "t", at), at + ".t");
        // Both ends are allowed, so an event may sit exactly on the clip's first or last moment.
        if (e.time < 0 || e.time > length)
            Fail(at + ".t", "lies outside the clip (0 to " + std::to_string(length) + ")");
        e.function = Text(Required(o, "function", at), at + ".function");
        if (e.function.empty()) Fail(at + ".function", "must name a method");
        e.hash = HashName(e.function);
        // Counted so that a second argument is noticed: {"int": 1, "float": 2} would otherwise
        // keep both values with arg set to Float. With none of the three keys, arg keeps its
        // default.
        int args = 0;
        if (o.contains("int")) {
            e.arg = AnimationEvent::Arg::Int;
            e.intValue = Int(o["int"], at + ".int");
            ++args;
        }
        if (o.contains("float")) {
            e.arg = AnimationEvent::Arg::Float;
            e.floatValue = Float(o["float"], at + ".float");
            ++args;
        }
        if (o.contains("string")) {
            e.arg = AnimationEvent::Arg::String;
            e.stringValue = Text(o["string"], at + ".string");
            ++args;
        }
        if (args > 1) Fail(at, "an event takes one argument at most");
        return e;
    }

    // Fills in a state whose name and hash the first pass has set. Without a "clip" key the index
    // stays -1, which marks an empty state.
    void State(const Json& v, const std::string& at, AnimatorState& s) {
        const Json& o = Object(v, at);
        if (o.contains("clip")) {
            const std::string clip = Text(o["clip"], at + ".clip");
            for (std::size_t i = 0; i < c_.clips_.size(); ++i)
                if (c_.clips_[i].name == clip) s.clip = static_cast<int>(i);
            if (s.clip < 0) Fail(at + ".clip", "no clip named '" + clip + "'");
        }
        s.speed = Optional(o, "speed", at, 1.0f, Float);
        // 0 is accepted; such a state's own time stands still.
        if (s.speed < 0) Fail(at + ".speed", "must not be negative");
        s.writeDefaults = Optional(o, "writeDefaults", at, true, Bool);
        if (o.contains("transitions")) {
            const Json& list = Array(o["transitions"], at + ".transitions");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string tat = at + ".transitions[" + std::to_string(i) + "]";
                AnimatorTransition t = Transition(list[i], tat);
                // With neither, nothing would hold the transition back and the state would be left
                // as soon as it was entered.
                if (t.conditions.empty() && !t.hasExitTime)
                    Fail(tat, "a transition needs conditions or an exit time");
                s.transitions.push_back(std::move(t));
            }
        }
    }

    // Shared by states and any-state lists. Call it after all state names and parameters are in,
    // since it turns names into indices at once.
    AnimatorTransition Transition(const Json& v, const std::string& at) {
        const Json& o = Object(v, at);
        AnimatorTransition t;
        const std::string to = Text(Required(o, "to", at), at + ".to");
        t.to = FindState(to);
        if (t.to < 0) Fail(at + ".to", "no state named '" + to + "'");
        if (o.contains("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = Float(o["exitTime"], at + ".exitTime");
            // Values above 1 are valid and count loops: 2.5 means halfway through the third pass
            // of a looping clip.
            if (t.exitTime < 0) Fail(at + ".exitTime", "must not be negative");
        }
        t.offset = Optional(o, "offset", at, 0.0f, Float);
        if (t.offset < 0 || t.offset > 1) Fail(at + ".offset", "must lie between 0 and 1");
        t.canTransitionToSelf = Optional(o, "canTransitionToSelf", at, true, Bool);
        if (o.contains("conditions")) {
            const Json& list = Array(o["conditions"], at + ".conditions");
            for (std::size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(
                    Condition(list[i], at + ".conditions[" + std::to_string(i) + "]"));
        }
        return t;
    }

    AnimatorCondition Condition(const Json& v, const std::string& at) {
        using Mode = AnimatorCondition::Mode;
        const Json& o = Object(v, at);
        AnimatorCondition c;
        const std::string param = Text(Required(o, "param", at), at + ".param");
        // The field's own default is 0, a valid index, so it must be set to -1 for the search to
        // show that nothing matched.
        c.parameter = -1;
        for (std::size_t i = 0; i < c_.parameters_.size(); ++i)
            if (c_.parameters_[i].name == param) c.parameter = static_cast<int>(i);
        if (c.parameter < 0) Fail(at + ".param", "no parameter named '" + param + "'");
        const AnimatorParameterType type =
            c_.parameters_[static_cast<std::size_t>(c.parameter)].type;
        // "if" fits bools and triggers, so a condition on a float or int has to name its op;
        // leaving it out fails the type check below.
        const std::string op = Optional(o, "op", at, std::string("if"), Text);
        struct OpName {
            const char* name;
            Mode mode;
        };
        static constexpr OpName kOps[] = {
            {"if", Mode::If},     {"ifNot", Mode::IfNot},   {"greater", Mode::Greater},
            {"less", Mode::Less}, {"equals", Mode::Equals}, {"notEquals", Mode::NotEquals}};
        // A separate flag is needed because the mode already defaults to If, which would hide an
        // unknown op.
        bool known = false;
        for (const OpName& k : kOps)
            if (op == k.name) {
                c.mode = k.mode;
                known = true;
            }
        if (!known)
            Fail(at + ".op", "'" + op + "' is not if, ifNot, greater, less, equals or notEquals");
        // Triggers can just be tested as set, bools as set or not set. Floats get no equality
        // test, since computed floats rarely match a value exactly; ints take all four
        // comparisons.
        bool fits = false;
        switch (type) {
            case AnimatorParameterType::Trigger:
                fits = c.mode == Mode::If;
                break;
            case AnimatorParameterType::Bool:
                fits = c.mode == Mode::If || c.mode == Mode::IfNot;
                break;
            case AnimatorParameterType::Float:
                fits = c.mode == Mode::Greater || c.mode == Mode::Less;
                break;
            case AnimatorParameterType::Int:
                fits = c.mode != Mode::If && c.mode != Mode::IfNot;
                break;
        }
        if (!fits) Fail(at + ".op", "'" + op + "' does not apply to parameter '" + param + "'");
        // If and IfNot compare against nothing, so a "value" given with them is not read. The
        // others require one, and for an int parameter it must be whole: 2.5 is refused.
        if (c.mode != Mode::If && c.mode != Mode::IfNot) {
            const Json& value = Required(o, "value", at);
            c.threshold = type == AnimatorParameterType::Int
                              ? static_cast<float>(Int(value, at + ".value"))
                              : Float(value, at + ".value");
        }
        return c;
    }

    // What writeDefaults puts back when a state is entered: every binding its clip leaves alone.
    void ResetLists() {
        // Worked out once at load, so entering a state needs no search. With bindings 0, 1, 2 and
        // a clip that animates 1, the list is 0, 2; a state without a clip gets 0, 1, 2. States
        // with writeDefaults off keep an empty list.
        for (AnimatorState& s : c_.states_) {
            if (!s.writeDefaults) continue;
            const AnimationClip* clip =
                s.clip >= 0 ? &c_.clips_[static_cast<std::size_t>(s.clip)] : nullptr;
            for (std::size_t b = 0; b < c_.bindings_.size(); ++b) {
                const int bi = static_cast<int>(b);
                if (!clip || !std::binary_search(clip->bindings.begin(), clip->bindings.end(), bi))
                    s.resetBindings.push_back(bi);
            }
        }
    }

    AnimatorController& c_;
};

// `source` becomes the controller's name and labels the log lines; it is not opened as a file.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json,
                                                                    std::string_view source) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::string(source);
    const std::string where = "Animator controller '" + std::string(source) + "'";
    Json root;
    // Syntax errors are caught apart from the run below because they have no field to name, just
    // the library's own message.
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        Log::Error(where + ": not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    try {
        AnimatorControllerParser(*c).Run(root);
    } catch (const ParseError& e) {
        Log::Error(where + ": field '" + e.field + "' " + e.message);
        return nullptr;
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
        return nullptr;
    }
    return c;
}

// The size is checked before reading, so an oversized file is refused without being loaded into
// memory. The error_code overload reports a missing file through `ec` and does not throw.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Error("Animator controller '" + path + "': the file can't be read");
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        Log::Error("Animator controller '" + path + "': the file is larger than " +
                   std::to_string(kMaxFileBytes) + " bytes");
        return nullptr;
    }
    // Can still fail after the size was obtained, for instance when the file is removed in between
    // or may not be opened.
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        Log::Error("Animator controller '" + path + "': the file can't be read");
        return nullptr;
    }
    return Parse(*text, path);
}

// Comparing hashes first rules out most states cheaply; the text comparison then settles the case
// of two names sharing a hash.
int AnimatorController::FindState(const Name& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == name.hash && states_[i].name == name.text)
            return static_cast<int>(i);
    return -1;
}

// The result is the same index that AnimatorCondition::parameter holds, so both can address one
// array of values.
int AnimatorController::FindParameter(const Name& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == name.hash && parameters_[i].name == name.text)
            return static_cast<int>(i);
    return -1;
}

// Null means either an index out of range, including the -1 of a failed lookup, or a state without
// a clip. The pointer leads into the controller's own list, so it is valid while the controller
// lives.
const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
    const int clip = states_[static_cast<std::size_t>(state)].clip;
    return clip >= 0 ? &clips_[static_cast<std::size_t>(clip)] : nullptr;
}

}  // namespace engine
