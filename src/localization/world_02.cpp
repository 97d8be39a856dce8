/*
 * Turns the generated World_02 ids and texts into compile-time arrays and hands them to the one
 * shared table.
 */
#include "localization/world_02.hpp"

namespace Localization {

namespace {

#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_02_ids.inc"
    ;
#undef PV_TEXT_ROW
// The ids come from a generated list, so a row added there stops the build until the row count in
// the header follows.
static_assert(kIdCount == World_02::kRowCount, "World_02 must keep its 13 rows");

constexpr std::array<std::string_view, World_02::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_02_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, World_02::kRowCount> kTexts = {{
#include "localization/generated/world_02_texts.inc"
}};

}  // namespace

const World_02& World_02::Instance() {
    static const World_02 instance;
    return instance;
}

World_02::World_02() : TextTable("World_02", kNames, kTexts) {}

}  // namespace Localization
