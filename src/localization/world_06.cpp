/*
 * Defines the World_06 table, with names and texts fixed at compile time and the object itself
 * made at first use.
 */
#include "localization/world_06.hpp"

namespace Localization {

namespace {

// The macro is redefined for each include: here it counts rows, further down it spells them.
#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_06_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == World_06::kRowCount, "World_06 must keep its 13 rows");

constexpr std::array<std::string_view, World_06::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_06_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, World_06::kRowCount> kTexts = {{
#include "localization/generated/world_06_texts.inc"
}};

}  // namespace

const World_06& World_06::Instance() {
    static const World_06 instance;
    return instance;
}

World_06::World_06() : TextTable("World_06", kNames, kTexts) {}

}  // namespace Localization
