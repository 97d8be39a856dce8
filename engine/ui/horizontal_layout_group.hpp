#pragma once
#include "engine/ui/layout_group.hpp"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
