#pragma once
#include <functional>
#include <string>

#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

// A control that does something when clicked (pressed and released on it), while interactable.
// Listeners run in the order they were added: plain functions, or methods called by name on a
// behaviour (as a scene binds them), which stop once that behaviour is destroyed.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Listeners kept for the button's life.
    void AddListener(std::function<void()> f);
    void AddMethodListener(Behaviour& target, std::string method);
    void AddMethodListener(Behaviour& target, std::string method, int arg);
    void AddMethodListener(Behaviour& target, std::string method, float arg);
    void AddMethodListener(Behaviour& target, std::string method, bool arg);
    void AddMethodListener(Behaviour& target, std::string method, std::string arg);
    void RemoveAllListeners() { onClick.Clear(); }

    // What a click does: raises onClick when interactable. Returns whether it did.
    bool Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
