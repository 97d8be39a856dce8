#pragma once
#include "engine/ui/layout_group.hpp"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
