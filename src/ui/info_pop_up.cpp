#include "ui/info_pop_up.hpp"

#include "engine/core/log.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(InfoPopUp, ENGINE_M(Close))

void InfoPopUp::OpenInfoPopUp(std::string_view screen) {
    InfoPopUp* popup = instance.get();
    if (!popup) {
        engine::Log::Warning("Info popup '" + std::string(screen) + "': no info popup");
        return;
    }
    if (screen != kNoConnection) {
        engine::Log::Warning("Info popup: no screen named '" + std::string(screen) + "'");
        return;
    }
    popup->shownScreen = std::string(screen);
    if (auto* t = popup->titleLabel.get()) {
        t->Row = Localization::GameRowId::OOPS;
        t->UpdateText();
    }
    if (auto* m = popup->messageLabel.get()) {
        m->Row = Localization::GameRowId::NO_CONNECTION;
        m->UpdateText();
    }
    if (GenericPopUpHandler* h = popup->handler.get(); h && !h->activated && !h->animating)
        h->AnimateEntrance();
}

void InfoPopUp::Close() {
    if (GenericPopUpHandler* h = handler.get(); h && h->activated) h->AnimateExit();
}
