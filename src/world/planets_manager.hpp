#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "foundation/data_assets/planet_so.hpp"
#include "foundation/save/planets_data.hpp"
#include "world/planet_behaviour.hpp"

class PathData;

// Binds the planets' definitions, their saved records and the planet objects each time a galaxy
// finishes loading; a record the galaxy lacks is created and saved with it.
class PlanetsManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetsManager, engine::Behaviour)
public:
    static inline engine::Ref<PlanetsManager> instance;

    std::vector<std::shared_ptr<const PlanetSO>> availablePlanetsStructure;  // by planet index
    std::vector<engine::Ref<PlanetBehaviour>> planets;                       // by planet index
    ::PlanetsData* PlanetsData = nullptr;                                    // the current galaxy's

    PlanetBehaviour* GetPlanet(int index) const;
    void UnlockMoon();

    // Message.
    void OnFinishLoadingData();

    void Awake() override;

private:
    std::shared_ptr<::PathData> pathData_;  // keeps PlanetsData alive
};
