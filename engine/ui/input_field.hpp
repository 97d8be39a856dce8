#pragma once
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace engine {

// A single-line text entry. A click focuses it; while focused it takes the text typed each
// frame (Input::inputString), Backspace removes the last character, Return ends the edit, and a
// press anywhere else ends it too. Its text component shows the text (and a blinking caret
// while focused); the placeholder shows while the text is empty and it is not focused.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit and the content type) and raises onValueChanged.
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);
    // Characters (code points) at most; 0: no limit. The hard limit is kMaxLength.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType c) { contentType_ = c; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raises onEndEdit when it was focused).
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;

    static constexpr int kMaxLength = 1024;

protected:
    void Tick() override;

private:
    std::string Filter(std::string_view typed) const;
    bool Allowed(char32_t c) const;
    void Refresh();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    double focusTime_ = 0;
    bool caretShown_ = false;
    int focusedAtFrame_ = -1;
};

}  // namespace engine
