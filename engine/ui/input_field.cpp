/*
 * Runs a one-line text entry from the frame's input. A click or ActivateInputField gives it focus;
 * while focused, Tick applies Backspace, then typed characters, then Return. Typed text and text
 * set from code both go through Filter, which checks them against the limit and content type in
 * force at that moment; later changes to those settings don't refilter text_. Refresh carries
 * text_ and the focus state over to the text component and the placeholder.
 */
#include "engine/ui/input_field.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/sys/text_encoding.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/text.hpp"

namespace engine {

namespace {

constexpr double kBlink = 0.53;

// Removes the last character (the field holds well-formed text only).
void PopCodepoint(std::string& s) {
    // UTF-8 characters vary in length, so the walk goes from the front and keeps the start of the
    // latest one. For "aé" (3 bytes) last ends at 1 and one byte remains. An empty string stays
    // empty.
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); i += TextEncoding::DecodeUtf8(s, i).length) last = i;
    s.resize(last);
}

}  // namespace

bool InputField::Allowed(char32_t c) const {
    // Control characters and the Unicode line and paragraph separators are refused for every
    // content type, which keeps the text on one line. It also drops a backspace or newline that
    // arrives among the typed characters.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
        return false;
    switch (contentType_) {
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || c == '-';
        default:
            return true;
    }
}

std::string InputField::Filter(std::string_view typed) const {
    std::string out;
    int count = static_cast<int>(TextEncoding::Utf8Length(text_));
    // The limit counts code points, not bytes, and includes what text_ already holds: with limit_
    // 5 and three characters present, two more are accepted. Refused characters use up no room.
    const int limit = limit_ > 0 ? std::min(limit_, kMaxLength) : kMaxLength;
    for (std::size_t i = 0; i < typed.size() && count < limit;) {
        const TextEncoding::Utf8Char u = TextEncoding::DecodeUtf8(typed, i);
        i += u.length;
        const char32_t c = u.codePoint;
        if (!Allowed(c)) continue;
        // A minus sign is accepted only as the very first character, so "12-3" is filtered to
        // "123" while "-5" in an empty field is kept.
        if (contentType_ == ContentType::IntegerNumber && c == '-' && (count > 0 || !out.empty()))
            continue;
        TextEncoding::AppendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string_view t) {
    // Filter counts the characters in text_ against the limit, so the old text must go first or it
    // would use up the new text's room.
    text_.clear();
    text_ = Filter(t);
    Refresh();
}

void InputField::SetText(std::string_view t) {
    const std::string before = text_;
    SetTextWithoutNotify(t);
    // The comparison is with the filtered result, so setting text that filters down to the current
    // value raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    if (t) t->SetSupportRichText(false);  // what the player types is shown as typed
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    // Tick compares this frame number to ignore presses made in the frame that gave the focus.
    focusedAtFrame_ = static_cast<int>(Time::frameCount());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The focus is dropped before the event is raised, so a handler sees the field unfocused, and
    // calling this again from it returns at once.
    focused_ = false;
    Refresh();
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (IsPrimary(e)) ActivateInputField();
}

void InputField::Tick() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A press anywhere else ends the edit.
    if (static_cast<int>(Time::frameCount()) != focusedAtFrame_) {
        bool pressed = false;
        Vector2 where;
        if (Input::GetMouseButtonDown(0)) {
            pressed = true;
            const Vector3 m = Input::mousePosition();
            where = {m.x, m.y};
        }
        for (int i = 0; i < Input::touchCount() && !pressed; ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began) {
                pressed = true;
                where = t.position;
            }
        }
        if (pressed) {
            const RectTransform* rt = dynamic_cast<const RectTransform*>(&transform());
            const Canvas* c = GetComponentInParent<Canvas>();
            // Without a RectTransform no press can count as inside, so any press ends the edit.
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(
                           *rt, where, c ? c->eventCamera() : nullptr)) {
                DeactivateInputField();
                return;
            }
        }
    }
    bool changed = false;
    // Backspace comes before the typed text, so in a full field it makes room for a character
    // typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        PopCodepoint(text_);
        changed = true;
    }
    if (const std::string& typed = Input::inputString(); !typed.empty()) {
        const std::string add = Filter(typed);
        if (!add.empty()) {
            text_ += add;
            changed = true;
        }
    }
    if (changed) {
        focusTime_ = Time::unscaledTime();  // the caret shows while typing
        onValueChanged.Raise(text_);
    }
    // Return is handled after the typed text, so onValueChanged for this frame's characters comes
    // before onEndEdit.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (focused_) {
        const double t = Time::unscaledTime() - focusTime_;
        // The caret is on for the first half of each 1.06 second cycle: at 0.6 s it is hidden, at
        // 1.2 s (0.14 into the next cycle) it shows again. It is added to the displayed string
        // only, never to text_.
        caretShown_ = std::fmod(std::max(0.0, t), 2 * kBlink) < kBlink;
    } else {
        caretShown_ = false;
    }
    if (Text* t = textComponent_.get()) {
        if (caretShown_) {
            std::string shown = text_;
            shown += '|';
            t->SetText(shown);
        } else {
            t->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
