#include "ui/ui_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/sys/culture.hpp"

using engine::Decimal;

namespace {

// Sets the current culture for one test and puts the previous one back.
class CultureScope {
public:
    explicit CultureScope(const char* name) : previous_(engine::Culture::Current().Name()) {
        EXPECT_TRUE(engine::Culture::SetCurrent(name));
    }
    ~CultureScope() { engine::Culture::SetCurrent(previous_); }

private:
    std::string previous_;
};

struct Case {
    std::int64_t value;
    const char* english;
    const char* german;
};

// Thresholds, the cut (never a round up) and the change of unit.
const Case kCases[] = {
    {999999, "999,999", "999.999"},          {1000000, "1.000 Mi", "1,000 Mi"},
    {1234567, "1.234 Mi", "1,234 Mi"},       {1999999, "1.999 Mi", "1,999 Mi"},
    {999999999, "999.999 Mi", "999,999 Mi"}, {1000000000, "1.000 Bi", "1,000 Bi"},
    {12345678901, "12.345 Bi", "12,345 Bi"}, {-2500000, "-2,500,000", "-2.500.000"},
};

void ExpectAllOverloads(const Case& c, const std::string& want) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UI_Numbers::ToNumberUI(c.value), want);
    EXPECT_EQ(UI_Numbers::ToNumberUI(Decimal(c.value)), want);
    EXPECT_EQ(UI_Numbers::ToNumberUI(static_cast<double>(c.value)), want);
    if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
        EXPECT_EQ(UI_Numbers::ToNumberUI(static_cast<std::int32_t>(c.value)), want);
    }
    // A float holds these exactly only below 2^24; 999,999,999 becomes 1e9 in float.
    if (c.value > -(1 << 24) && c.value < (1 << 24)) {
        EXPECT_EQ(UI_Numbers::ToNumberUI(static_cast<float>(c.value)), want);
    }
}

TEST(UiNumbers, TableInEnglish) {
    CultureScope culture("en-US");
    for (const Case& c : kCases) ExpectAllOverloads(c, c.english);
}

TEST(UiNumbers, TableInCommaDecimalCulture) {
    CultureScope culture("de-DE");
    for (const Case& c : kCases) ExpectAllOverloads(c, c.german);
}

TEST(UiNumbers, FractionsAndHugeAmounts) {
    CultureScope culture("en-US");
    // Below a million the fraction is rounded away by the grouped format, above it is cut.
    EXPECT_EQ(UI_Numbers::ToNumberUI(Decimal::Parse("999.5").value()), "1,000");
    EXPECT_EQ(UI_Numbers::ToNumberUI(Decimal::Parse("1999999.9999").value()), "1.999 Mi");
    // 2^31 billion and up overflowed a 32-bit count of thousandths.
    EXPECT_EQ(UI_Numbers::ToNumberUI(Decimal(std::int64_t{2147483648} * 1000000000)),
              "2,147,483,648.000 Bi");
    EXPECT_EQ(UI_Numbers::ToNumberUI(std::int64_t{INT64_MAX}), "9,223,372,036.854 Bi");
    EXPECT_EQ(UI_Numbers::ToNumberUI(Decimal::MaxValue), "79,228,162,514,264,337,593.543 Bi");
    EXPECT_EQ(UI_Numbers::ToNumberUI(5e15), "5,000,000.000 Bi");
    EXPECT_EQ(UI_Numbers::ToNumberUI(2500000), "2.500 Mi");  // diamonds, 32-bit
    // Amounts that are not numbers still give a text.
    EXPECT_FALSE(UI_Numbers::ToNumberUI(std::nan("")).empty());
    EXPECT_FALSE(UI_Numbers::ToNumberUI(std::numeric_limits<double>::infinity()).empty());
}

}  // namespace
