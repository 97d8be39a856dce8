/*
 * Picks the language state that the lookups share: the current world's own, added on first
 * request, or a function-local static.
 */
#include "localization/localization_state.hpp"

#include "engine/core/world.hpp"

namespace Localization {

LocalizationState& LocalizationState::Current() {
    if (engine::World::HasCurrent())
        return engine::World::Current().GetOrAddState<LocalizationState>();
    static LocalizationState withoutWorld;
    return withoutWorld;
}

}  // namespace Localization
