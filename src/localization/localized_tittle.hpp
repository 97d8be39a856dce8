#pragma once
#include "engine/core/behaviour.hpp"

namespace Localization {

// Marks the title objects of the screens; it has no fields and does nothing.
class LocalizedTittle final : public engine::Behaviour {};

}  // namespace Localization
