#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/rotate_track.hpp"
#include "engine/tween/tween_accessors.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_track.hpp"

namespace engine {

// A handle to a running tween, and the functions that make tweens.
//
//     Tween::Scale(content, Vector3::one(), 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
//     Open(); }); Tween::To([this] { return shown; }, [this](std::int64_t v) { shown = v; },
//     target, 1.5f); Tween::Kill(content);  // every tween of that target, without completing them
//
// A tween starts at the next tween phase of the frame (after pointer events, before Update) and
// from then on advances once a frame by Time::deltaTime() (or unscaledDeltaTime() with
// SetIgnoreTimeScale), times its own time scale. Its start value is read when it starts, after
// its delay. By default it plays once with the default ease, then completes and is dropped.
//
// Targets are held by Ref: a tween whose target is destroyed ends quietly, without callbacks.
// A handle is a plain value: copy it, keep it; once the tween is dropped every call on it does
// nothing and IsActive() is false.
//
// The options (SetEase down to OnComplete) shape the tween and are taken only before it starts
// and before it joins a sequence; later calls are ignored with a log line. The controls
// (SetTimeScale, Pause, Play, Restart, Complete, Kill) work at any time.
class Tween {
public:
    Tween() = default;

    // --- transforms ----------------------------------------------------------------------------
    static Tween Move(Transform& t, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform& t, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
    // Local scale.
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);
    // Euler angles in degrees (world or local).
    static Tween Rotate(Transform& t, Vector3 end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, Vector3 end, float duration,
                             RotateMode mode = RotateMode::Shortest);

    // Punches: a swing towards `punch` (added to the local position, scale or euler angles) and
    // back, dying away; vibrato half swings; elasticity 0..1 is how far it swings back past the
    // start. They end where they started. Punches and shakes play linearly unless given an ease.
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1, bool snapping = false);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // Shakes of the local position, scale or euler angles: strength per axis, vibrato swings per
    // second, randomness in degrees (0: straight back and forth), whole units with snapping,
    // swings dying away with fadeOut. They end where they started. The one-number forms shake
    // x and y (position, scale) or z (rotation).
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    // Through way points from where the transform is when the tween starts (world or local
    // positions), at constant speed along the path; the ease shapes the progress along it.
    static Tween Path(Transform& t, std::vector<Vector3> wayPoints, float duration,
                      PathOptions options = {});
    static Tween LocalPath(Transform& t, std::vector<Vector3> wayPoints, float duration,
                           PathOptions options = {});

