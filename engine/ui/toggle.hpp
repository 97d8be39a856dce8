#pragma once
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

// An on/off control (a check box or a switch): a click flips it while interactable. Its
// `graphic` shows while on and `offGraphic` (optional) while off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return on_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    Graphic* offGraphic() const { return offGraphic_.get(); }
    void SetOffGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    void Show();
    bool on_ = true;
    Ref<Graphic> graphic_;
    Ref<Graphic> offGraphic_;
};

}  // namespace engine
