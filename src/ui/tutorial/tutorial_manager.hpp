#pragma once
#include "foundation/singleton.hpp"

// Runs the tutorial parts. Until the parts exist no part ever plays.
class TutorialManager : public Misc::Singletons::PersistentSingleton<TutorialManager> {
public:
    bool IsPlaying() const { return _isPlaying; }
    int finishedTutorialIndex() const { return _finishedTutorialIndex; }

    // Becomes the instance at the first lookup, not when created.
    void Awake() override {}

    // Written by the tutorial's own steps.
    bool _isPlaying = false;
    int _finishedTutorialIndex = -1;
};
