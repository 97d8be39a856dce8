/*
 * Builds the Trophy table from generated ids and texts, in the same way as Title, behind a single
 * instance.
 */
#include "localization/trophy.hpp"

namespace Localization {

namespace {

// Each id adds +1 to the leading 0, so 36 ids make 36.
#define PV_TEXT_ROW(name) +1
constexpr int kIdCount = 0
#include "localization/generated/trophy_ids.inc"
    ;
#undef PV_TEXT_ROW
// A names array with too few entries would still compile, its tail filled with empty names; the
// count stops that here.
static_assert(kIdCount == Trophy::kRowCount, "Trophy must keep its 36 rows");

constexpr std::array<std::string_view, Trophy::kRowCount> kNames = {
#define PV_TEXT_ROW(name) #name,
#include "localization/generated/trophy_ids.inc"
#undef PV_TEXT_ROW
};

constexpr std::array<RowTexts, Trophy::kRowCount> kTexts = {{
#include "localization/generated/trophy_texts.inc"
}};

}  // namespace

const Trophy& Trophy::Instance() {
    static const Trophy instance;
    return instance;
}

Trophy::Trophy() : TextTable("Trophy", kNames, kTexts) {}

}  // namespace Localization