    // --- interface elements and renderers ------------------------------------------------------
    // Any target derived from Object with anchoredPosition()/SetAnchoredPosition(Vector2).
    template <class R>
    static Tween AnchorPos(R& rect, Vector2 end, float duration, bool snapping = false) {
        using B = detail::MemberBinding<R, detail::AnchoredPositionAccess>;
        return Make(std::make_unique<ValueTrack<Vector2, B>>(B{Ref<R>(rect)}, end, snapping),
                    duration, &rect);
    }
    template <class R>
    static Tween AnchorPosX(R& rect, float end, float duration, bool snapping = false) {
        using B = detail::MemberBinding<R, detail::AxisAccess<detail::AnchoredPositionAccess, 0>>;
        return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<R>(rect)}, end, snapping),
                    duration, &rect);
    }
    template <class R>
    static Tween AnchorPosY(R& rect, float end, float duration, bool snapping = false) {
        using B = detail::MemberBinding<R, detail::AxisAccess<detail::AnchoredPositionAccess, 1>>;
        return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<R>(rect)}, end, snapping),
                    duration, &rect);
    }
    // Colour of a target with color()/SetColor(Color) (images, texts, sprite renderers).
    template <class G>
    static Tween Tint(G& target, Color end, float duration) {
        using B = detail::MemberBinding<G, detail::ColorAccess>;
        return Make(std::make_unique<ValueTrack<Color, B>>(B{Ref<G>(target)}, end), duration,
                    &target);
    }
    // Opacity: alpha()/SetAlpha(float) when the target has them (canvas groups), else the alpha
    // of its colour. Speed-based fades count a fade as one unit whatever its size (speed 8 fades
    // in 1/8 s).
    template <class G>
    static Tween Fade(G& target, float endAlpha, float duration) {
        using B = detail::MemberBinding<G, detail::AlphaAccess>;
        return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<G>(target)}, endAlpha, false, 1.0),
                    duration, &target);
    }
    // fillAmount()/SetFillAmount(float) of an image.
    template <class I>
    static Tween Fill(I& image, float end, float duration) {
        using B = detail::MemberBinding<I, detail::FillAccess>;
        return Make(std::make_unique<ValueTrack<float, B>>(B{Ref<I>(image)}, end), duration,
                    &image);
    }

    // --- any value -----------------------------------------------------------------------------
    // From getter() to `end` through setter(v): float, double, int32, int64, Decimal, Vector2/3,
    // Color, or any type with a TweenValue specialisation. Whole numbers show whole steps. With
    // no target (SetTarget) the tween lives until it completes or is killed.
    template <class Get, class Set>
    static Tween To(Get getter, Set setter,
                    std::type_identity_t<std::decay_t<std::invoke_result_t<Get&>>> end,
                    float duration) {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        using B = detail::FunctorBinding<Get, Set>;
        return Make(
            std::make_unique<ValueTrack<T, B>>(B{std::move(getter), std::move(setter)}, end),
            duration, nullptr);
    }

    // --- options (before the tween starts) -----------------------------------------------------
    Tween& SetEase(Ease ease);
    // overshoot: of the Back curves, or the amplitude of the Elastic ones; period: Elastic only.
    Tween& SetEase(Ease ease, float overshoot, float period = 0);
    Tween& SetDelay(float seconds);
    // loops: how many times it plays (-1: without end; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end to the current value; the target jumps to the given end now.
    Tween& From(bool relative = false);
    // The duration given was a speed in units per second (degrees for rotations; a fade or a
    // colour change is one unit): the duration follows from the change when the tween starts.
    // Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    // Real time instead of game time: the tween goes on while the time scale is 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The object whose destruction ends the tween quietly and whose Kill(target) finds it.
    Tween& SetTarget(const Object& target);
    // Whether a completed tween is dropped (default) or stays, paused at its end, for Restart.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> f);         // once, when it starts after its delay
    Tween& OnUpdate(std::function<void()> f);        // after each step
    Tween& OnLoopComplete(std::function<void()> f);  // after each loop, the last one too
    Tween& OnComplete(std::function<void()> f);  // when it ends; not when killed without completing

    // --- controls (at any time) ----------------------------------------------------------------
    Tween& SetTimeScale(float scale);
    float timeScale() const;
    void Pause();
    void Play();
    // Back to the start (delay included), shown at once, and playing.
    void Restart();
    // Jumps to the end (an endless tween: the end of its current loop), with its callbacks.
    void Complete();
    // Stops it: completing first (callbacks run) or not (no callback runs).
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;  // active, started or waiting for its delay, not paused, not complete
    int CompletedLoops() const;
    // One loop's duration (known once a speed-based tween has started) and the time line so far.
    float duration() const;
    float elapsed() const;

    // --- every tween of a target, or of the world --------------------------------------------
    // Tweens whose target is `target`, or for a game object, any of its components (sequences
    // count through SetTarget). They return how many were found.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);
    static int ActiveCount();
    // The ease new tweens get (Ease::OutQuad unless set); each world has its own.
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();

    bool operator==(const Tween& o) const = default;

protected:
    static Tween Make(std::unique_ptr<TweenTrack> track, float duration, const Object* target);

private:
    friend class TweenManager;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
    std::uint32_t serial_ = 0;      // of the manager that made it
};

}  // namespace engine
