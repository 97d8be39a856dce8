#pragma once
#include "engine/core/event.hpp"
#include "foundation/singleton.hpp"

// Runs the tutorial parts. Until the parts exist no part ever plays, and the player counts as
// having finished the first part: merging and tapping are allowed and the incubator runs.
class TutorialManager : public Misc::Singletons::PersistentSingleton<TutorialManager> {
public:
    static inline engine::Event<> OnTutorialFinished;

    bool IsPlaying() const { return _isPlaying; }
    int finishedTutorialIndex() const { return _finishedTutorialIndex; }
    bool IsMonkeyMergeEnabled() const { return true; }
    bool IsMonkeyTapEnabled() const { return true; }
    // No part can play yet.
    void StartTutorial(int /*tutorialIndex*/) {}

    // Becomes the instance at the first lookup, not when created.
    void Awake() override {}

    // Written by the tutorial's own steps.
    bool _isPlaying = false;
    int _finishedTutorialIndex = 0;
};
