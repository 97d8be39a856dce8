/*
 * Creates tweens and steers them through handles. A factory such as Move() or Path() puts the
 * transform in a track and hands that to TweenManager, which keeps the record; a handle looks its
 * record up again on each call. Factories go through Instance(), while options and controls go
 * through Existing() and do nothing, or give a neutral value, when the manager or record is gone.
 * Options also stop at Locked(), which controls do not ask. Sequence calls turn Append, Join and
 * Prepend into a time and a placement for the manager.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/path_track.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/shake_track.hpp"

namespace engine {

namespace {

// Ties a way of reading and writing a transform to a reference to one, so one track template
// serves position, scale and angles alike.
template <class Access>
using TransformBinding = detail::MemberBinding<Transform, Access>;
// The same for a single component, with Axis 0, 1 or 2 for x, y or z; the track then animates a
// float.
template <class Access, int Axis>
using AxisBinding = detail::MemberBinding<Transform, detail::AxisAccess<Access, Axis>>;

// The manager of the current world, if it has one (a handle never makes one).
TweenManager* Existing() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().GetSubsystem<TweenManager>();
}

// Turns vibrato, a rate per second, into a number of swings: 10 over 0.5 seconds gives 5. The
// product is taken in double and clamped before the cast, so a huge rate or duration cannot
// overflow the int, and a very short shake still gets one swing.
int Swings(int vibrato, float duration) {
    const double n =
        std::round(static_cast<double>(std::max(0, vibrato)) * std::max(0.0f, duration));
    return static_cast<int>(std::clamp(n, 1.0, 10000.0));
}

}  // namespace

// All factories end here. The target passed along is the object by which Kill(), Complete() and
// IsTweening() later find the tween.
Tween Tween::Make(std::unique_ptr<TweenTrack> track, float duration, const Object* target) {
    return TweenManager::Instance().Create(std::move(track), duration, target);
}

// --- transforms ----------------------------------------------------------------------------------

Tween Tween::Move(Transform& t, Vector3 end, float duration, bool snapping) {
    using B = TransformBinding<detail::PositionAccess>;
    // The track gets a Ref and not the plain reference, since the transform may be destroyed while
    // the tween runs.
    return Make(std::make_unique<ValueTrack<Vector3, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::MoveX(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::PositionAccess, 0>;
    // A float track on one component, so the end value is a single coordinate and not a vector.
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::MoveY(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::PositionAccess, 1>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::MoveZ(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::PositionAccess, 2>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::LocalMove(Transform& t, Vector3 end, float duration, bool snapping) {
    using B = TransformBinding<detail::LocalPositionAccess>;
    // Local moves differ from the world ones only in the access type; the track and the target are
    // the same.
    return Make(std::make_unique<ValueTrack<Vector3, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::LocalMoveX(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::LocalPositionAccess, 0>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::LocalMoveY(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::LocalPositionAccess, 1>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}
Tween Tween::LocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    using B = AxisBinding<detail::LocalPositionAccess, 2>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end, snapping),
                duration, &t);
}

Tween Tween::Scale(Transform& t, Vector3 end, float duration) {
    using B = TransformBinding<detail::LocalScaleAccess>;
    return Make(std::make_unique<ValueTrack<Vector3, B>>(B{Ref<Transform>(t)}, end), duration, &t);
}
Tween Tween::Scale(Transform& t, float uniform, float duration) {
    // Scales z as well, unlike the single-strength ShakeScale(), which leaves z at rest.
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
Tween Tween::ScaleX(Transform& t, float end, float duration) {
    using B = AxisBinding<detail::LocalScaleAccess, 0>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end), duration, &t);
}
Tween Tween::ScaleY(Transform& t, float end, float duration) {
    using B = AxisBinding<detail::LocalScaleAccess, 1>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end), duration, &t);
}
Tween Tween::ScaleZ(Transform& t, float end, float duration) {
    using B = AxisBinding<detail::LocalScaleAccess, 2>;
    return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<Transform>(t)}, end), duration, &t);
}

Tween Tween::Rotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    using B = TransformBinding<detail::EulerAccess>;
    // The end angles are kept as given, and the track works out the turn when it begins. From 10
    // to 350 degrees, Shortest wraps the difference of 340 to -20, while FullSignedAngle turns the
    // whole 340.
    return Make(std::make_unique<RotateTrack<B>>(B{Ref<Transform>(t)}, end, mode), duration, &t);
}
Tween Tween::LocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    using B = TransformBinding<detail::LocalEulerAccess>;
    return Make(std::make_unique<RotateTrack<B>>(B{Ref<Transform>(t)}, end, mode), duration, &t);
}

// --- punches and shakes --------------------------------------------------------------------------

namespace {

// Vibrato goes in as it is, as the number of half swings over the whole tween. Shake() instead
// treats it as a rate and needs the duration for that.
template <class Access>
std::unique_ptr<TweenTrack> Punch(Transform& t, Vector3 punch, int vibrato, float elasticity,
                                  bool snapping) {
    using B = TransformBinding<Access>;
    return std::make_unique<OscillationTrack<B>>(B{Ref<Transform>(t)}, punch, vibrato, elasticity,
                                                 snapping);
}

// The offsets are drawn here, when the tween is made, and the track never redraws them, so later
// loops repeat the same shake. Each call takes numbers from the world's shared generator, so
// adding or reordering shakes changes what later users of that generator get. A current world is
// needed.
template <class Access>
std::unique_ptr<TweenTrack> Shake(Transform& t, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    using B = TransformBinding<Access>;
    auto offsets = MakeShakeOffsets(strength, Swings(vibrato, duration), randomness, fadeOut,
                                    World::Current().random());
    return std::make_unique<OscillationTrack<B>>(B{Ref<Transform>(t)}, std::move(offsets),
                                                 snapping);
}

// Shakes and punches have their own shape; they take no default ease.
Tween Linear(Tween t) {
    // Sets the ease on the record directly, so a default ease does not bend the swings. A later
    // SetEase() by the caller still replaces it.
    if (TweenManager::Record* r = TweenManager::Instance().Find(t)) r->ease = Ease::Linear;
    return t;
}

}  // namespace

Tween Tween::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato,
                           float elasticity, bool snapping) {
    // Punches and shakes work on local values, so a moving parent carries the swing along with it.
    return Linear(Make(Punch<detail::LocalPositionAccess>(t, punch, vibrato, elasticity, snapping),
                       duration, &t));
}
Tween Tween::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato,
                        float elasticity) {
    return Linear(
        Make(Punch<detail::LocalScaleAccess>(t, punch, vibrato, elasticity, false), duration, &t));
}
Tween Tween::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato,
                           float elasticity) {
    return Linear(
        Make(Punch<detail::LocalEulerAccess>(t, punch, vibrato, elasticity, false), duration, &t));
}

Tween Tween::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    return Linear(Make(Shake<detail::LocalPositionAccess>(t, duration, strength, vibrato,
                                                          randomness, snapping, fadeOut),
                       duration, &t));
}
Tween Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    // With no strength on z the shake stays in the local x and y plane. The z axis still draws its
    // random numbers, so both overloads use up the generator equally.
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, snapping,
                         fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato,
                        float randomness, bool fadeOut) {
    return Linear(Make(
        Shake<detail::LocalScaleAccess>(t, duration, strength, vibrato, randomness, false, fadeOut),
        duration, &t));
}
Tween Tween::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                        bool fadeOut) {
    // Leaves z alone, as the shake of position with one strength does.
    return ShakeScale(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    return Linear(Make(
        Shake<detail::LocalEulerAccess>(t, duration, strength, vibrato, randomness, false, fadeOut),
        duration, &t));
}
Tween Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    // One strength means a turn about z only, the axis that tilts a flat picture.
    return ShakeRotation(t, duration, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}

Tween Tween::Path(Transform& t, std::vector<Vector3> wayPoints, float duration,
                  PathOptions options) {
    // The last argument picks world space, so the way points and the starting position are both
    // read as world positions.
    return Make(std::make_unique<PathTrack>(t, std::move(wayPoints), options, false), duration, &t);
}
Tween Tween::LocalPath(Transform& t, std::vector<Vector3> wayPoints, float duration,
                       PathOptions options) {
    // Here the way points are relative to the parent, as is the position the path starts from.
    return Make(std::make_unique<PathTrack>(t, std::move(wayPoints), options, true), duration, &t);
}

// --- options -------------------------------------------------------------------------------------

#define PV_TWEEN_OPTION(what)                               \
    TweenManager* m = Existing();                           \
    TweenManager::Record* r = m ? m->Find(*this) : nullptr; \
    if (!r || m->Locked(*r, what)) return *this

Tween& Tween::SetEase(Ease ease) {
    // The macro leaves m and r in scope for the lines after it. It returns the handle unchanged
    // when there is no world, manager or record, or when Locked() refuses, so r is never null
    // below it.
    PV_TWEEN_OPTION("SetEase");
    r->ease = ease;
    // Both are reset so that values tuned for an earlier curve do not carry over to this one.
    r->overshoot = kEaseDefault;
    r->period = 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    PV_TWEEN_OPTION("SetEase");
    r->ease = ease;
    // kEaseDefault is NaN, so it fails the finite test and comes out as itself; an infinite
    // overshoot becomes the default too.
    r->overshoot = std::isfinite(overshoot) ? overshoot : kEaseDefault;
    // 0 makes EvaluateEase() choose the period that suits the curve, 0.3 or 0.45.
    r->period = std::isfinite(period) && period > 0 ? period : 0;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    PV_TWEEN_OPTION("SetDelay");
    // Negative, infinite and NaN delays all become 0.
    r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    PV_TWEEN_OPTION("SetLoops");
    // The record holds either -1 or a count of at least 1: -5 is stored as -1, and 0 as 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    PV_TWEEN_OPTION("SetRelative");
    r->relative = relative;
    // The track needs its own copy of the flag, as it works out the end value itself. In a
    // RotateTrack the flag also turns off the wrap to the shortest way, so a relative turn of 720
    // degrees makes two full turns.
    if (r->track) r->track->SetRelative(relative);
    return *this;
}

Tween& Tween::From(bool relative) {
    PV_TWEEN_OPTION("From");
    // MakeFrom() acts at once and not when the tween starts. RotateTrack, for one, reads the
    // current angles as the new end and writes the start angles straight away, so the target jumps
    // during this call. On failure there is only the warning, and the chain goes on.
    if (!r->track || !r->track->MakeFrom(relative)) {
        Log::Warning("Tween: From is not available for this tween or its target is gone");
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    PV_TWEEN_OPTION("SetSpeedBased");
    // A speed needs a distance to become a time, and Distance() belongs to the track; without a
    // track the flag stays off.
    r->speedBased = speedBased && r->track;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    PV_TWEEN_OPTION("SetIgnoreTimeScale");
    r->unscaled = ignore;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    PV_TWEEN_OPTION("SetTarget");
    // Replaces the target given by the factory, so Kill() on the old object no longer refers to
    // this tween. The cast is there because the reference type holds a non-const object, while
    // callers may have only a const one.
    r->target.Reset(const_cast<Object*>(&target));
    r->hasTarget = true;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    PV_TWEEN_OPTION("SetAutoKill");
    r->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
    PV_TWEEN_OPTION("OnStart");
    // Each slot holds one function: a second call replaces the first, and an empty function clears
    // it. The other callback options work the same way.
    m->CallbacksOf(*r).onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    PV_TWEEN_OPTION("OnUpdate");
    m->CallbacksOf(*r).onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnLoopComplete(std::function<void()> f) {
    PV_TWEEN_OPTION("OnLoopComplete");
    m->CallbacksOf(*r).onLoopComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    PV_TWEEN_OPTION("OnComplete");
    m->CallbacksOf(*r).onComplete = std::move(f);
    return *this;
}

#undef PV_TWEEN_OPTION

// --- controls ------------------------------------------------------------------------------------

Tween& Tween::SetTimeScale(float scale) {
    // Not subject to Locked(), so it can be changed while the tween plays. A negative scale is
    // held at 0, and an infinite or NaN one becomes 1.
    if (TweenManager* m = Existing())
        if (TweenManager::Record* r = m->Find(*this))
            r->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    return *this;
}

float Tween::timeScale() const {
    const TweenManager* m = Existing();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    // A handle without a record reports the normal scale, so callers may multiply by it without a
    // check.
    return r ? r->timeScale : 1.0f;
}

void Tween::Pause() {
    // Only the flag changes; the position stays, and Play() goes on from there.
    if (TweenManager* m = Existing())
        if (TweenManager::Record* r = m->Find(*this)) r->playing = false;
}

void Tween::Play() {
    // A completed tween is left as it is, so Play() cannot set it going past its end; Restart() is
    // the call for running it again.
    if (TweenManager* m = Existing())
        if (TweenManager::Record* r = m->Find(*this); r && !r->completeFired) r->playing = true;
}

void Tween::Restart() {
    if (TweenManager* m = Existing()) m->Restart(*this);
}

void Tween::Complete() {
    if (TweenManager* m = Existing()) m->Complete(*this);
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = Existing()) m->Kill(*this, complete);
}

bool Tween::IsActive() const {
    const TweenManager* m = Existing();
    // True for as long as the record exists, which includes paused tweens and completed ones that
    // are still kept. IsPlaying() is the narrower test.
    return m && m->Find(*this);
}

bool Tween::IsPlaying() const {
    const TweenManager* m = Existing();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    // Completion is checked apart from the flag, so a finished tween does not count as playing
    // even if the flag is still set.
    return r && r->playing && !r->completeFired;
}

int Tween::CompletedLoops() const {
    const TweenManager* m = Existing();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    return r ? r->loopsReported : 0;
}

float Tween::duration() const {
    const TweenManager* m = Existing();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    // 0 also stands for a handle without a record, so use IsActive() to tell that from a real zero
    // length.
    return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::elapsed() const {
    const TweenManager* m = Existing();
    const TweenManager::Record* r = m ? m->Find(*this) : nullptr;
    return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::Kill(const Object& target, bool complete) {
    TweenManager* m = Existing();
    // Gives the number the manager reports, or 0 when there is no manager and so nothing to kill.
    return m ? m->KillTarget(target, complete) : 0;
}

int Tween::Complete(const Object& target) {
    TweenManager* m = Existing();
    return m ? m->CompleteTarget(target) : 0;
}

bool Tween::IsTweening(const Object& target) {
    const TweenManager* m = Existing();
    return m && m->IsTweening(target);
}

void Tween::KillAll(bool complete) {
    if (TweenManager* m = Existing()) m->KillAll(complete);
}

int Tween::ActiveCount() {
    const TweenManager* m = Existing();
    return m ? m->ActiveCount() : 0;
}

void Tween::SetDefaultEase(Ease ease) {
    // Uses Instance() and not Existing(), because the choice needs a manager to hold it even
    // before the first tween is made.
    TweenManager::Instance().SetDefaultEase(ease);
}

Ease Tween::defaultEase() {
    const TweenManager* m = Existing();
    // Asking does not create a manager; OutQuad is the answer until there is one.
    return m ? m->defaultEase() : Ease::OutQuad;
}

// --- sequences -----------------------------------------------------------------------------------

Sequence Sequence::Create() {
    // The private constructor wraps the plain handle. Sequence adds no fields, so it is a handle
    // like Tween, and its copies refer to the same time line.
    return Sequence(TweenManager::Instance().CreateSequence());
}

// The time is read at the moment of the call. On an empty sequence, a 0.5 second tween goes to 0,
// the next Append() goes to 0.5, and a Join() after that goes to 0.5 as well. The inherited
// options return Tween&, so in a chain they have to come after the calls that add children.
Sequence& Sequence::Append(const Tween& t) {
    if (TweenManager* m = Existing())
        m->AddToSequence(*this, t, m->SequenceDuration(*this), TweenManager::Placement::At);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    // Uses the start of the last addition and not its end, so several joins in a row all share one
    // start time.
    if (TweenManager* m = Existing())
        m->AddToSequence(*this, t, m->SequenceLastStart(*this), TweenManager::Placement::At);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& t) {
    if (TweenManager* m = Existing())
        m->AddToSequence(*this, t, atTime, TweenManager::Placement::At);
    return *this;
}
Sequence& Sequence::Prepend(const Tween& t) {
    // Differs from Insert(0, t) by the placement: Prepend shifts what is already there, while At
    // leaves it in place and lets the new tween overlap it.
    if (TweenManager* m = Existing())
        m->AddToSequence(*this, t, 0, TweenManager::Placement::Prepend);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Takes no start time, because an interval goes at one of the two ends, chosen by the
    // placement.
    if (TweenManager* m = Existing()) m->AddInterval(*this, seconds, TweenManager::Placement::At);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = Existing())
        m->AddInterval(*this, seconds, TweenManager::Placement::Prepend);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
    // Without a manager f is simply dropped when the call returns, and it is never run.
    if (TweenManager* m = Existing())
        m->AddCallbackToSequence(*this, std::move(f), m->SequenceDuration(*this),
                                 TweenManager::Placement::At);
    return *this;
}
Sequence& Sequence::PrependCallback(std::function<void()> f) {
    if (TweenManager* m = Existing())
        m->AddCallbackToSequence(*this, std::move(f), 0, TweenManager::Placement::Prepend);
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> f) {
    // The given time is handed to the manager as it is, and children already placed stay where
    // they are.
    if (TweenManager* m = Existing())
        m->AddCallbackToSequence(*this, std::move(f), atTime, TweenManager::Placement::At);
    return *this;
}

float Sequence::timelineDuration() const {
    const TweenManager* m = Existing();
    // The manager counts in double; the result is narrowed to float and is 0 when there is no
    // manager.
    return m ? static_cast<float>(m->SequenceDuration(*this)) : 0.0f;
}

}  // namespace engine
