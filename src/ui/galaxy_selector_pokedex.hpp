#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/ui/image.hpp"

// A galaxy tab of the collection book: its icon; pressing it shows that galaxy's monkeys.
class GalaxySelectorPokedex : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GalaxySelectorPokedex, engine::Behaviour)
public:
    engine::Ref<engine::Image> galaxyIcon;
    int galaxyId = 0;

    void SetupSelector(int id, const std::string& iconPreview);
    void SelectGalaxy();
};
