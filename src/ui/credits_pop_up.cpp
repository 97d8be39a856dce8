/*
 * Switches the credits object together with the popup's animation. Both methods call the same
 * toggle, and the handler picks the direction from its own state.
 */
#include "ui/credits_pop_up.hpp"

#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(CreditsPopUp, ENGINE_M(ShowCreditsPopUp), ENGINE_M(CloseCreditsPopUp))

void CreditsPopUp::Start() {
    if (creditsObject) creditsObject->SetActive(false);
}

void CreditsPopUp::ShowCreditsPopUp() {
    if (creditsObject) creditsObject->SetActive(true);
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
}

void CreditsPopUp::CloseCreditsPopUp() {
    if (creditsObject) creditsObject->SetActive(false);
    if (GenericPopUpHandler* h = handler.get()) h->toggleObject();
}
