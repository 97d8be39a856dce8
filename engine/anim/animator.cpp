/*
 * Runs a state machine over animation clips and writes the current clip's values onto the
 * animator's object and the objects below it. A step takes transitions that are ready, moves state
 * time from one exit time to the next while running the events it crosses, and then applies one
 * pose for the state it ends in. Objects and components are looked up once by a lazy bind, which
 * also records the values to put back later. Event handlers may re-enter, redirect, disable or
 * destroy the animator, so each state change bumps a serial that the running step compares after
 * every event.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {

// Transitions taken one after another in one step, at most (a loop of instant transitions
// would otherwise never end).
constexpr int kMaxHopsPerStep = 8;
// Passes of a looping clip whose events run in one step, at most.
constexpr double kMaxPassesPerStep = 64;

// A state without a clip counts as one second long, so normalized times and exit times still work
// for it.
double LengthOf(const AnimationClip* clip) {
    return clip ? clip->length : 1.0;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// --- controller and parameters -------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Setting the same controller again changes nothing: parameters, state and bindings carry on.
    // Rebind is the way to start over with it.
    if (controller == controller_) return;
    // WriteInitial reads the property kinds from controller_, so the old values must go back
    // before the controller is swapped and bound_ is cleared. With needsBind_ set there is nothing
    // recorded to put back.
    if (!needsBind_) RestoreInitial();
    if (advancing_) retired_ = controller_;  // the step still reads the old one
    controller_ = std::move(controller);
    bound_.clear();
    needsBind_ = true;
    ResetParameters();
    ResetState();
}

// Rebuilds the values in the order of the controller's parameters, so one index serves both lists;
// conditions and setters rely on that. Triggers start unset.
void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        Value v{};
        switch (p.type) {
            case AnimatorParameterType::Float:
                v.f = p.defaultFloat;
                break;
            case AnimatorParameterType::Int:
                v.i = p.defaultInt;
                break;
            case AnimatorParameterType::Bool:
                v.b = p.defaultBool;
                break;
            case AnimatorParameterType::Trigger:
                v.b = false;
                break;
        }
        parameters_.push_back(v);
    }
}

// Back to the entry state at time 0, or to -1 without a controller. The new serial makes a step
// that is in the middle of its events stop. Unlike Enter, this writes no property back.
void Animator::ResetState() {
    state_ = controller_ ? controller_->entryState() : -1;
    stateTime_ = 0;
    freshState_ = true;
    ++serial_;
}

// Returns the parameter's index, or -1 after a warning when the name is unknown or the type
// differs. Types must match exactly: SetFloat on an int parameter is refused, not converted. On -1
// the setters do nothing and the getters return false or 0.
int Animator::Parameter(const Name& name, AnimatorParameterType type, const char* what) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator '" + gameObject().name() + "': parameter '" +
                     std::string(name.text) + "' does not exist (" + what + ")");
        return -1;
    }
    const AnimatorParameterType actual =
        controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        Log::Warning("Animator '" + gameObject().name() + "': parameter '" +
                     std::string(name.text) + "' is a " + TypeName(actual) + ", not a " +
                     TypeName(type) + " (" + what + ")");
        return -1;
    }
    return i;
}

// The trigger stays set across steps until Take uses a transition that has it as a condition,
// ResetTrigger clears it, or the parameters are reset.
void Animator::SetTrigger(const Name& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        parameters_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(const Name& name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        parameters_[static_cast<std::size_t>(i)].b = false;
}
void Animator::SetBool(const Name& name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        parameters_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(const Name& name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && parameters_[static_cast<std::size_t>(i)].b;
}
void Animator::SetInteger(const Name& name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        parameters_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(const Name& name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetFloat(const Name& name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        parameters_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(const Name& name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)].f : 0.0f;
}

// --- states --------------------------------------------------------------------------------------

void Animator::Play(const Name& state) {
    const int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator '" + gameObject().name() + "': state '" + std::string(state.text) +
                     "' could not be found");
        return;
    }
    // Asking for the state that is already current lets it run on, so calling this every frame
    // does not restart it. It restarts only once finished: a looping clip never is, and a state
    // without a clip is after one second.
    if (i == state_) {
        const AnimationClip* clip = controller_->ClipOf(i);
        const bool finished = !(clip && clip->loop) && stateTime_ >= LengthOf(clip);
        if (!finished) return;
    }
    Enter(i, 0);
}

void Animator::Play(const Name& state, float normalizedTime) {
    const int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator '" + gameObject().name() + "': state '" + std::string(state.text) +
                     "' could not be found");
        return;
    }
    // This overload restarts even the current state. Negative, infinite and NaN times become 0.
    // Times above 1 are kept: 1.5 on a clip of 2 seconds enters at 3 seconds, which for a loop is
    // halfway through its second pass.
    const double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    Enter(i, t * LengthOf(controller_->ClipOf(i)));
}

bool Animator::HasState(const Name& state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    const AnimationClip* clip = controller_->ClipOf(state_);
    const double len = LengthOf(clip);
    info.name = s.name;
    info.nameHash = s.hash;
    // State time is not wrapped, so the whole part counts finished passes: 5 seconds into a loop
    // of 2 seconds gives 2.5. A state that does not loop also goes past 1 while it stays current.
    info.normalizedTime = static_cast<float>(stateTime_ / len);
    info.length = static_cast<float>(len);
    info.speed = s.speed;
    info.loop = clip && clip->loop;
    return info;
}

void Animator::SetSpeed(float speed) {
    // Negative speeds become 0, which holds the time still; a value that is not finite falls back
    // to normal speed.
    speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f;
}

// Every change of state but a reset comes through here. freshState_ marks that nothing at the
// start time itself has run yet, so an event or exit time lying exactly there still counts. The
// bindings listed by the new state then return to the values recorded by Bind.
void Animator::Enter(int state, double time) {
    state_ = state;
    stateTime_ = time;
    freshState_ = true;
    ++serial_;
    if (needsBind_) return;  // binding records the current values anyway
    for (int b : controller_->states()[static_cast<std::size_t>(state)].resetBindings)
        WriteInitial(static_cast<std::size_t>(b));
}

// True when all conditions hold, so a transition without conditions always passes. If and IfNot
// read the flag, which serves bools and triggers alike.
bool Animator::Holds(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = parameters_[static_cast<std::size_t>(c.parameter)];
        const AnimatorParameterType type =
            controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = v.b;
                break;
            case Mode::IfNot:
                ok = !v.b;
                break;
            case Mode::Greater:
                // Integers are compared as floats against the threshold, and strictly: 3 passes
                // Greater 2.5, but not Greater 3.
                ok = type == AnimatorParameterType::Int ? static_cast<float>(v.i) > c.threshold
                                                        : v.f > c.threshold;
                break;
            case Mode::Less:
                ok = type == AnimatorParameterType::Int ? static_cast<float>(v.i) < c.threshold
                                                        : v.f < c.threshold;
                break;
            case Mode::Equals:
                // Equality reads the integer value whatever the parameter's type, so it is
                // meaningful for int parameters.
                ok = static_cast<float>(v.i) == c.threshold;
                break;
            case Mode::NotEquals:
                ok = static_cast<float>(v.i) != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers this transition tests; other set triggers wait for their own
// transitions. The offset is a fraction of the target's length: 0.25 into a clip of 2 seconds
// enters at 0.5 seconds.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            parameters_[static_cast<std::size_t>(c.parameter)].b = false;
    }
    Enter(t.to, t.offset * LengthOf(controller_->ClipOf(t.to)));
}

// A transition that may be taken before time moves: its conditions hold and, with an exit
// time, the state is past it (exit times below 1 of looping states are only met by crossing).
const AnimatorTransition* Animator::ReadyTransition() {
    const AnimationClip* clip = controller_->ClipOf(state_);
    const double normalized = stateTime_ / LengthOf(clip);
    const bool loop = clip && clip->loop;
    // Transitions from any state come before the state's own, and in both lists the first that
    // holds wins, so list order is priority.
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        // Without this a condition that stays true would re-enter the same state in every step and
        // keep it at its start.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (Holds(t)) return &t;
    }
    for (const AnimatorTransition& t :
         controller_->states()[static_cast<std::size_t>(state_)].transitions) {
        if (t.hasExitTime && ((loop && t.exitTime < 1) || normalized < t.exitTime)) continue;
        if (Holds(t)) return &t;
    }
    return nullptr;
}

// --- the step ------------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    // An event handler that calls Advance again returns here, so steps never nest.
    if (!controller_ || advancing_) return;
    advancing_ = true;
    const AnimatorController& c = *controller_;
    Ref<Animator> self;  // taken before the first event: an event may destroy us
    if (needsBind_) Bind();
    if (state_ < 0 || state_ >= static_cast<int>(c.states().size())) Enter(c.entryState(), 0);

    // The state just entered is checked in turn, so a chain of ready transitions is passed within
    // one step. After the last permitted hop the step goes on from wherever it has got to.
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
        const AnimatorTransition* t = ReadyTransition();
        if (!t) break;
        Take(*t);
    }

    // A negative or non-finite delta moves no time, though ready transitions were still taken
    // above. Only the animator's own speed is applied here; each state's speed is applied in the
    // loop, since it can change at a transition.
    double remaining =
        std::isfinite(deltaTime) ? std::max(0.0, static_cast<double>(deltaTime)) * speed_ : 0.0;
    // One pass more than there are hops: the last one looks for no exit, so the time left is still
    // played in the state reached.
    for (int hop = 0; hop <= kMaxHopsPerStep; ++hop) {
        const AnimatorState& st = c.states()[static_cast<std::size_t>(state_)];
        const AnimationClip* clip = c.ClipOf(state_);
        const double len = LengthOf(clip);
        const bool loop = clip && clip->loop;
        const double from = stateTime_;
        const double to = from + remaining * st.speed;
        // The first exit time crossed whose conditions hold then.
        const AnimatorTransition* next = nullptr;
        double at = to;
        if (hop < kMaxHopsPerStep) {
            for (const AnimatorTransition& t : st.transitions) {
                if (!t.hasExitTime) continue;
                double x;
                if (loop && t.exitTime < 1) {
                    // Exit times below 1 recur in every pass. With a length of 2, an exit time of
                    // 0.25 and from = 4.6, this pass's crossing is at 4.5, already behind, so the
                    // next one at 6.5 is used.
                    x = (std::floor(from / len) + t.exitTime) * len;
                    // A crossing exactly at from was already considered by the step that ended
                    // there, unless the state has just been entered.
                    if (x < from || (x == from && !freshState_)) x += len;
                } else {
                    // Counted once from the start of the state: 1.5 on a clip of 2 seconds is 3
                    // seconds of state time. One already behind is left to ReadyTransition, which
                    // takes it in a later step once its conditions hold.
                    x = t.exitTime * len;
                    if (x < from || (x == from && !freshState_)) continue;
                }
                // The earliest crossing wins, and on a tie the first in the list. Conditions are
                // read before the events of this stretch run, so a parameter set by one of those
                // events does not alter this choice.
                if (x > to || (next && x >= at) || !Holds(t)) continue;
                next = &t;
                at = x;
            }
        }
        // Events run only up to the exit point; those the state would have reached after it are
        // not sent.
        if (clip && !clip->events.empty()) {
            const std::uint32_t serial = serial_;
            double stoppedAt = from;
            if (!FireEvents(*clip, from, at, self, &stoppedAt)) {
                if (!self) return;                                   // destroyed by an event
                // An unchanged serial and controller mean the state is still the one being played,
                // so its time is kept at the event that stopped it. After a Play, Rebind or
                // SetController the new state's time must not be overwritten.
                if (serial_ == serial && controller_.get() == &c) {  // only disabled or deactivated
                    stateTime_ = stoppedAt;
                    freshState_ = false;
                }
                // The rest of the delta is dropped; a state entered by the event starts moving in
                // the next step.
                break;
            }
        }
        stateTime_ = at;
        freshState_ = false;
        if (!next) break;
        // Converts the state time used back to step time. With 0.5 left and a state speed of 2, an
        // exit after 0.4 of state time uses 0.2 and hands 0.3 to the next state. A stopped state
        // hands on nothing.
        remaining = st.speed > 0 ? std::max(0.0, remaining - (at - from) / st.speed) : 0.0;
        Take(*next);
    }
    advancing_ = false;
    // The pose is written once, for the final state; states passed through on the way are never
    // sampled. An event may have removed the controller or disabled the animator, hence the
    // checks.
    if (isActiveAndEnabled() && controller_) ApplyPose();
    retired_.reset();
}

// Runs the clip's events in (from, to] of state time, pass by pass ([from, ...] for a state
// just entered); false when an event destroyed, deactivated or redirected the animator.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to, Ref<Animator>& self,
                          double* stoppedAt) {
    const double len = clip.length;
    const std::uint32_t serial = serial_;
    const AnimatorController* controller = controller_.get();
    double base = 0;  // clip time of the pass being run
    // Runs the events between lo and hi of one pass, in clip time. The upper end is included and
    // the lower one only on request, so consecutive steps do not send the same event twice.
    auto range = [&](double lo, double hi, bool includeLo) {
        for (const AnimationEvent& e : clip.events) {
            // Relies on the events being sorted by time.
            if (e.time > hi) break;
            if (e.time < lo || (e.time == lo && !includeLo)) continue;
            // Set by the first event that runs, so it stays empty in a step without events.
            // Advance looks at it only after a false result, which needs an event to have run.
            if (!self) self.Reset(this);
            Name n;
            n.text = e.function;
            n.hash = e.hash;
            GameObject& go = gameObject();
            switch (e.arg) {
                case AnimationEvent::Arg::None:
                    go.SendMessage(n);
                    break;
                case AnimationEvent::Arg::Int:
                    go.SendMessage(n, e.intValue);
                    break;
                case AnimationEvent::Arg::Float:
                    go.SendMessage(n, e.floatValue);
                    break;
                case AnimationEvent::Arg::String:
                    go.SendMessage(n, e.stringValue);
                    break;
            }
            // This has to come before any member is read, as the handler may have destroyed the
            // animator.
            if (!self) return false;
            // The serial also catches a handler that re-entered the same state, which comparing
            // state indices would miss.
            if (serial_ != serial || controller_.get() != controller || !isActiveAndEnabled()) {
                *stoppedAt = base + e.time;
                return false;
            }
        }
        return true;
    };
    if (!clip.loop) {
        if (from > len) return true;
        // The range ends at the clip's length, so later steps of a finished clip send nothing
        // more.
        return range(from, std::min(to, len), freshState_);
    }
    double first = std::floor(from / len);
    const double last = std::floor(to / len);
    bool skipped = false;
    // After a huge delta only the latest passes send their events. Going from 0 to 100.5 on a clip
    // of 1 second starts at pass 36 and drops those before it.
    if (last - first > kMaxPassesPerStep) {
        first = last - kMaxPassesPerStep;
        skipped = true;
    }
    // With a length of 1, going from 0.9 to 1.2 runs pass 0 over (0.9, 1] and pass 1 over [0,
    // 0.2]. Events at the clip's end and at its start both run at the seam.
    for (double k = first; k <= last; ++k) {
        base = k * len;
        const double lo = std::max(from - base, 0.0);
        const double hi = std::min(to - base, len);
        if (hi < lo) continue;
        // A pass that begins after from includes its events at time 0, since no earlier step
        // reached them.
        const bool startsInside = base > from || skipped;
        if (!range(lo, hi, startsInside || (k == first && freshState_))) return false;
        skipped = false;
    }
    return true;
}

// --- properties ----------------------------------------------------------------------------------

void Animator::Bind() {
    // Fills bound_ in step with the controller's bindings, so a curve's binding number indexes
    // both. The values found now become the initial ones, which makes the moment of binding
    // matter.
    needsBind_ = false;
    bound_.assign(controller_->bindings().size(), Bound{});
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const AnimationBinding& ab = controller_->bindings()[i];
        Bound& b = bound_[i];
        // An empty path means the animator's own object. A path that leads nowhere is warned about
        // once here, and its binding is then skipped while the others work.
        Transform* tr = ab.path.empty() ? &transform() : transform().Find(ab.path);
        if (!tr) {
            Log::Warning("Animator '" + gameObject().name() + "': no object at '" + ab.path +
                         "' (controller '" + controller_->name() + "')");
            continue;
        }
        b.transform = tr;
        b.valid = true;
        GameObject& go = tr->gameObject();
        switch (ab.property) {
            case AnimatedProperty::Position:
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
                // The whole vector is recorded even for a single axis; WriteInitial uses just the
                // axis the binding names.
                b.initial = tr->localPosition();
                break;
            case AnimatedProperty::Scale:
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
                b.initial = tr->localScale();
                break;
            case AnimatedProperty::Rotation:
                b.initial = tr->localEulerAngles();
                break;
            case AnimatedProperty::Active:
                b.initialActive = go.activeSelf();
                break;
            case AnimatedProperty::Alpha:
                if (IAnimatedAlpha* a = go.GetComponent<IAnimatedAlpha>()) {
                    b.alpha = a;
                    b.initialAlpha = a->animatedAlpha();
                } else {
                    // Marks the binding unusable, so each pose skips it without searching or
                    // warning again.
                    b.valid = false;
                    Log::Warning("Animator '" + gameObject().name() + "': '" + go.name() +
                                 "' has no component with an animated alpha");
                }
                break;
            case AnimatedProperty::Sprite:
                if (IAnimatedSprite* s = go.GetComponent<IAnimatedSprite>()) {
                    b.sprite = s;
                    b.initialSprite = s->animatedSprite();
                } else {
                    b.valid = false;
                    Log::Warning("Animator '" + gameObject().name() + "': '" + go.name() +
                                 "' has no component with an animated sprite");
                }
                break;
        }
    }
}

void Animator::RestoreInitial() {
    for (std::size_t i = 0; i < bound_.size(); ++i) WriteInitial(i);
}

void Animator::WriteInitial(std::size_t i) {
    // Does nothing for bindings not filled yet or already cleared.
    if (i >= bound_.size() || !controller_) return;
    Bound& b = bound_[i];
    Transform* tr = b.transform.get();
    if (!b.valid || !tr) return;
    switch (controller_->bindings()[i].property) {
        case AnimatedProperty::Position:
            tr->SetLocalPosition(b.initial);
            break;
        case AnimatedProperty::PositionX:
            // The other axes keep their current values, as another curve or other code may be
            // driving them.
            tr->SetLocalPosition({b.initial.x, tr->localPosition().y, tr->localPosition().z});
            break;
        case AnimatedProperty::PositionY:
            tr->SetLocalPosition({tr->localPosition().x, b.initial.y, tr->localPosition().z});
            break;
        case AnimatedProperty::Scale:
            tr->SetLocalScale(b.initial);
            break;
        case AnimatedProperty::ScaleX:
            tr->SetLocalScale({b.initial.x, tr->localScale().y, tr->localScale().z});
            break;
        case AnimatedProperty::ScaleY:
            tr->SetLocalScale({tr->localScale().x, b.initial.y, tr->localScale().z});
            break;
        case AnimatedProperty::Rotation:
            tr->SetLocalEulerAngles(b.initial);
            break;
        case AnimatedProperty::Active:
            if (tr->gameObject().activeSelf() != b.initialActive)
                tr->gameObject().SetActive(b.initialActive);
            break;
        case AnimatedProperty::Alpha:
            if (IAnimatedAlpha* a = b.alpha.get()) a->SetAnimatedAlpha(b.initialAlpha);
            break;
        case AnimatedProperty::Sprite:
            if (IAnimatedSprite* s = b.sprite.get()) s->SetAnimatedSprite(b.initialSprite);
            // Forgets the last key written, so ApplyPose sets the sprite again even if the same
            // curve and key come next.
            b.lastSpriteCurve = nullptr;
            break;
    }
}

void Animator::ApplyPose() {
    // An event in this step may have swapped the controller or called Rebind, which leaves the
    // bindings empty again.
    if (needsBind_) Bind();
    const AnimationClip* clip = controller_->ClipOf(state_);
    if (!clip) return;
    const double len = clip->length;
    // A loop wraps, so state time 5 on a length of 2 samples at 1, and exactly 2 samples at 0.
    // Other clips hold their end.
    const float t =
        static_cast<float>(clip->loop ? std::fmod(stateTime_, len) : std::min(stateTime_, len));
    // Room for three numbers, so no curve sampled here may have more components than that.
    float v[3] = {0, 0, 0};
    for (const AnimationCurve& curve : clip->curves) {
        Bound& b = bound_[static_cast<std::size_t>(curve.binding)];
        Transform* tr = b.transform.get();
        if (!b.valid || !tr) continue;
        if (curve.property == AnimatedProperty::Sprite) {
            const std::size_t k = curve.KeyAt(t);
            // A sprite is set when the curve or its key changes, not in every step. A sprite set
            // by other code therefore stays until the next key.
            if (b.lastSpriteCurve == &curve && b.lastSpriteKey == k) continue;
            b.lastSpriteCurve = &curve;
            b.lastSpriteKey = k;
            if (IAnimatedSprite* s = b.sprite.get()) s->SetAnimatedSprite(curve.sprites[k]);
            continue;
        }
        curve.Sample(t, v);
        switch (curve.property) {
            case AnimatedProperty::Position: {
                Vector3 p = tr->localPosition();
                p.x = v[0];
                p.y = v[1];
                // Keys with two numbers leave the object's depth alone.
                if (curve.components == 3) p.z = v[2];
                tr->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::PositionX: {
                Vector3 p = tr->localPosition();
                p.x = v[0];
                tr->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::PositionY: {
                Vector3 p = tr->localPosition();
                p.y = v[0];
                tr->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::Scale: {
                Vector3 s = tr->localScale();
                s.x = v[0];
                s.y = v[1];
                if (curve.components == 3) s.z = v[2];
                tr->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::ScaleX: {
                Vector3 s = tr->localScale();
                s.x = v[0];
                tr->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::ScaleY: {
                Vector3 s = tr->localScale();
                s.y = v[0];
                tr->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::Rotation: {
                Vector3 e = tr->localEulerAngles();
                // Only the angle about the view axis is replaced; the other two are read back and
                // kept.
                e.z = v[0];
                tr->SetLocalEulerAngles(e);
                break;
            }
            case AnimatedProperty::Alpha:
                if (IAnimatedAlpha* a = b.alpha.get()) a->SetAnimatedAlpha(v[0]);
                break;
            case AnimatedProperty::Active: {
                // Keys are numbers, so a curve blending from 0 to 1 switches the object on just
                // past halfway.
                const bool on = v[0] > 0.5f;
                if (tr->gameObject().activeSelf() != on) tr->gameObject().SetActive(on);
                break;
            }
            case AnimatedProperty::Sprite:
                break;
        }
    }
}

// Puts the recorded values back before dropping the bindings, so the next bind looks the objects
// up again and records from the restored state. Parameters return to their defaults, and a step in
// progress stops at its current event.
void Animator::Rebind() {
    if (!needsBind_) RestoreInitial();
    bound_.clear();
    needsBind_ = true;
    ResetParameters();
    ResetState();
}

// --- lifecycle -----------------------------------------------------------------------------------

void Animator::OnEnable() {
    AnimatorSystem::Instance().Add(*this);
    // Starts over after the object was inactive, but resumes where it stopped when only the
    // component was disabled. Bindings and animated properties are left as they are.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetParameters();
        ResetState();
    }
}

void Animator::OnDisable() {
    if (AnimatorSystem* s = World::Current().GetSubsystem<AnimatorSystem>()) s->Remove(*this);
    // Tells deactivation of the object or one of its parents from disabling this component alone.
    // The reset itself waits for OnEnable, so the last state can still be read meanwhile.
    if (!gameObject().activeInHierarchy()) resetOnEnable_ = true;
}

// Writes no initial values back, so the animated objects keep their last pose.
void Animator::OnDestroy() {
    if (AnimatorSystem* s = World::Current().GetSubsystem<AnimatorSystem>()) s->Remove(*this);
}

}  // namespace engine
