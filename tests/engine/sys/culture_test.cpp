/*
 * Pins how a culture is chosen and how it writes and reads numbers, dates and letter case. Names
 * come from the POSIX locale variables or from an explicit override, and lead to Culture objects
 * that can be compared by address. The current culture is shared state that Decimal and DateTime
 * text also follow, so tests change it and the environment through scoped helpers. Formatting is
 * mostly called on a named culture directly, which keeps those tests independent of the machine's
 * settings.
 */
#include "engine/sys/culture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "sys_test_support.hpp"

namespace engine {
namespace {

using namespace decimal_literals;
using test::ScopedCulture;
using test::ScopedEnv;

// Looks up a culture and reports an unknown name as a test failure. It then falls back to the
// invariant culture, so the caller still gets a valid reference and the remaining checks can run.
const Culture& C(const char* name) {
    const Culture* c = Culture::Find(name);
    if (!c) ADD_FAILURE() << "unknown culture " << name;
    return c ? *c : Culture::Invariant();
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Culture, CultureFromEnvironment) {
    const std::pair<const char*, const char*> names[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE.UTF-8@euro", "de-DE"},
        {"fr_FR", "fr-FR"},
        {"en_US.ISO-8859-1", "en-US"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"ja", "ja"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
    };
    // The code set and the modifier are dropped and the underscore becomes a hyphen. C and POSIX,
    // with or without a code set, map to the empty name of the invariant culture.
    for (const auto& [posix, tag] : names) {
        EXPECT_EQ(Culture::NameFromPosixLocale(posix), tag) << posix;
    }
    {
        // An empty LC_ALL counts as not set, so LC_NUMERIC decides ahead of LANG.
        ScopedEnv all("LC_ALL", ""), num("LC_NUMERIC", "fr_FR.UTF-8"), lang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(Culture::DeviceCultureName(), "fr-FR");
    }
    {
        // A filled LC_ALL wins over LC_NUMERIC.
        ScopedEnv all("LC_ALL", "ja_JP.UTF-8"), num("LC_NUMERIC", "fr_FR.UTF-8");
        EXPECT_EQ(Culture::DeviceCultureName(), "ja-JP");
    }
    {
        ScopedEnv all("LC_ALL", nullptr), num("LC_NUMERIC", nullptr), lang("LANG", "de_DE.UTF-8");
        // The reset comes after the variables are set, so that Current() is worked out from them
        // and not from an earlier choice.
        Culture::ResetCurrent();
        EXPECT_EQ(Culture::Current().Name(), "de-DE");
        // Compares addresses: the device culture and the one found by name must be the same
        // object.
        EXPECT_EQ(&Culture::Device(), &C("de-DE"));
    }
    {
        // LC_ALL set to C is a real choice of the invariant culture and hides LANG.
        ScopedEnv all("LC_ALL", "C"), lang("LANG", "de_DE.UTF-8");
        Culture::ResetCurrent();
        EXPECT_TRUE(Culture::Current().IsInvariant());
    }
    // The scopes above have ended, so this drops the culture that was taken from their temporary
    // variables.
    Culture::ResetCurrent();
}

TEST(Culture, SystemLanguageCode) {
    // Chinese is mapped from region to script: CN and SG give Hans, TW and HK give Hant.
    // Portuguese keeps its region, while the other languages in the table lose theirs.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"de_AT", "de"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt_PT", "pt-PT"},
        {"zh_CN", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh_TW", "zh-Hant"},
        {"zh_HK", "zh-Hant"},
        {"ja_JP", "ja"},
        {"ko_KR", "ko"},
        {"th_TH", "th"},
        {"ms_MY", "ms"},
        {"id_ID", "id"},
        {"C", ""},
        {"", ""},
    };
    // LC_NUMERIC stays French throughout the loop and must have no effect, since the language
    // follows the message settings and not the number settings.
    ScopedEnv all("LC_ALL", nullptr), numeric("LC_NUMERIC", "fr_FR.UTF-8");
    for (const auto& [lang, code] : cases) {
        ScopedEnv messages("LC_MESSAGES", nullptr), env("LANG", lang);
        EXPECT_EQ(Culture::SystemLanguageCode(), code) << lang;
    }
    // LC_MESSAGES takes precedence over LANG.
    ScopedEnv messages("LC_MESSAGES", "ko_KR.UTF-8"), env("LANG", "en_US");
    EXPECT_EQ(Culture::SystemLanguageCode(), "ko");
}

TEST(Culture, FindAndOverride) {
    // Both spellings must lead to the same object, as the pointers are compared. An unknown name
    // gives null, not the invariant culture.
    EXPECT_EQ(Culture::Find("de_DE.UTF-8"), Culture::Find("de-DE"));
    EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("Invariant"), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
    EXPECT_EQ(Culture::Find("not a culture"), nullptr);
    {
        ScopedCulture de("de-DE");
        ASSERT_TRUE(de.ok());
        // A failed change returns false and leaves the culture set before in place.
        EXPECT_FALSE(Culture::SetCurrent("xx"));
        EXPECT_EQ(Culture::Current().Name(), "de-DE");
        // Decimal and DateTime text follow the current culture.
        EXPECT_EQ((1.5_m).ToString(), "1,5");
        // Under de-DE the point groups and the comma starts the fraction, so this reads as 1234.5.
        EXPECT_EQ(Decimal::Parse("1.234,5"), 1234.5_m);
        EXPECT_EQ(DateTime(2026, 12, 26, 15, 4, 5).ToString(), "26.12.2026 15:04:05");
    }
    // Created after the German scope has closed, so the two overrides do not overlap.
    ScopedCulture ja("ja-JP");
    EXPECT_EQ(DateTime(2026, 12, 26, 15, 4, 5).ToString(), "2026/12/26 15:04:05");
}

TEST(Culture, Symbols) {
    EXPECT_EQ(C("de-DE").DecimalSeparator(), ",");
    EXPECT_EQ(C("de-DE").GroupSeparator(), ".");
    // French groups with U+202F, the narrow no-break space, which looks like a plain space but
    // does not compare equal to one.
    EXPECT_EQ(C("fr-FR").GroupSeparator(), "\u202F");
    EXPECT_EQ(C("en-US").GroupSeparator(), ",");
    // Only the group next to the decimal separator has three digits in hi-IN. Those further left
    // have two, as in 12,34,567.
    EXPECT_EQ(C("hi-IN").SecondaryGroupSize(), 2);
    EXPECT_EQ(Culture::Invariant().DecimalSeparator(), ".");
    EXPECT_EQ(Culture::Invariant().NegativeSign(), "-");
}

// "N0" / "N3" of the number display, with ICU's separators.
TEST(Culture, GroupedNumbers) {
    // The text is already formatted when the table is built, because the overloads for Decimal,
    // float, double and integers could not share one input field.
    struct Case {
        const char* culture;
        std::string text;
        std::string expected;
    };
    const Decimal coins = 1234567.8915_m;
    // The double 2.675 is stored slightly below that value, so direct rounding to two places would
    // give 2.67. Rounding to 15 digits first restores 2.675, which then goes up to 2.68. The float
    // 1.005f gives 1.01 in the same way through 7 digits.
    const Case cases[] = {
        {"en-US", C("en-US").FormatNumber(coins, 3), "1,234,567.892"},
        {"de-DE", C("de-DE").FormatNumber(coins, 3), "1.234.567,892"},
        {"fr-FR", C("fr-FR").FormatNumber(coins, 3), "1\u202F234\u202F567,892"},
        {"ja-JP", C("ja-JP").FormatNumber(coins, 3), "1,234,567.892"},
        {"zh-CN", C("zh-CN").FormatNumber(coins, 0), "1,234,568"},
        {"", Culture::Invariant().FormatNumber(coins, 0), "1,234,568"},
        // Half away from zero; nothing that rounds to zero keeps a minus.
        {"en-US", C("en-US").FormatNumber(2.5_m, 0), "3"},
        {"en-US", C("en-US").FormatNumber(-2.5_m, 0), "-3"},
        {"en-US", C("en-US").FormatNumber(999999.5_m, 0), "1,000,000"},
        {"en-US", C("en-US").FormatNumber(-0.4_m, 0), "0"},
        {"en-US", C("en-US").FormatNumber(1.2345_m, 3), "1.235"},
        {"de-DE", C("de-DE").FormatNumber(1_m, 3), "1,000"},
        // All 29 digits, exactly.
        {"de-DE", C("de-DE").FormatNumber(Decimal::MaxValue, 0),
         "79.228.162.514.264.337.593.543.950.335"},
        {"en-US", C("en-US").FormatNumber(0.0000000000000000000000000005_m, 0), "0"},
        {"en-US", C("en-US").FormatNumber(0.5_m, 28), "0.5000000000000000000000000000"},
        // Doubles round at 15 significant digits first, floats at 7.
        {"en-US", C("en-US").FormatNumber(1234.5, 0), "1,235"},
        {"en-US", C("en-US").FormatNumber(2.675, 2), "2.68"},
        {"en-US", C("en-US").FormatNumber(0.125, 2), "0.13"},
        {"en-US", C("en-US").FormatNumber(1e21, 0), "1,000,000,000,000,000,000,000"},
        {"fr-FR", C("fr-FR").FormatNumber(-1234.5, 1), "-1\u202F234,5"},
        {"en-US", C("en-US").FormatNumber(1.005f, 2), "1.01"},
        {"en-US", C("en-US").FormatNumber(kNaN, 0), "NaN"},
        {"en-US", C("en-US").FormatNumber(-kInf, 0), "-\u221E"},
        {"en-US", C("en-US").FormatNumber(std::numeric_limits<std::int64_t>::min(), 0),
         "-9,223,372,036,854,775,808"},
        {"ja-JP", C("ja-JP").FormatNumber(1234, 3), "1,234.000"},
        {"en-US", C("en-US").FormatNumber(std::numeric_limits<std::uint64_t>::max(), 0),
         "18,446,744,073,709,551,615"},
        // Always grouped, and grouping as the culture does it.
        {"es-ES", C("es-ES").FormatNumber(1234, 0), "1.234"},
        {"hi-IN", C("hi-IN").FormatNumber(1234567, 0), "12,34,567"},
        // "#,#": the empty text for zero.
        {"en-US", C("en-US").FormatGrouped(0), ""},
        {"de-DE", C("de-DE").FormatGrouped(1234567), "1.234.567"},
        {"en-US", C("en-US").FormatGrouped(-5), "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected) << c.culture;
    }
}

TEST(Culture, PaddedIntegers) {
    const Culture& en = C("en-US");
    // The width counts digits only, so the minus comes on top: -1 at width 2 is "-01". Longer
    // numbers are never cut, as 1234 at width 2 shows.
    EXPECT_EQ(en.FormatDigits(-1, 2), "-01");
    EXPECT_EQ(en.FormatDigits(7, 3), "007");
    EXPECT_EQ(en.FormatDigits(0, 2), "00");
    EXPECT_EQ(en.FormatDigits(1234, 2), "1234");
    EXPECT_EQ(en.FormatDigits(5, 1), "5");
    // The magnitude of the smallest 64-bit integer does not fit the signed type, so negating the
    // value before formatting would overflow.
    EXPECT_EQ(en.FormatDigits(std::numeric_limits<std::int64_t>::min(), 1), "-9223372036854775808");
}

TEST(Culture, ShortestDoubleText) {
    struct Case {
        double value;
        const char* en;
        const char* de;
    };
    // Each text has just enough digits to read back as the same double, which takes 17 for 0.1 +
    // 0.2. Size alone does not decide on the exponent: 1e15 gets one, while the larger
    // 1234567890123456.8 is written out. Exponents have at least two digits, as in 1E-05.
    const Case cases[] = {
        {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
        {1.0, "1", "1"},
        {-1.5, "-1.5", "-1,5"},
        {123.456, "123.456", "123,456"},
        {1e14, "100000000000000", "100000000000000"},
        {1e15, "1E+15", "1E+15"},
        {1234567890123456.8, "1234567890123456.8", "1234567890123456,8"},
        {123456789012345680.0, "1.2345678901234568E+17", "1,2345678901234568E+17"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-05", "1E-05"},
        {1.5e-300, "1.5E-300", "1,5E-300"},
        {5e-324, "5E-324", "5E-324"},
        {kNaN, "NaN", "NaN"},
        {kInf, "\u221E", "\u221E"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C("en-US").FormatDouble(c.value), c.en) << c.en;
        EXPECT_EQ(C("de-DE").FormatDouble(c.value), c.de) << c.en;
    }
    // Floats need a shortest form of their own. Widened to double, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(C("en-US").FormatFloat(0.1f), "0.1");
    EXPECT_EQ(C("en-US").FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(C("en-US").FormatFloat(16777216.0f), "16777216");
    // The exponent appears for 1e7 although the larger 16777216, which needs all eight digits, is
    // written plainly above.
    EXPECT_EQ(C("en-US").FormatFloat(1e7f), "1E+07");
}

TEST(Culture, DefaultDateTimeText) {
    struct Case {
        const char* culture;
        const char* afternoon;  // 2026-12-26 15:04:05
        const char* morning;    // 2026-01-05 09:07:08
    };
    // The January morning shows which parts are padded. en-US pads neither day nor hour, de-DE
    // pads both, ja-JP only the date and zh-CN only the hour. Korean puts the half of the day
    // before the time.
    const Case cases[] = {
        {"en-US", "12/26/2026 3:04:05 PM", "1/5/2026 9:07:08 AM"},
        {"de-DE", "26.12.2026 15:04:05", "05.01.2026 09:07:08"},
        {"fr-FR", "26/12/2026 15:04:05", "05/01/2026 09:07:08"},
        {"ja-JP", "2026/12/26 15:04:05", "2026/01/05 9:07:08"},
        {"zh-CN", "2026/12/26 15:04:05", "2026/1/5 09:07:08"},
        {"ko-KR", "2026. 12. 26. 오후 3:04:05", "2026. 1. 5. 오전 9:07:08"},
        {"", "12/26/2026 15:04:05", "01/05/2026 09:07:08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C(c.culture).FormatDateTime(DateTime(2026, 12, 26, 15, 4, 5)), c.afternoon);
        EXPECT_EQ(C(c.culture).FormatDateTime(DateTime(2026, 1, 5, 9, 7, 8)), c.morning);
    }
    // Proleptic Gregorian throughout, four-digit years.
    EXPECT_EQ(C("en-US").FormatDateTime(DateTime(1582, 10, 10, 0, 0, 0)), "10/10/1582 12:00:00 AM");
    // The earliest value still gets a four-digit year, 0001, and a full time of midnight.
    EXPECT_EQ(C("de-DE").FormatDateTime(DateTime::MinValue), "01.01.0001 00:00:00");
    EXPECT_EQ(C("en-US").FormatLongDate(DateTime(2026, 12, 26)), "Saturday, December 26, 2026");
    EXPECT_EQ(C("de-DE").FormatLongDate(DateTime(2026, 12, 26)), "Samstag, 26. Dezember 2026");
    EXPECT_EQ(Culture::Invariant().FormatLongDate(DateTime(2026, 12, 26)),
              "Saturday, 26 December 2026");
}

TEST(Culture, DateTimeTextRoundTripsInEveryCulture) {
    // Each culture has to read back its own output, whatever its part order, separators, padding
    // or words for the half of the day.
    const char* cultures[] = {"",      "en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "pt-BR",
                              "it-IT", "ru-RU", "zh-CN", "zh-TW", "ja-JP", "ko-KR", "th-TH",
                              "id-ID", "ms-MY", "tr-TR", "hi-IN", "ar-EG", "sv-SE"};
    // Noon and the first second after midnight catch mistakes with 12 on a 12-hour clock. The year
    // 99 must come back as 99 and not as 1999.
    const DateTime dates[] = {
        DateTime::MinValue,
        DateTime(9999, 12, 31, 23, 59, 59),
        DateTime(2026, 12, 26, 15, 4, 5),
        DateTime(2024, 2, 29, 0, 0, 0),
        DateTime(2026, 1, 1, 12, 0, 0),
        DateTime(2026, 1, 1, 0, 0, 1),
        DateTime(1999, 12, 31, 11, 59, 59),
        DateTime(1582, 10, 10, 10, 10, 10),  // inside the Julian-Gregorian switch: proleptic
        DateTime(99, 5, 5, 5, 5, 5),
    };
    for (const char* name : cultures) {
        const Culture& c = C(name);
        for (const DateTime& d : dates) {
            const std::string text = c.FormatDateTime(d);
            const auto back = c.ParseDateTime(text);
            // Asserted rather than expected, because the lines below dereference the result.
            ASSERT_TRUE(back.has_value()) << name << ": " << text;
            EXPECT_EQ(*back, d) << name << ": " << text;
            // The text says nothing about a time zone, so the value read back cannot claim to be
            // local or universal.
            EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
        }
        // Fractions of a second are not written.
        const DateTime withMs(2026, 6, 1, 8, 0, 0, 999);
        // The 999 milliseconds are cut off, not rounded up to the next second.
        EXPECT_EQ(c.ParseDateTime(c.FormatDateTime(withMs)), DateTime(2026, 6, 1, 8, 0, 0)) << name;
    }
}

TEST(Culture, DateTimeTextThatWasNotWrittenHereIsRejected) {
    // Each entry breaks one culture's own form: a foreign order or separator, a two-digit year, an
    // impossible month or day, a 24-hour reading where AM or PM is due, a three-digit month, a
    // missing time or trailing text.
    const std::pair<const char*, const char*> bad[] = {
        {"en-US", "26.12.2026 15:04:05"},
        {"en-US", "12/26/26 3:04:05 PM"},
        {"en-US", "13/01/2026 3:04:05 PM"},
        {"en-US", "2/30/2026 3:04:05 PM"},
        {"en-US", "12/26/2026 3:04:05 PM extra"},
        {"en-US", "12/26/2026 15:04:05"},
        {"en-US", "012/26/2026 3:04:05 PM"},
        {"en-US", "12/26/2026"},
        {"en-US", ""},
        {"en-US", "garbage"},
        {"de-DE", "26.12.2026 25:04:05"},
        {"de-DE", "12/26/2026 3:04:05 PM"},
        {"fr-FR", "26/12/2026 15h04"},
        {"ja-JP", "26/12/2026 15:04:05"},
        {"", "2026-12-26 15:04:05"},
    };
    for (const auto& [culture, text] : bad) {
        EXPECT_FALSE(C(culture).ParseDateTime(text).has_value()) << culture << ": " << text;
    }
    // Spacing variants of the same text are fine.
    EXPECT_EQ(C("en-US").ParseDateTime("  12/26/2026 3:04:05\u202FPM "),
              DateTime(2026, 12, 26, 15, 4, 5));
}

TEST(Culture, CaseMapping) {
    EXPECT_EQ(Culture::ToLowerInvariant("PROMO Code 42"), "promo code 42");
    EXPECT_EQ(Culture::ToLowerInvariant("ÀÉÎ ÑÜ İ I"), "àéî ñü i i");
    // Upper case is mapped one character to one, so ß stays as it is instead of growing to SS.
    EXPECT_EQ(Culture::ToUpperInvariant("straße ǆ"), "STRAßE Ǆ");
    EXPECT_EQ(C("tr-TR").ToLower("I İ"), "ı i");
    EXPECT_EQ(C("en-US").ToLower("I"), "i");
    // A byte that is not valid UTF-8 becomes U+FFFD and the text around it is still mapped.
    EXPECT_EQ(Culture::ToLowerInvariant("bad \xFF byte"), "bad \uFFFD byte");
}

}  // namespace
}  // namespace engine
