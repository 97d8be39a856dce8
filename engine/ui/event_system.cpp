/*
 * Turns the mouse and touches reported by the input system into callbacks on game objects. Once
 * per frame count, ProcessPointers passes each reported pointer to Process, which hit-tests its
 * position, updates hover, then runs Press or Drag and finally Release. What must last between
 * frames sits in a PointerState per pointer, and its event data is the very object the handlers
 * receive. Callbacks may destroy or deactivate objects, so targets are kept as Ref handles and
 * tested again before use. Pointers that input no longer reports are released and dropped at the
 * end of the frame.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas_system.hpp"

namespace engine {

namespace {

bool Usable(const GameObject* go) {
    return go && go->alive() && go->activeInHierarchy();
}

// A component takes events while it lives on an active object and, being a behaviour, is enabled.
bool TakesEvents(Component& c) {
    if (!c.alive() || !c.gameObject().activeInHierarchy()) return false;
    Behaviour* b = c.AsBehaviour();
    return !b || b->isActiveAndEnabled();
}

// Disabled handlers do not count, so a search passes over an object whose handlers are switched
// off and goes on to its parents.
template <class I>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<I*>(c.get()) && TakesEvents(*c)) return true;
    return false;
}

// The nearest object from go up its parents with a handler of I (or of J).
template <class I, class J = I>
GameObject* FindHandler(GameObject* go) {
    // An unusable start ends the search at once; its parents are not tried.
    if (!Usable(go)) return nullptr;
    for (Transform* t = &go->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (HasHandler<I>(o) || HasHandler<J>(o)) return &o;
    }
    return nullptr;
}

// Calls f on every handler of I of the object, re-checking each before its call.
template <class I, class F>
void Execute(const Ref<GameObject>& target, const char* what, F&& f) {
    GameObject* go = target.get();
    if (!Usable(go)) return;
    // The handlers are collected first because a callback may add or remove components, which
    // would upset a loop over the live list. The raw I* is used only after the Ref beside it shows
    // that the component still exists.
    std::vector<std::pair<Ref<Component>, I*>> handlers;
    for (const auto& c : go->components())
        if (I* h = dynamic_cast<I*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
    for (const auto& entry : handlers) {
        Component* c = entry.first.get();
        I* handler = entry.second;
        if (!c || !TakesEvents(*c)) continue;
        Guarded(c, what, [&] { f(*handler); });
    }
}

bool IsMouseId(int id) {
    return id <= -1 && id >= -3;
}

}  // namespace

EventSystem* EventSystem::current() {
    return &World::Current().RequireSubsystem<EventSystem>();
}

// --- queries -------------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<UIRaycastHit>& out) const {
    out.clear();
    // The output is cleared before the early returns, so a NaN or infinite point, or a world
    // without canvases, gives an empty list and not the caller's old hits.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    CanvasSystem* canvases = CanvasSystem::Find();
    if (!canvases) return;
    canvases->Raycast(screenPoint, out);
    // Removing unusable hits keeps the order of the rest, so the front entry is the topmost usable
    // one, which TopHit relies on.
    std::erase_if(out, [](const UIRaycastHit& h) { return !Usable(h.gameObject); });
}

bool EventSystem::IsScreenPointOverGameObject(Vector2 screenPoint) const {
    // Uses its own buffer, apart from the hits_ of TopHit, and empties it afterwards so that no
    // object pointers linger there.
    RaycastAll(screenPoint, queryHits_);
    const bool over = !queryHits_.empty();
    queryHits_.clear();
    return over;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputSystem& in = InputSystem::Get();
    // The three mouse ids share one position, so they give the same answer. Other negative ids,
    // such as -4, match no pointer and give false.
    if (IsMouseId(pointerId))
        return in.mousePresent() && IsScreenPointOverGameObject(in.mousePosition());
    if (pointerId < 0) return false;
    const Touch* t = in.FindTouch(pointerId);
    return t && IsScreenPointOverGameObject(t->position);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    selected_ = go;
}

float EventSystem::dragThreshold() const {
    const float dpi = Screen::dpi();
    // With pixelDragThreshold_ at 10, a 320 dpi screen gives a scale of 2 and a threshold of 20
    // pixels. A dpi that is zero, negative or not finite leaves it at 10.
    const float scale = (std::isfinite(dpi) && dpi > 0) ? dpi / kReferenceDpi : 1.0f;
    return pixelDragThreshold_ * scale;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    // The result points into a PointerState and is valid until ProcessPointers erases that
    // pointer; do not keep it across frames.
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

GameObject* EventSystem::TopHit(Vector2 screenPoint) {
    RaycastAll(screenPoint, hits_);
    GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
    hits_.clear();
    return top;
}

EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return *p;
    // States are allocated one by one, so a reference to one stays valid when pointers_ grows.
    auto s = std::make_unique<PointerState>();
    s->data.pointerId = pointerId;
    pointers_.push_back(std::move(s));
    return *pointers_.back();
}

// --- the frame -----------------------------------------------------------------------------------

void EventSystem::ProcessPointers() {
    const std::int64_t frame = World::Current().time().frameCount;
    // The frame is marked before any callback runs, so a handler that calls ProcessPointers again
    // returns here and does not start a nested pass.
    if (processedFrame_ == frame) return;
    processedFrame_ = frame;

    const InputSystem& in = InputSystem::Get();
    for (auto& p : pointers_) p->seen = false;

    if (in.mousePresent()) {
        PointerState& m = StateFor(kMousePointerId);
        m.seen = true;
        const Vector2 pos = in.mousePosition();
        // The first sample has nothing to compare with, so its delta is zero and not a jump from
        // the origin.
        const Vector2 delta = m.hasLastPosition ? pos - m.lastPosition : Vector2{};
        Process(m, pos, delta, in.mouseButtonDown(0), in.mouseButtonUp(0), false, true);
    }
    // Callbacks cannot change this frame's touches (injected events wait for the next frame).
    for (const Touch& t : in.touches()) {
        PointerState& s = StateFor(t.fingerId);
        s.seen = true;
        // A canceled touch also ends here; the separate flag passed to Process is what denies it a
        // click.
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Process(s, t.position, t.deltaPosition, t.phase == TouchPhase::Began, ended,
                t.phase == TouchPhase::Canceled, false);
    }

    // Pointers that are gone: a finger that lifted, or a mouse that went away.
    for (std::size_t i = 0; i < pointers_.size();) {
        PointerState& s = *pointers_[i];
        // A touch state goes as soon as the finger is up. The mouse has a negative id and stays
        // while it is reported, which keeps its last click for counting multiple clicks.
        const bool lifted = s.data.pointerId >= 0 && !s.down;
        if (s.seen && !lifted) {
            ++i;
            continue;
        }
        // A pointer that vanishes while held is released as canceled over nothing: its objects
        // still get their up and end-drag calls, but no click.
        if (s.down) Release(s, nullptr, true);
        UpdateHover(s, nullptr);
        // The index is not advanced, since the next state moves into this slot. The reference s is
        // dead from here on.
        pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EventSystem::Process(PointerState& s, Vector2 position, Vector2 delta, bool pressed,
                          bool released, bool canceled, bool hovers) {
    PointerEventData& e = s.data;
    e.position = position;
    e.delta = delta;
    s.lastPosition = position;
    s.hasLastPosition = true;
    // Held as a handle: any callback below may destroy it.
    const Ref<GameObject> target = TopHit(position);
    // Hover goes before the press, so OnPointerEnter arrives before OnPointerDown.
    if (hovers || s.down || pressed) UpdateHover(s, target.get());
    if (pressed) {
        Press(s, target.get());
    } else if (s.down) {
        Drag(s);
    }
    if (released && s.down) {
        // Hit-tested again because the callbacks above may have moved or hidden the target. A
        // press and release reported in one frame pass through both steps in this one call.
        Release(s, TopHit(position), canceled);
        if (!hovers) UpdateHover(s, nullptr);  // a lifted finger is over nothing
    }
}

void EventSystem::UpdateHover(PointerState& s, GameObject* target) {
    PointerEventData& e = s.data;
    // A null target equal to a null pointerEnter is not always idle: if the hovered object was
    // destroyed its handle reads null, yet its parents in entered still need their exits.
    if (e.pointerEnter.get() == target && (target || s.entered.empty())) return;
    std::vector<Ref<GameObject>> chain;
    if (Usable(target))
        for (Transform* t = &target->transform(); t; t = t->parent())
            chain.emplace_back(&t->gameObject());
    const auto inChain = [](const std::vector<Ref<GameObject>>& c, const GameObject* go) {
        return go && std::any_of(c.begin(), c.end(),
                                 [&](const Ref<GameObject>& r) { return r.get() == go; });
    };
    std::vector<Ref<GameObject>> old;
    // The new chain is stored before the first callback, so handlers already see the new
    // pointerEnter.
    old.swap(s.entered);
    e.pointerEnter = Usable(target) ? target : nullptr;
    s.entered = chain;
    // Both chains run from child to root, so the first shared object ends the loop: everything
    // above it is shared too. Moving from A to its sibling B under P exits A and enters B, and P
    // hears nothing.
    for (const auto& r : old) {
        if (inChain(chain, r.get())) break;
        Execute<IPointerExitHandler>(r, "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (const auto& r : chain) {
        if (inChain(old, r.get())) break;
        Execute<IPointerEnterHandler>(r, "OnPointerEnter",
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::Press(PointerState& s, GameObject* target) {
    PointerEventData& e = s.data;
    e.used = false;
    e.pressPosition = e.position;
    e.delta = {};
    e.eligibleForClick = true;
    e.dragging = false;
    s.down = true;
    s.pastThreshold = false;

    // Every handler is found before the first callback, which may change or destroy them.
    const Ref<GameObject> down = FindHandler<IPointerDownHandler>(target);
    // A click handler standing in as press object gets no OnPointerDown, because down is null and
    // Execute returns, but it does get OnPointerUp later.
    const Ref<GameObject> press =
        down ? down : Ref<GameObject>(FindHandler<IPointerClickHandler>(target));
    e.pointerPress = press;
    e.pointerDrag = FindHandler<IDragHandler, IBeginDragHandler>(target);
    // A press that finds neither handler clears the selection. It is set before the callback, so a
    // selection made by OnPointerDown stands.
    selected_ = press;
    Execute<IPointerDownHandler>(down, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Drag(PointerState& s) {
    PointerEventData& e = s.data;
    // pastThreshold latches, so moving back to the press point does not restore the click. With a
    // threshold of 0, a pointer still held on the next frame passes it without moving.
    if (!s.pastThreshold && Vector2::Distance(e.position, e.pressPosition) >= dragThreshold()) {
        s.pastThreshold = true;
        e.eligibleForClick = false;
        if (e.pointerDrag) {
            e.dragging = true;
            Execute<IBeginDragHandler>(e.pointerDrag, "OnBeginDrag",
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // The press object gives way to a different drag object. Clearing pointerPress keeps
            // Release from sending it a second OnPointerUp.
            if (e.pointerPress && !(e.pointerPress == e.pointerDrag)) {
                const Ref<GameObject> press = e.pointerPress;
                e.pointerPress = nullptr;
                Execute<IPointerUpHandler>(press, "OnPointerUp",
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            }
        }
    }
    if (e.dragging && e.delta != Vector2{})
        Execute<IDragHandler>(e.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerState& s, GameObject* target, bool canceled) {
    PointerEventData& e = s.data;
    s.down = false;
    const Ref<GameObject> press = e.pointerPress;
    const Ref<GameObject> drag = e.dragging ? e.pointerDrag : nullptr;
    // Decided before OnPointerUp, whose handler may change the hierarchy. The search climbs from
    // the target, so letting go over a button's label still clicks the button.
    const bool click = !canceled && e.eligibleForClick && press &&
                       FindHandler<IPointerClickHandler>(target) == press.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (click) {
        const double now = World::Current().time().unscaledTime;
        // The window restarts with each click: clicks on one object at 10.0, 10.25 and 10.5
        // seconds count 1, 2, 3, while a next one at 11.0 counts 1 again.
        const bool again = s.lastClick == press && now - s.lastClickTime <= kMultiClickSeconds;
        e.clickCount = again ? e.clickCount + 1 : 1;
        s.lastClick = press;
        s.lastClickTime = now;
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // drag is set only if dragging had begun, so an object whose drag never passed the threshold
    // gets no OnEndDrag.
    if (drag)
        Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
}

}  // namespace engine
