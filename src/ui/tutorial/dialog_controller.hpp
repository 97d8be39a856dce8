#pragma once
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/i_popup_behavior.hpp"

namespace engine {
class Text;
}

// The tutorial's speech bubble: types the current step's text letter by letter while the
// speaker's picture switches between talking and silent.
class DialogController : public GenericPopUp {
    ENGINE_BEHAVIOUR(DialogController, GenericPopUp)
public:
    static inline engine::Ref<DialogController> _instance;
    // The stored box, else the scene's (then stored); null when the scene has none.
    static DialogController* Instance();

    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::Image> DialogBackground;
    engine::Ref<engine::GameObject> Dialog_Silence;
    engine::Ref<engine::GameObject> Dialog_Speaking;
    int speak_ratio = 5;
    double letterSeconds = 0.01;

    std::string currentLocalizedDialog;
    bool showedDialog = false;
    bool animating = false;
    bool isSpeaking = false;

    void SetDialogKey(const std::string& dialogKey);
    void ShowDialog();
    void HideDialog();
    void OnStartPopupAnimation(IPopupBehavior& popup, bool shown);
    void OnEndPopupAnimation(IPopupBehavior& popup, bool shown);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Typing();
    void ShowSpeaker(bool speaking);
    engine::Connection start_;
    engine::Connection end_;
};
