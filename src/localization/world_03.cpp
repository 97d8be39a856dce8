/*
 * Feeds the World_03 table with row names and texts held in two parallel arrays, both generated in
 * row order.
 */
#include "localization/world_03.hpp"

namespace Localization {

namespace {

#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_03_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == World_03::kRowCount, "World_03 must keep its 13 rows");

// Stringizing the same list that declares the enum keeps kNames[i] the spelling of the id numbered
// i.
constexpr std::array<std::string_view, World_03::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_03_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, World_03::kRowCount> kTexts = {{
#include "localization/generated/world_03_texts.inc"
}};

}  // namespace

const World_03& World_03::Instance() {
    static const World_03 instance;
    return instance;
}

World_03::World_03() : TextTable("World_03", kNames, kTexts) {}

}  // namespace Localization
