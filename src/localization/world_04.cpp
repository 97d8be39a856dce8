/*
 * Supplies the row names and texts of World_04 and creates its single instance on demand.
 */
#include "localization/world_04.hpp"

namespace Localization {

namespace {

#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_04_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == World_04::kRowCount, "World_04 must keep its 13 rows");

constexpr std::array<std::string_view, World_04::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_04_ids.inc"
#undef PV_TEXT_ROW
};

// An array accepts fewer initialisers than it has rows and value-initialises the rest, so the
// generated list must supply all 13.
constexpr std::array<RowTexts, World_04::kRowCount> kTexts = {{
#include "localization/generated/world_04_texts.inc"
}};

}  // namespace

const World_04& World_04::Instance() {
    static const World_04 instance;
    return instance;
}

World_04::World_04() : TextTable("World_04", kNames, kTexts) {}

}  // namespace Localization
