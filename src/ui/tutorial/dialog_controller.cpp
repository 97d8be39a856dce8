/*
 * Types a localized text into a popup box, paced by the box's own animation events. SetDialogKey
 * has to come before ShowDialog, which decides by the stored text whether to open the box or, when
 * it is empty, to hide it. The handler's start event clears the old text and its end event starts
 * the Typing coroutine, which adds one character per wait and stops once the box closes.
 * showedDialog turns true only when a text has been typed to its end.
 */
#include "ui/tutorial/dialog_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "localization/localization_package.hpp"
#include "ui/generic_pop_up_handler.hpp"

ENGINE_METHODS(DialogController, ENGINE_M(Typing), ENGINE_M(ShowDialog), ENGINE_M(HideDialog))

namespace {
// The length of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte, so a
// damaged text still moves on).
std::size_t SequenceLength(unsigned char lead) {
    // Each bound is only a lower limit, so the largest has to be tested first: 0xE2 passes the
    // 0xC0 test too but starts three bytes. 0xC3 gives 2 and a plain letter such as 0x41 gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

DialogController* DialogController::Instance() {
    if (DialogController* d = _instance.get()) return d;
    _instance = engine::FindObjectOfType<DialogController>(true);
    return _instance.get();
}

void DialogController::Awake() {
    // The first box to register stays the instance; a later one does not displace it.
    if (!_instance) _instance = this;
    if (GenericPopUpHandler* h = handler.get()) {
        // Both callbacks capture this, so their connections are kept as members and emptied in
        // OnDestroy.
        start_ = h->OnStartMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool shown) { OnStartPopupAnimation(p, shown); });
        end_ = h->OnEndMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool shown) { OnEndPopupAnimation(p, shown); });
    } else {
        engine::Log::Error("DialogController on " + gameObject().name() + " has no handler");
    }
}

void DialogController::OnDestroy() {
    start_ = {};
    end_ = {};
    // Only the registered box clears the entry, so destroying a second box leaves the first one
    // reachable.
    if (_instance.get() == this) _instance = nullptr;
}

void DialogController::SetDialogKey(const std::string& dialogKey) {
    // The text is looked up once, here, so a later language change does not reach it until the key
    // is set again.
    currentLocalizedDialog = Localization::LocalizationPackage::GetText(dialogKey);
    showedDialog = false;
    animating = false;
}

void DialogController::ShowDialog() {
    GenericPopUpHandler* h = handler.get();
    if (!h) return;
    if (currentLocalizedDialog.empty()) {
        h->HideAnimation();
    } else {
        h->ShowAnimation();
    }
}

void DialogController::HideDialog() {
    // A closed box stays closed: closing it again would replay its closing.
    if (GenericPopUpHandler* h = handler.get(); h && (h->activated || h->animating))
        h->HideAnimation();
}

void DialogController::ShowSpeaker(bool speaking) {
    isSpeaking = speaking;
    if (Dialog_Speaking) Dialog_Speaking->SetActive(speaking);
    if (Dialog_Silence) Dialog_Silence->SetActive(!speaking);
}

void DialogController::OnStartPopupAnimation(IPopupBehavior& /*popup*/, bool shown) {
    // The same event reports closing with shown false; the text is then left alone while the box
    // goes away.
    if (!shown) return;
    if (dialogueText) dialogueText->SetText("");
    ShowSpeaker(false);
}

void DialogController::OnEndPopupAnimation(IPopupBehavior& /*popup*/, bool shown) {
    if (!shown) return;
    if (dialogueText) dialogueText->SetText("");
    // One typist at a time: a box opened again starts its text over.
    StopCoroutine("Typing");
    StartCoroutine("Typing");
}

engine::Task DialogController::Typing() {
    ShowSpeaker(true);
    animating = true;
    int letters = 0;
    // A copy, because SetDialogKey may replace the member during a wait, and i must stay within
    // the string being typed.
    const std::string text = currentLocalizedDialog;
    std::string typed;
    for (std::size_t i = 0; i < text.size();) {
        const GenericPopUpHandler* h = handler.get();
        // Checked before each character. A box that is closing, closed or gone ends the typing
        // here, so showedDialog is not set for a text cut short.
        if (!h || h->animating || !h->activated) co_return;
        // Limited to the bytes left: a three-byte lead with only two bytes remaining takes 2.
        // Adding a sequence in one piece keeps half a character of well-formed text off the
        // screen.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        typed.append(text, i, n);
        i += n;
        if (dialogueText) dialogueText->SetText(typed);
        // The picture starts out talking and flips at every speak_ratio characters: with 5 it
        // falls silent at the 5th and talks again at the 10th.
        if (++letters == speak_ratio) {
            letters = 0;
            ShowSpeaker(!isSpeaking);
        }
        co_await engine::WaitForSeconds(letterSeconds);
    }
    ShowSpeaker(false);
    animating = false;
    showedDialog = true;
}
