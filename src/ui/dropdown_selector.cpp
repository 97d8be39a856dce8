#include "ui/dropdown_selector.hpp"

engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnStartAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
engine::Event<IPopupBehavior&, bool>& DropdownSelector::OnEndAnimation() {
    static engine::Event<IPopupBehavior&, bool> e;
    return e;
}
