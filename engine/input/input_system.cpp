/*
 * Queues raw input events and turns them once a frame into the state that the game reads. The
 * static Inject calls check an event and Push it onto queue_; Input() then walks the queue in
 * order, applies what may show this frame and puts the rest back. Button, key and finger records
 * change in place, and the touches are copied to frameTouches_ at the end. Injecting while Input()
 * runs would break the order, because it swaps queue_ out and refills it with the events that
 * wait.
 */
#include "engine/input/input_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/text_encoding.hpp"

namespace engine {

namespace {

bool Finite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

InputSystem& InputSystem::Get() {
    return World::Current().RequireSubsystem<InputSystem>();
}

// --- injection -----------------------------------------------------------------------------------

void InputSystem::Push(RawEvent e) {
    // When the queue is full the newest event is lost and the waiting ones keep their order. The
    // warning is given once per overload: Input() clears the flag when fewer than 512 events
    // remain.
    if (queue_.size() >= kMaxPendingEvents) {
        if (!overflowLogged_) {
            overflowLogged_ = true;
            Log::Warning("Input: too many events waiting; later ones are dropped");
        }
        return;
    }
    queue_.push_back(std::move(e));
}

void InputSystem::InjectMouseMove(Vector2 position) {
    if (!Finite(position)) return;
    InputSystem& s = Get();
    // Set at once rather than through the queue, so mousePresent() can be true before the next
    // frame latches the move.
    s.mousePresent_ = true;
    s.Push({Kind::MouseMove, 0, false, TouchPhase::Began, position, {}});
}

void InputSystem::InjectMouseWheel(Vector2 notches) {
    if (!Finite(notches)) return;
    InputSystem& s = Get();
    s.mousePresent_ = true;
    s.Push({Kind::MouseWheel, 0, false, TouchPhase::Began, notches, {}});
}

void InputSystem::InjectMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    InputSystem& s = Get();
    s.mousePresent_ = true;
    s.Push({Kind::MouseButton, button, down, TouchPhase::Began, {}, {}});
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (fingerId < 0 || !Finite(position) || phase == TouchPhase::Stationary) return;
    InputSystem& s = Get();
    s.touchSupported_ = true;
    s.Push({Kind::Touch, fingerId, false, phase, position, {}});
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    Get().Push({Kind::Key, static_cast<int>(key), down, TouchPhase::Began, {}, {}});
}

void InputSystem::InjectText(std::string_view utf8) {
    if (utf8.empty()) return;
    Get().Push({Kind::Text,
                0,
                false,
                TouchPhase::Began,
                {},
                std::string(utf8.substr(0, kMaxTextPerFrame))});
}

void InputSystem::InjectCancelAll() {
    Get().Push({Kind::CancelAll, 0, false, TouchPhase::Began, {}, {}});
}

void InputSystem::SetMousePresent(bool present) {
    Get().mousePresent_ = present;
}
void InputSystem::SetTouchSupported(bool supported) {
    Get().touchSupported_ = supported;
}

// --- the frame -----------------------------------------------------------------------------------

void InputSystem::Input() {
    const TimeState& t = World::Current().time();
    // Events carry no time of their own, so taps are timed by the frame that applies them.
    now_ = t.unscaledTime;
    frameDelta_ = static_cast<float>(t.unscaledDelta);

    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    text_.clear();
    wheel_ = {};
    // An ended or canceled finger stays for the one frame that shows it. It goes before new events
    // apply, so the same id can then begin as a new touch.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        f.touch.deltaTime = frameDelta_;
        f.changed = false;
    }

