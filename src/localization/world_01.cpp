/*
 * Builds the World_01 text table from two generated lists, expanding the id list once to count the
 * rows and once to spell their names.
 */
#include "localization/world_01.hpp"

namespace Localization {

namespace {

// Each row becomes +1, so the include below adds up to the number of ids.
#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_01_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == World_01::kRowCount, "World_01 must keep its 13 rows");

constexpr std::array<std::string_view, World_01::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_01_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, World_01::kRowCount> kTexts = {{
#include "localization/generated/world_01_texts.inc"
}};

}  // namespace

const World_01& World_01::Instance() {
    static const World_01 instance;
    return instance;
}

World_01::World_01() : TextTable("World_01", kNames, kTexts) {}

}  // namespace Localization
