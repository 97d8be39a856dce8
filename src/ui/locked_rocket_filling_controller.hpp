#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

// The rocket picture of the locked-planet popup: one monkey picture per slot.
class LockedRocketFillingController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LockedRocketFillingController, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Image>> monkeySlots;

    // Hides every slot, then shows the first min(count, slots) with `sprite`.
    void UpdateUI(int count, const engine::Sprite& sprite);
    int ShownCount() const;
};
