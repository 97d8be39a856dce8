/*
 * Connects clicks to listeners: a primary pointer click goes through the same gate as a direct
 * press, and only then is the event raised. Listeners bound to a behaviour hold a Ref and look the
 * method up by name on each raise.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

namespace {
template <class A>
void AddCall(Event<>& ev, Behaviour& target, std::string method, A arg) {
    Ref<Behaviour> ref(target);
    ev.Subscribe(target, [ref, method = std::move(method), arg = std::move(arg)] {
          if (Behaviour* b = ref.get()) {
              // Built afresh from the captured argument on each raise; the pointer passed on is to
              // a local, good only during the call.
              MessageArg m = MessageArg::Of(arg);
              b->CallMethod(Name(method), &m);
          }
      }).Detach();
}
}  // namespace

void Button::AddListener(std::function<void()> f) {
    // An empty function is dropped here, since calling one would throw when the button is clicked.
    if (f) onClick.Subscribe(std::move(f)).Detach();
}

void Button::AddMethodListener(Behaviour& target, std::string method) {
    Ref<Behaviour> ref(target);
    onClick
        .Subscribe(target,
                   [ref, method = std::move(method)] {
                       if (Behaviour* b = ref.get()) b->CallMethod(Name(method));
                   })
        .Detach();
}
void Button::AddMethodListener(Behaviour& target, std::string method, int arg) {
    AddCall(onClick, target, std::move(method), arg);
}
void Button::AddMethodListener(Behaviour& target, std::string method, float arg) {
    AddCall(onClick, target, std::move(method), arg);
}
void Button::AddMethodListener(Behaviour& target, std::string method, bool arg) {
    AddCall(onClick, target, std::move(method), arg);
}
void Button::AddMethodListener(Behaviour& target, std::string method, std::string arg) {
    AddCall(onClick, target, std::move(method), std::move(arg));
}

bool Button::Press() {
    // True means the event was raised, even if nobody listens.
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e)) Press();
}

}  // namespace engine
