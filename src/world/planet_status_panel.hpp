#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/generic_timer.hpp"
#include "foundation/singleton.hpp"

class GenericPopUpHandler;

// The older planet status panel: a planet's survey state, the monkeys it asks for and a
// countdown. Kept in the scene with its own small behaviours; the rest of the game does not use
// it.

// One planet's status: how many monkeys it asks for, how long it waits, its pictures.
class PlanetStatusHandler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetStatusHandler, engine::Behaviour)
public:
    static constexpr double kRefreshSeconds = 0.01;

    int monkeyQ = 0;
    int totalTimeToWait = 0;  // seconds
    int actualPlanetID = 0;
    engine::Sprite surveyIcon, status1, status2, status3, iconMonkeyRequested;
    int monkeyQueue = 0;
    int actualMonkey = 0;
    int maxTime = 0;
    engine::Ref<genericTimer> timer;
    std::string timerLeftText;
    bool settingMonkeys = false;
    bool completed = false;
    bool unlockingPhase = false;

    void addMonkey() { ++actualMonkey; }
    int getMonkeyQ() const { return monkeyQ; }
    int getActualMonkey() const { return actualMonkey; }
    int getTotalTimeToWait() const { return totalTimeToWait; }
    const std::string& getTimerLeftText() const { return timerLeftText; }
    void setPlanetID(int id) { actualPlanetID = id; }
    int getPlanetID() const { return actualPlanetID; }

    void Start() override;

private:
    engine::Task RefreshTimerText();
};

// The panel's planets' statuses, one per planet.
class PlanetStatusControl : public Misc::Singletons::PersistentSingleton<PlanetStatusControl> {
    ENGINE_BEHAVIOUR(PlanetStatusControl,
                     Misc::Singletons::PersistentSingleton<PlanetStatusControl>)
public:
    std::vector<engine::Ref<PlanetStatusHandler>> planetStatus;
};

// The panel's pictures and labels for the planet it shows.
class PlanetGraphicElements : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetGraphicElements, engine::Behaviour)
public:
    engine::Ref<engine::Image> planetStatusIcon, monkeySearchIcon;
    engine::Ref<PlanetStatusControl> planetInfo;
    engine::Ref<engine::Text> monkeyIndexText, timeLeftText, searchTittle;
    engine::Ref<engine::GameObject> transbordadorElement;  // the shuttle, shown while surveying
    bool investigationPhase = false;
    int planetStatusPhase = 0;
    int actualPlanetID = 0;

    // Stores the planet's number less one (the panel counts planets from 1).
    void setActualPlanetID(int id) { actualPlanetID = id - 1; }
    int getActualPlanetID() const { return actualPlanetID; }
    void setPlanetStatusPhase(int phase) { planetStatusPhase = phase; }
    // 0: surveying (survey icon, shuttle shown); 1 to 3: the status pictures, shuttle hidden.
    void switchPlanetIconStatus(int status);

    void Start() override;

private:
    PlanetStatusHandler* Handler() const;
};

// A planet of the panel: its popup and its status.
class Planet : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Planet, engine::Behaviour)
public:
    engine::Ref<GenericPopUpHandler> popUpHandler;
    engine::Ref<PlanetStatusHandler> statusControl;

    void changePopUpStatus();
};

// Opens the panel for a planet.
class PlanetCtrl : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetCtrl, engine::Behaviour)
public:
    engine::Ref<PlanetGraphicElements> planets;
    int actualPlanet = 0;
    bool lockedStatus = false;
    engine::Ref<GenericPopUpHandler> popUp;

    void showPopUp(int planetID);

    void Start() override;
};
