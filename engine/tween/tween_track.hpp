#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/tween/tween_value.hpp"

namespace engine {

// What one tween animates: the per-target half of a tween (its timing lives in the manager).
// Begin reads the start from the target when the tween starts; Apply shows the tween at an eased
// position. Both return false once the target is gone, which ends the tween quietly.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual bool Begin() = 0;
    // eased: position in the current loop after easing; loop: whole loops to add (incremental).
    virtual bool Apply(float eased, int loop) = 0;
    // The size of the change, for speed-based durations; valid after Begin.
    virtual double Distance() const { return 0; }
    // From: the given end becomes the start (added to the current value when relative), the
    // current value becomes the end, and the target jumps to the start at once.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual void SetRelative(bool /*relative*/) {}
    // Loop offsets make sense for plain values only (shakes and paths restart instead).
    virtual bool SupportsIncremental() const { return false; }
};

namespace detail {

template <class T>
T Snapped(const T& v) {
    if constexpr (std::is_same_v<T, Vector3>) {
        return {std::round(v.x), std::round(v.y), std::round(v.z)};
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return {std::round(v.x), std::round(v.y)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::round(v);
    } else {
        return v;
    }
}

// A property of an object reached through an accessor with static Get(Target&) and
// Set(Target&, value); the object is held by a Ref so a destroyed one reads as gone.
template <class Target, class Accessor>
struct MemberBinding {
    Ref<Target> ref;
    template <class T>
    bool Read(T& out) const {
        Target* t = ref.get();
        if (!t) return false;
        out = Accessor::Get(*t);
        return true;
    }
    template <class T>
    bool Write(const T& v) const {
        Target* t = ref.get();
        if (!t) return false;
        Accessor::Set(*t, v);
        return true;
    }
};

// A getter and a setter of the caller's; its life is the tween's target, if it has one.
template <class Get, class Set>
struct FunctorBinding {
    Get get;
    Set set;
    template <class T>
    bool Read(T& out) const {
        out = get();
        return true;
    }
    template <class T>
    bool Write(const T& v) const {
        set(v);
        return true;
    }
};

}  // namespace detail

// A value moved from a start to an end: most tweens.
template <class T, class Binding>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Binding binding, T end, bool snapping = false, double fixedDistance = -1)
        : binding_(std::move(binding)),
          end_(end),
          snapping_(snapping),
          fixedDistance_(fixedDistance) {}

    bool Begin() override {
        if (!fromFixed_) {
            if (!binding_.Read(start_)) return false;
            if (relative_) end_ = TweenValue<T>::At(start_, end_, 1.0);
        }
        change_ = TweenValue<T>::Change(start_, end_);
        return true;
    }
    bool Apply(float eased, int loop) override {
        T v = TweenValue<T>::At(start_, change_, static_cast<double>(loop) + eased);
        if (snapping_) v = detail::Snapped(v);
        return binding_.Write(v);
    }
    double Distance() const override {
        return fixedDistance_ >= 0 ? fixedDistance_ : TweenValue<T>::Distance(change_);
    }
    bool MakeFrom(bool relative) override {
        T current;
        if (!binding_.Read(current)) return false;
        start_ = relative ? TweenValue<T>::At(current, end_, 1.0) : end_;
        end_ = current;
        fromFixed_ = true;
        relative_ = false;
        return binding_.Write(snapping_ ? detail::Snapped(start_) : start_);
    }
    void SetRelative(bool relative) override { relative_ = relative; }
    bool SupportsIncremental() const override { return true; }

private:
    Binding binding_;
    T start_{};
    T end_;
    T change_{};
    bool snapping_;
    bool relative_ = false;
    bool fromFixed_ = false;
    double fixedDistance_;
};

}  // namespace engine
