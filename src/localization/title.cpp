/*
 * Builds the Title table from a generated id list and a generated text list, and hands out its one
 * instance. The id list is included under two meanings of PV_TEXT_ROW: first to count the rows,
 * then to spell their names.
 */
#include "localization/title.hpp"

namespace Localization {

namespace {

#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/title_ids.inc"
    ;
#undef PV_TEXT_ROW
static_assert(kIdCount == Title::kRowCount, "Title must keep its 1 rows");

constexpr std::array<std::string_view, Title::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/title_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, Title::kRowCount> kTexts = {{
#include "localization/generated/title_texts.inc"
}};

}  // namespace

const Title& Title::Instance() {
    static const Title instance;
    return instance;
}

Title::Title() : TextTable("Title", kNames, kTexts) {}

}  // namespace Localization
