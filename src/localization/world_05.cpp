/*
 * Assembles the World_05 table from generated ids and texts, checking the id count at compile
 * time.
 */
#include "localization/world_05.hpp"

namespace Localization {

namespace {

#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/world_05_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == World_05::kRowCount, "World_05 must keep its 13 rows");

constexpr std::array<std::string_view, World_05::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/world_05_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, World_05::kRowCount> kTexts = {{
#include "localization/generated/world_05_texts.inc"
}};

}  // namespace

const World_05& World_05::Instance() {
    static const World_05 instance;
    return instance;
}

// The base gets the table's name and both constexpr arrays, which have static storage and so
// outlive the instance.
World_05::World_05() : TextTable("World_05", kNames, kTexts) {}

}  // namespace Localization
