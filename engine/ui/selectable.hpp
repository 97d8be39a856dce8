#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/event_interfaces.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// The tints of a selectable's states, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

// Base of the interface controls (button, toggle, input field): an interactable flag that the
// canvas groups above can veto, and a colour tint of its target graphic that follows the
// pointer (normal, highlighted under the mouse, pressed, disabled). The pointer events come
// from the event system.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    // Interactable, and no enabled canvas group above says otherwise.
    bool IsInteractable() const;
    // The graphic it tints (its own object's graphic when none is set).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }

    bool pointerInside() const { return inside_; }
    bool pointerDown() const { return down_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Update() final;
    void OnEnable() final;
    void OnDisable() final;

protected:
    // Per-frame work of a control, after its tint.
    virtual void Tick() {}
    static bool IsPrimary(const PointerEventData& e) {
        return e.pointerId == -1 || e.pointerId >= 0;
    }

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    bool inside_ = false;
    bool down_ = false;
    Color current_{1, 1, 1, 1};
};

}  // namespace engine
