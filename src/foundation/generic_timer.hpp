#pragma once
#include <string>

#include "engine/core/behaviour.hpp"

// A countdown on game time that keeps its remaining time as "h:m:s" text.
class genericTimer : public engine::Behaviour {
public:
    float timeLeft = 0;
    bool finished = false;
    std::string timerText = " ";

    void initTimer(float seconds) { timeLeft = seconds; }
    bool hasFinished() const { return finished; }
    const std::string& getTimerText() const { return timerText; }

    void Awake() override;

private:
    engine::Task CountDown();
    bool counting_ = false;
};
