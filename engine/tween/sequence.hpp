#pragma once
#include <functional>

#include "engine/tween/tween.hpp"

namespace engine {

// Tweens and callbacks placed on one time line, played as one tween (which can loop, ease,
// be delayed, nest in another sequence, be killed or completed).
//
//     Sequence s = Sequence::Create();
//     s.Append(Tween::Fade(bubble, 1, 0.5f)).Join(Tween::LocalMoveY(bubble.transform(), 10, 0.5f));
//     s.AppendCallback([this] { Done(); });
//
// A child's span is its delay plus its loops; set its options before adding it, and add
// tweens that have not started yet (made this frame). Children play on the sequence's time:
// their own time scale, time mode and speed-based flag do not apply, and an endless child
// counts as one loop. Children start (read their start values) when the sequence reaches
// them, in time order, so a tween appended after another on the same property starts from
// where the first ended. On a restart loop the children go back to their starts, latest first.
// Callbacks run once each time the play position passes them, in either direction (a callback
// at a yoyo's turning point runs once for both passes). The time line plays linearly unless the
// sequence is given an ease.
class Sequence final : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the time line.
    Sequence& Append(const Tween& t);
    // At the start time of the last tween, callback or interval added.
    Sequence& Join(const Tween& t);
    // At a given time (the time line grows as needed).
    Sequence& Insert(float atTime, const Tween& t);
    // At 0, moving everything else later by its span.
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& PrependCallback(std::function<void()> f);
    Sequence& InsertCallback(float atTime, std::function<void()> f);

    // The length of one loop of the time line so far.
    float timelineDuration() const;

private:
    explicit Sequence(const Tween& t) : Tween(t) {}
};

}  // namespace engine
