/*
 * Walks the player through tutorial parts, each a list of recorded steps in the asset.
 * StartTutorial accepts a part and hands it to the StartingTask coroutine, which loads step 1;
 * from there element actions reach NextTutorialStep, which loads the next step or closes the part.
 * Step 0 is a part's resting state, shown at Awake and after the part ends. _finishedTutorialIndex
 * is the shared measure of progress: it gates new parts, is saved when a part ends, and is -1 for
 * a new player.
 */
#include "ui/tutorial/tutorial_manager.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/string_extentions.hpp"
#include "services/analytics_manager.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/dialog_controller.hpp"
#include "ui/tutorial/tutorial_element.hpp"
#include "world/monkey_manager.hpp"

namespace InGame::Tutorial {

ENGINE_METHODS(TutorialManager, ENGINE_M(StartingTask), ENGINE_M(NextTutorialStep),
               ENGINE_M(OnTutorialEventAction), ENGINE_M(SetDefaultValues))

namespace {
const char* const kTutorialFinished = "TutorialFinished";
using Utility::StringExtentions::Colors;
using Utility::StringExtentions::StringExtentions;
}  // namespace

void TutorialManager::Awake() {
    // Becomes the instance at the first lookup, not here.
    if (!enabledTutorial) return;
    Misc::SaveManager& save = Misc::SaveManager::Instance();
    _finishedTutorialIndex = save.LoadFinishedTutorialIndex();
    _disabledTutorialIndexes = save.LoadDisabledTutorials();
    if (!_tutorialAsset) {
        // Made by a lookup in a scene without the tutorial: there is no part 0 to play there, so
        // the player is not held back by it, and a save loaded by now must not be deleted.
        engine::Log::Warning("TutorialManager: no tutorial in this scene");
        _finishedTutorialIndex = std::max(_finishedTutorialIndex, START_GAME_TUTORIAL);
        return;
    }
    if (_finishedTutorialIndex < 0) save.ClearAllData();
    _stepIndex = 0;
    // For a new player this is -1, which LoadSceneStep turns down quietly; StartTutorial below
    // then sets the real part.
    _partIndex = _finishedTutorialIndex;
    LoadSceneStep(_partIndex, 0);
    for (const engine::Ref<TutorialElement>& element : _tutorialElements) {
        if (TutorialElement* e = element.get())
            elementActions_.push_back(
                e->OnTutorialElementAction.Subscribe(*this, [this] { OnTutorialEventAction(); }));
    }
    if (_finishedTutorialIndex < 0) StartTutorial(START_GAME_TUTORIAL);
}

void TutorialManager::Start() {
    // Looked up, not made: a scene without monkeys has nothing to start parts.
    if (!MonkeyManager::HasInstance() && !engine::FindObjectOfType<MonkeyManager>()) return;
    monkeyCreated_ = MonkeyManager::Instance().MonkeyCreated.Subscribe(
        *this, [this](int order) { OnMonkeyCreated(order); });
}

void TutorialManager::OnDestroy() {
    elementActions_.clear();
    monkeyCreated_ = {};
}

// No asset counts as no parts, so the range checks built on this need no asset test of their own.
int TutorialManager::PartCount() const {
    return _tutorialAsset ? static_cast<int>(_tutorialAsset->_tutorialParts.size()) : 0;
}

int TutorialManager::StepCount(int partIndex) const {
    if (partIndex < 0 || partIndex >= PartCount()) return 0;
    return static_cast<int>(
        _tutorialAsset->_tutorialParts[static_cast<std::size_t>(partIndex)]._tutorialSteps.size());
}

TutorialPart* TutorialManager::Part(int partIndex) {
    if (partIndex < 0 || partIndex >= PartCount()) return nullptr;
    return &_tutorialAsset->_tutorialParts[static_cast<std::size_t>(partIndex)];
}

// Parts go forward only: with part 2 finished, requests for 1 or 2 are refused and 3 goes through,
// even if parts between were skipped. The disabled list is not looked at here; OnMonkeyCreated
// checks it before asking.
void TutorialManager::StartTutorial(int indexPart) {
    engine::Log::Info(StringExtentions::SetColor(
        "START TUTORIAL OF INDEX: " + std::to_string(indexPart), Colors::blue));
    engine::Prefs::SetInt(kTutorialFinished, 1);
    if (!enabledTutorial || _finishedTutorialIndex >= indexPart || indexPart >= PartCount()) return;
    // The flag turns 0 for an accepted request only; a refused one leaves it at the 1 written
    // above.
    engine::Prefs::SetInt(kTutorialFinished, 0);
    // A request while another waits for the new-monkey card replaces it.
    StopCoroutine("StartingTask");
    StartCoroutine("StartingTask", indexPart);
}

engine::Task TutorialManager::StartingTask(int indexPart) {
    // The card of a new monkey is not talked over: the part starts once it has gone.
    while (NewMonkeyPopUp::IsShowing()) co_await engine::WaitForNextFrame{};
    _isPlaying = true;
    _partIndex = indexPart;
    // Play begins at 1 because step 0 is the resting state.
    _stepIndex = 1;
    LoadSceneStep(_partIndex, _stepIndex);
}

void TutorialManager::OnTutorialEventAction() {
    if (_stepIndex < StepCount(_partIndex)) NextTutorialStep();
}

void TutorialManager::NextTutorialStep() {
    // Element actions also arrive while no part plays, and must not move the step then.
    if (!_isPlaying) return;
    _stepIndex += 1;
    // With 4 steps the player sees 1, 2 and 3; the action on 3 makes the index 4, which ends the
    // part and returns to step 0.
    if (_stepIndex >= StepCount(_partIndex)) {
        _stepIndex = 0;
        _isPlaying = false;
        // Set before the event is raised: subscribers such as BabyMonkeySpawner read the finished
        // index to decide what is unlocked.
        _finishedTutorialIndex = _partIndex;
        if (OnTutorialFinished.HasSubscribers()) {
            OnTutorialFinished.Raise();
            engine::Prefs::SetInt(kTutorialFinished, 1);
        }
        Misc::SaveManager::Instance().SaveFinishedTutorialIndex(_finishedTutorialIndex);
        if (_finishedTutorialIndex == DOTCOM_TUTORIAL)
            Misc::NotificationCenter::Instance().PostNotification(
                this, Save::NotificationKeys::DotcomFinishedTutorial);
        engine::Log::Info(
            "SAVE FINISHED TUTORIAL INDEX: " + std::to_string(_finishedTutorialIndex) +
            " part index: " + std::to_string(_partIndex));
    }
    // After the last step _stepIndex is already 0, so the event carries 0 and the resting step is
    // loaded.
    AnalyticsManager::TutorialGameEvent(_stepIndex);
    LoadSceneStep(_partIndex, _stepIndex);
}

void TutorialManager::OnMonkeyCreated(int monkeyOrder) {
    engine::Log::Info(
        "On Monkey created, order: " + std::to_string(monkeyOrder) +
        ". finishedtutorialindex?: " + std::to_string(_finishedTutorialIndex) +
        ", galaxy tutorial disabled: " + (isDisabledTutorial(GALAXY_TUTORIAL) ? "True" : "False"));
    constexpr int kFirstOrderWithPart = 4;
    constexpr int kDotcomOrder = 7;
    if (monkeyOrder >= kFirstOrderWithPart && monkeyOrder < kDotcomOrder) {
        // Orders 4, 5 and 6 map to parts 1, 2 and 3: for order 6, 6 - 4 + 1 = 3, the galaxy part.
        const int part = monkeyOrder - kFirstOrderWithPart + UPGRADES_TUTORIAL;
        if (_finishedTutorialIndex < part && !isDisabledTutorial(part)) {
            StartTutorial(part);
            // Marking the part in the saved list keeps a later monkey of the same order from
            // asking for it again.
            DisableTutorialByIndex(part);
        }
    } else if (monkeyOrder == kDotcomOrder) {
        // Order 7 falls outside the formula, which would give part 4; it asks for part 5 as long
        // as nothing past part 4 is finished.
        if (_finishedTutorialIndex <= NEXT_PLANET_TUTORIAL && !isDisabledTutorial(DOTCOM_TUTORIAL))
            StartTutorial(DOTCOM_TUTORIAL);
    }
}

void TutorialManager::DisableTutorialByIndex(int indexTutorial) {
    // Keeps the list free of duplicates and spares a save that would change nothing.
    if (isDisabledTutorial(indexTutorial)) return;
    _disabledTutorialIndexes.push_back(indexTutorial);
    Misc::SaveManager::Instance().SaveDisabledTutorials(_disabledTutorialIndexes);
}

bool TutorialManager::isDisabledTutorial(int indexTutorial) const {
    return std::find(_disabledTutorialIndexes.begin(), _disabledTutorialIndexes.end(),
                     indexTutorial) != _disabledTutorialIndexes.end();
}

std::map<std::string, engine::Ref<TutorialElement>>& TutorialManager::Elements() {
    // The map is built at the first lookup. After a change to _tutorialElements or to a key,
    // RefreshTutorialElements has to run again.
    if (!elementsBuilt_) RefreshTutorialElements();
    return _tutorialElementsDictionary;
}

void TutorialManager::RefreshTutorialElements() {
    elementsBuilt_ = true;
    duplicateElement_ = false;
    _tutorialElementsDictionary.clear();
    for (const engine::Ref<TutorialElement>& element : _tutorialElements) {
        TutorialElement* e = element.get();
        if (!e) continue;
        // The first element with a key stays in the map; the flag then makes LoadSceneStep refuse
        // steps until a refresh finds the keys unique.
        if (!_tutorialElementsDictionary.emplace(e->ElementKey(), element).second) {
            engine::Log::Error("Tutorial element key '" + e->ElementKey() + "' is used twice");
            duplicateElement_ = true;
        }
    }
}

std::map<std::string, engine::Ref<engine::GameObject>>& TutorialManager::Spawnables() {
    if (!spawnablesBuilt_) {
        spawnablesBuilt_ = true;
        for (const TutorialSpawnable& s : _spawnables) {
            if (!_tutorialSpawnablesDictionary.emplace(s.spawnKey, s.spawnObject).second) {
                engine::Log::Error("Tutorial spawn key '" + s.spawnKey + "' is used twice");
                duplicateSpawnable_ = true;
            }
        }
    }
    return _tutorialSpawnablesDictionary;
}

void TutorialManager::ShowSpawnable(const std::string& spawnableKey) {
    auto& spawnables = Spawnables();
    const auto it = spawnables.find(spawnableKey);
    // One duplicate key blocks showing by any key, not just the doubled one.
    if (duplicateSpawnable_ || it == spawnables.end() || !it->second) {
        engine::Log::Error("No tutorial spawnable '" + spawnableKey + "'");
        return;
    }
    it->second->SetActive(true);
}

bool TutorialManager::LoadSceneStep(int partIndex, int stepIndex) {
    // -1 is the normal index of a new player, so it is turned down without an error in the log.
    if (partIndex < 0) return false;
    if (PartCount() == 0) return false;
    // A saved index past the end falls back to the last part: with 6 parts, index 7 loads part 5.
    partIndex = std::min(partIndex, PartCount() - 1);
    TutorialPart* part = Part(partIndex);
    if (stepIndex < 0 || stepIndex >= static_cast<int>(part->_tutorialSteps.size())) {
        engine::Log::Error("Tutorial part " + std::to_string(partIndex) + " has no step " +
                           std::to_string(stepIndex));
        return false;
    }
    const TutorialStep& step = part->_tutorialSteps[static_cast<std::size_t>(stepIndex)];
    auto& elements = Elements();
    const std::string where =
        " (part " + std::to_string(partIndex) + ", step " + std::to_string(stepIndex) + ")";
    if (duplicateElement_) {
        // Which of two elements a key means cannot be told: nothing of the step is applied.
        engine::Log::Error("Tutorial step not applied: duplicate element keys" + where);
        return false;
    }
    // States are applied in recorded order. A failure midway keeps the elements already changed
    // and leaves the tooltip key and dialog as they were.
    for (const TutorialElementState& state : step.LoadStep()) {
        const auto it = elements.find(state.elementKey);
        TutorialElement* element = it == elements.end() ? nullptr : it->second.get();
        if (!element) {
            engine::Log::Error("No tutorial element '" + state.elementKey + "'" + where);
            return false;
        }
        if (!element->SetElementState(state)) return false;
    }
    _tooltipKey = step.LoadTooltipKey();
    if (DialogController* dialog = DialogController::Instance()) {
        // The key goes in before the dialog is shown or hidden, so it belongs to this step by
        // then.
        dialog->SetDialogKey(_tooltipKey);
        if (step.ActivedDialogByDefault()) {
            dialog->ShowDialog();
        } else {
            dialog->HideDialog();
        }
    }
    return true;
}

void TutorialManager::SaveSceneStep(int partIndex, int stepIndex) {
    TutorialPart* part = Part(partIndex);
    if (!part || stepIndex < 0) {
        engine::Log::Error("No tutorial part " + std::to_string(partIndex) + " to record into");
        return;
    }
    // Recording step 5 into a part of 3 steps grows it to 6; steps 3 and 4 are then default ones.
    if (stepIndex >= static_cast<int>(part->_tutorialSteps.size()))
        part->_tutorialSteps.resize(static_cast<std::size_t>(stepIndex) + 1);
    std::vector<TutorialElementState> states;
    for (const engine::Ref<TutorialElement>& element : _tutorialElements)
        if (const TutorialElement* e = element.get()) states.push_back(e->ElementState());
    part->_tutorialSteps[static_cast<std::size_t>(stepIndex)].SaveStep(std::move(states));
}

void TutorialManager::SetDefaultValues() {
    // Returns the scene to the resting step of the last finished part; for a new player this does
    // nothing.
    LoadSceneStep(_finishedTutorialIndex, 0);
}

}  // namespace InGame::Tutorial