    // What waits goes back to the queue in order; nothing is injected while this runs.
    std::vector<RawEvent> work;
    // Three buffers rotate: work takes the events, queue_ takes the empty spare to collect what
    // must wait, and the emptied work becomes the next spare.
    work.swap(queue_);
    queue_.swap(deferred_);  // reuse the spare buffer's capacity
    queue_.clear();
    bool mouseChanged = false;
    bool anyChanged = false;
    bool barrier = false;  // a cancel-all waits, so does everything after it
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyChanged{};
    for (RawEvent& e : work) {
        // Stays false only for an event that must wait. Dropped and redundant events count as
        // applied, or they would come back every frame.
        bool applied = false;
        if (!barrier) {
            switch (e.kind) {
                case Kind::MouseMove:
                    if (!mouseChanged) {
                        mouse_ = e.position;
                        applied = true;
                    }
                    break;
                case Kind::MouseButton: {
                    // For a press at (10, 10) followed by a move to (50, 50) and a release, this
                    // frame shows the press at (10, 10); the move and the release both apply in
                    // the next.
                    if (mouseChanged) break;
                    Flags& f = buttons_[Index(e.code)];
                    applied = true;
                    if (f.held == e.down) break;
                    f.held = e.down;
                    (e.down ? f.down : f.up) = true;
                    mouseChanged = anyChanged = true;
                    break;
                }
                case Kind::Key: {
                    const std::size_t k = Index(e.code);
                    // Press, release and press of one key injected together take three frames:
                    // down, up, then down again.
                    if (keyChanged[k]) break;
                    Flags& f = keys_[k];
                    applied = true;
                    // A repeat of the current state, such as a key's auto-repeat, is used up
                    // without a down or up flag and leaves the frame's one change free.
                    if (f.held == e.down) break;
                    f.held = e.down;
                    (e.down ? f.down : f.up) = true;
                    keyChanged[k] = anyChanged = true;
                    break;
                }
                case Kind::Touch:
                    applied = ApplyTouch(e);
                    if (applied) anyChanged = true;
                    break;
                case Kind::Text:
                    AppendText(e.text);
                    applied = true;
                    break;
                case Kind::MouseWheel:
                    // Turns within a frame add up.
                    wheel_ = {wheel_.x + e.position.x, wheel_.y + e.position.y};
                    applied = true;
                    break;
                case Kind::CancelAll:
                    // An event can only be waiting here if its source changed this frame, which
                    // also set anyChanged. This test therefore keeps the cancel behind every
                    // earlier event.
                    if (anyChanged) {
                        barrier = true;
                        break;
                    }
                    for (auto& b : buttons_)
                        if (b.held) b = {false, false, true};
                    for (auto& k : keys_)
                        if (k.held) k = {false, false, true};
                    for (auto& f : fingers_) {
                        f.touch.phase = TouchPhase::Canceled;
                        f.changed = true;
                    }
                    applied = true;
                    // Events after the cancel wait too, so a key pressed again right after it
                    // shows its release first.
                    barrier = true;
                    break;
            }
        }
        if (!applied) queue_.push_back(std::move(e));
    }
    work.clear();
    deferred_.swap(work);
    if (queue_.size() < kMaxPendingEvents / 2) overflowLogged_ = false;

    frameTouches_.clear();
    for (const auto& f : fingers_) frameTouches_.push_back(f.touch);
}

// Returns false only when the finger already began or ended this frame. A move leaves `changed`
// unset, so further moves and an end can still join the same frame.
bool InputSystem::ApplyTouch(const RawEvent& e) {
    Finger* f = FindFinger(e.code);
    if (f && f->changed) return false;
    TouchPhase phase = e.phase;
    if (phase == TouchPhase::Began && f) phase = TouchPhase::Moved;
    switch (phase) {
        case TouchPhase::Began: {
            if (static_cast<int>(fingers_.size()) >= kMaxTouches) return true;
            Finger n;
            n.touch.fingerId = e.code;
            n.touch.position = e.position;
            n.touch.deltaTime = frameDelta_;
            n.touch.phase = TouchPhase::Began;
            // At 160 dpi the radius is 40 pixels. After a single tap, a touch 0.3 s later and 30
            // pixels away gets count 2; one 0.6 s later starts again at 1.
            const bool again = now_ - lastTapTime_ <= kMultiTapSeconds &&
                               Vector2::Distance(e.position, lastTapPosition_) <= TapRadius();
            n.touch.tapCount = again ? lastTapCount_ + 1 : 1;
            n.changed = true;
            fingers_.push_back(n);
            return true;
        }
        case TouchPhase::Moved:
            if (!f) return true;
            if (e.position == f->touch.position) return true;
            // Summed because several moves can merge: from (10, 10) through (14, 10) to (20, 13)
            // the delta is (4, 0) + (6, 3) = (10, 3).
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            f->touch.phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!f) return true;
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            f->touch.phase = phase;
            f->changed = true;
            // A canceled touch leaves the tap record alone, so it never counts towards a
            // multi-tap.
            if (phase == TouchPhase::Ended) {
                lastTapPosition_ = e.position;
                lastTapTime_ = now_;
                lastTapCount_ = f->touch.tapCount;
            }
            return true;
        case TouchPhase::Stationary:
            return true;
    }
    return true;
}

InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    for (auto& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

// The pointer is into frameTouches_ and lasts only until the next Input() rebuilds that list.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const auto& t : frameTouches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::AppendText(std::string_view s) {
    std::string ch;
    for (std::size_t i = 0; i < s.size();) {
        const TextEncoding::Utf8Char c = TextEncoding::DecodeUtf8(s, i);
        i += c.length;
        if (c.codePoint < 0x20 || c.codePoint == 0x7F) continue;  // controls are keys, not text
        ch.clear();
        TextEncoding::AppendUtf8(ch, c.codePoint);
        // The limit covers all text of the frame and is checked per whole character, so text_
        // never ends inside one.
        if (text_.size() + ch.size() > kMaxTextPerFrame) return;
        text_ += ch;
    }
}

float InputSystem::TapRadius() const {
    const float dpi = Screen::dpi();
    // An unusable dpi falls back to 160, since a zero or NaN radius would defeat multi-taps.
    return kMultiTapInches * ((std::isfinite(dpi) && dpi > 0) ? dpi : 160.0f);
}

}  // namespace engine
