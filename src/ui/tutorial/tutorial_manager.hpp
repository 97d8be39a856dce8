#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/data_assets/tutorial_so.hpp"
#include "foundation/singleton.hpp"

namespace InGame::Tutorial {

class TutorialElement;

// An object of the scene that a tutorial step switches on by its key.
struct TutorialSpawnable {
    std::string spawnKey;
    engine::Ref<engine::GameObject> spawnObject;
};

// Plays the tutorial parts: applies a step's snapshot to the scene's elements, waits for an
// element to report the player's action, goes to the next step, and saves the finished part.
// While part 0 has never been finished the player is new: the save is deleted at every start and
// merging and tapping stay off for the first steps.
class TutorialManager : public Misc::Singletons::Singleton<TutorialManager> {
    ENGINE_BEHAVIOUR(TutorialManager, Misc::Singletons::Singleton<TutorialManager>)
public:
    static constexpr int START_GAME_TUTORIAL = 0;
    static constexpr int UPGRADES_TUTORIAL = 1;
    static constexpr int DOUBLE_COINS_TUTORIAL = 2;
    static constexpr int GALAXY_TUTORIAL = 3;
    static constexpr int NEXT_PLANET_TUTORIAL = 4;
    static constexpr int DOTCOM_TUTORIAL = 5;
    static constexpr int ROULETTE_TUTORIAL = 6;
    static constexpr int GALAXY_DISCCOUNT_TUTORIAL = 7;

    static inline engine::Event<> OnTutorialFinished;

    // Scene wiring.
    std::vector<engine::Ref<TutorialElement>> _tutorialElements;
    std::shared_ptr<TutorialSO> _tutorialAsset;
    std::vector<TutorialSpawnable> _spawnables;
    bool enabledTutorial = true;
    int enableMonkeyMergeStep = 3;
    int startEnablingMonkeyTapStep = 3;

    // Requests. A part starts when it is later than the finished one and exists.
    void StartTutorial(int indexPart);
    void NextTutorialStep();
    void OnTutorialEventAction();
    void OnMonkeyCreated(int monkeyOrder);
    void DisableTutorialByIndex(int indexTutorial);
    bool isDisabledTutorial(int indexTutorial) const;
    void ShowSpawnable(const std::string& spawnableKey);

    // Steps: false when the step could not be applied in full (logged).
    bool LoadSceneStep(int partIndex, int stepIndex);
    // Records every element's state into that step of the asset and marks it loadable.
    void SaveSceneStep(int partIndex, int stepIndex);
    void RefreshTutorialElements();
    void SetDefaultValues();

    bool IsPlaying() const { return _isPlaying; }
    bool IsMonkeyMergeEnabled() const {
        return !(_finishedTutorialIndex < 0 && _stepIndex < enableMonkeyMergeStep);
    }
    bool IsMonkeyTapEnabled() const {
        return !(_finishedTutorialIndex < 0 && _stepIndex < startEnablingMonkeyTapStep);
    }
    const std::string& TooltipKey() const { return _tooltipKey; }
    int stepIndex() const { return _stepIndex; }
    int partIndex() const { return _partIndex; }
    void SetPartIndex(int index) { _partIndex = index; }
    int finishedTutorialIndex() const { return _finishedTutorialIndex; }
    const std::vector<int>& disabledTutorialIndexes() const { return _disabledTutorialIndexes; }
    int PartCount() const;
    int StepCount(int partIndex) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // State, public for the tests of the features that read it.
    int _finishedTutorialIndex = -1;
    std::vector<int> _disabledTutorialIndexes;
    bool _isPlaying = false;
    int _stepIndex = 0;
    int _partIndex = 0;

private:
    engine::Task StartingTask(int indexPart);
    TutorialPart* Part(int partIndex);
    std::map<std::string, engine::Ref<TutorialElement>>& Elements();
    std::map<std::string, engine::Ref<engine::GameObject>>& Spawnables();

    std::string _tooltipKey;
    std::map<std::string, engine::Ref<TutorialElement>> _tutorialElementsDictionary;
    std::map<std::string, engine::Ref<engine::GameObject>> _tutorialSpawnablesDictionary;
    bool elementsBuilt_ = false;
    bool spawnablesBuilt_ = false;
    bool duplicateElement_ = false;
    bool duplicateSpawnable_ = false;
    std::vector<engine::Connection> elementActions_;
    engine::Connection monkeyCreated_;
};

}  // namespace InGame::Tutorial

using InGame::Tutorial::TutorialManager;
