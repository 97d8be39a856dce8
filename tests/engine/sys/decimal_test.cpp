/*
 * Exercises Decimal, a base-ten number of at most 28 decimals that keeps its scale, through
 * arithmetic, ordering, rounding, binary conversions, its byte form, parsing and printing. Most
 * tests walk a table of rows, and the operands and results that depend on scale are written as
 * text. D turns such text into a Decimal and Apply runs one operator and gives text back, so a
 * result with the right value but the wrong number of trailing zeros still fails. The tests share
 * no mutable state and can run in any order.
 */
#include "engine/sys/decimal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/sys/culture.hpp"
#include "engine/sys/errors.hpp"

namespace engine {
namespace {

using namespace decimal_literals;

// Text that does not parse is recorded as a non-fatal failure and replaced by a default Decimal,
// so the remaining rows of the calling table still run. Because the failure is raised here, it
// names the text but not the row.
Decimal D(const char* text) {
    auto d = Decimal::Parse(text, Culture::Invariant());
    if (!d) ADD_FAILURE() << "not a decimal: " << text;
    return d.value_or(Decimal());
}

// Operands stay as text because their scale matters, 1.10 being a different input from 1.1, and
// because a double could not carry 29 digits.
struct BinaryCase {
    char op;
    const char* a;
    const char* b;
    const char* expected;  // invariant text with its exact scale, or "overflow"
};

// Folding OverflowError into the word "overflow" lets one table hold both results and failures. No
// other exception is caught, so a zero divisor would escape from here; that case has its own test.
std::string Apply(char op, const Decimal& a, const Decimal& b) {
    try {
        switch (op) {
            case '+':
                return (a + b).ToInvariantString();
            case '-':
                return (a - b).ToInvariantString();
            case '*':
                return (a * b).ToInvariantString();
            case '/':
                return (a / b).ToInvariantString();
            case '%':
                return (a % b).ToInvariantString();
        }
    } catch (const OverflowError&) {
        return "overflow";
    }
    // Reached only for an operator the switch does not know. No row expects this text, so a
    // mistyped operator shows up as a failed row.
    return "?";
}

// The behaviour every other implementation of the type shows; the scale of each result is
// part of the expectation.
TEST(Decimal, GoldenArithmetic) {
    // The rows near the limit pin down rounding to even. The maximum plus 0.49 has no room for
    // decimals and rounds back to the maximum, while plus 0.5 is a tie between ...335 and ...336;
    // the even one is past the limit, hence overflow. Minus 0.5 gives ...334.5, which goes to the
    // even ...334. Multiplication adds the scales, so 1.10 * 2.0 has 2 + 1 decimals and reads
    // 2.200.
    const BinaryCase cases[] = {
        {'+', "0.1", "0.2", "0.3"},
        {'+', "3000", "0.0", "3000.0"},
        {'+', "1.10", "-1.1", "0.00"},
        {'+', "79228162514264337593543950335", "0.49", "79228162514264337593543950335"},
        {'+', "79228162514264337593543950335", "0.5", "overflow"},
        {'-', "79228162514264337593543950335", "0.5", "79228162514264337593543950334"},
        {'-', "-79228162514264337593543950335", "1", "overflow"},
        {'*', "1.10", "2.0", "2.200"},
        {'*', "10000000000000000000000000000", "10", "overflow"},
        {'*', "7.9228162514264337593543950335", "10", "79.228162514264337593543950335"},
        {'*', "79228162514264337593543950335", "1.0", "79228162514264337593543950335"},
        // Scale 29 must go: 1.5 and 2.5 units of the 28th decimal both round to 2.
        {'*', "0.00000000000001", "0.000000000000015", "0.0000000000000000000000000002"},
        {'*', "0.00000000000001", "0.000000000000025", "0.0000000000000000000000000002"},
        {'*', "0.0000000000000000000000000001", "0.1", "0.0000000000000000000000000000"},
        {'/', "1", "3", "0.3333333333333333333333333333"},
        {'/', "2", "3", "0.6666666666666666666666666667"},
        {'/', "10", "3", "3.3333333333333333333333333333"},
        {'/', "100", "3", "33.333333333333333333333333333"},
        {'/', "1", "4", "0.25"},
        {'/', "10", "2", "5"},
        {'/', "1.000", "1", "1.000"},
        {'/', "1", "1.00", "1"},
        {'/', "-7.5", "2.5", "-3"},
        {'/', "0.00", "7", "0.00"},
        {'/', "1", "79228162514264337593543950335", "0"},
        {'/', "79228162514264337593543950335", "0.1", "overflow"},
        {'%', "5.5", "2", "1.5"},
        {'%', "-5", "3", "-2"},
        {'%', "5", "-3", "2"},
        {'%', "5", "2.0", "1.0"},
        {'%', "3", "3.00", "0.00"},
        {'%', "1", "3", "1"},
        // Generated with an exact rational reference: widest operands, every rounding path.
        {'+', "60008.7222190998752981", "0.000000000000000000002644675",
         "60008.722219099875298100002645"},
        {'+', "-734757595958266416458067.48", "0.0000000747054648583709487198",
         "-734757595958266416458067.48000"},
        {'+', "71.5298296992004231", "0.0000003048473012958808552", "71.5298300040477243958808552"},
        {'+', "0.0000000000000000000000000001", "0.0000000000000029300376",
         "0.0000000000000029300376000001"},
        {'+', "0.0000006600987565438112334008", "23016973639533.04",
         "23016973639533.040000660098757"},
        {'+', "0.000000000000000006380795226", "-0.000100000000000000000000000",
         "-0.000099999999999993619204774"},
        {'+', "-7922816251.4264337593543950334", "7497211", "-7915319040.4264337593543950334"},
        {'+', "250323425.5930950746566470355", "90190.97", "250413616.5630950746566470355"},
        {'+', "7922816251426433759354.3950335", "-0.0000000000000066182",
         "7922816251426433759354.3950335"},
        {'+', "79228162514264337593543950333", "22293", "overflow"},
        {'+', "100000000000000000.000000000", "79228162514264337593543950334", "overflow"},
        {'-', "797108.8831122667", "4635878409826252117408651.379",
         "-4635878409826252116611542.4959"},
        {'-', "98581334.52", "79228162514264337593543950333", "-79228162514264337593445368998"},
        {'-', "4886018839733103.97", "-2374997", "4886018842108100.97"},
        {'-', "-7922816251426433.7593543950334", "-906165.8262081374506260",
         "-7922816250520267.9331462575828"},
        {'-', "-80615127.100409837", "0.03", "-80615127.130409837"},
        {'-', "8257585212429326977.6830", "627780039.5768256050916696",
         "8257585211801546938.106174395"},
        {'-', "792281625142643.37593543950334", "626871.2293", "792281624515772.14663543950334"},
        {'-', "0.000000000000000129", "2", "-1.999999999999999871"},
        {'-', "802238.2867658225207288585", "-7922816251426.4337593543950334",
         "7922817053664.720525176915762"},
        {'-', "-79228162514264337593543950335", "58405489.0460", "overflow"},
        {'-', "79228162514264337.593543950333", "-79228162514264337593543950334", "overflow"},
        {'*', "-0.0000000000000000000011057936", "0.00000000000000000000000811",
         "0.0000000000000000000000000000"},
        {'*', "584683848751.28568", "-0.0000000000095664390", "-5.593342373364400629293520"},
        {'*', "-7922816251426433759354395033.4", "10000000000.000000000000000", "overflow"},
        {'*', "23897966813570040.635", "0.0000054224258351", "129584952656.26461360258080929"},
        {'*', "0.0000000839063180303340", "0.00000000000000000000000982",
         "0.0000000000000000000000000000"},
        {'*', "1000000000000000.000", "0.000248", "248000000000.000000000"},
        {'*', "-100000000000000000000000.0", "-0.0000000000000000759",
         "7590000.00000000000000000000"},
        {'*', "0.0022", "0.000000000000000000915326", "0.0000000000000000000020137172"},
        {'*', "562830484145850.690198471134", "3.37", "1896738731571516.8259688477216"},
        {'*', "-10000000000000.000000000", "0.996570", "-9965700000000.000000000000000"},
        {'*', "449112.120856091640903912", "645083299045162335074191.22", "overflow"},
        {'/', "7.9228162514264337593543950333", "-59103990831856343764832267",
         "-0.000000000000000000000000134"},
        {'/', "3073.64787370", "-346.2", "-8.878243424898902368573079145"},
        {'/', "79228.162514264337593543950333", "0.0000000000007861031662493797",
         "100785960311385344.35934171848"},
        {'/', "2692723247868.1", "6811026.7", "395347.62767382779456730069785"},
        {'/', "39567114521604164870.48486346", "32231.97783", "1227573273048635.7768286186321"},
        {'/', "0.0000070442760921736", "-1000000.00", "-0.0000000000070442760921736"},
        {'/', "-0.000000100", "7146.90", "-0.000000000013992080482446935"},
        {'/', "8643435881173670948494", "74", "116803187583427985790.45945946"},
        {'/', "-0.0000041004328863703399539", "0.0000000000084593103963563810",
         "-484724.24987933891638745245513"},
        {'/', "1000000000000000000000000000", "-0.0000000000000000005142239448", "overflow"},
        {'/', "792281625142643375935439.50335", "0.0000000000000000000000518049", "overflow"},
        {'%', "-514823466702903853763.31", "792.28162514264337593543950335",
         "-382.88890624797168323307220230"},
        {'%', "289058179.25698902048593", "11.7", "3.35698902048593"},
        {'%', "0.0000647243464445977476102921", "0.0074012753041",
         "0.0000647243464445977476102921"},
        {'%', "7.9228162514264337593543950334", "-100000000000.00000000",
         "7.9228162514264337593543950334"},
        {'%', "881890305.326575", "0.00006452801493101672", "0.00006184653482562168"},
        {'%', "-11642737265471.9", "0.0000000000000000000000000078",
         "-0.0000000000000000000000000056"},
        {'%', "263885883410575.5", "71565816446.157194", "22718173593.925722"},
        {'%', "418775587470798378658563830", "0.000947763726897590024", "0.000216086155806553440"},
        {'%', "-248215.048222787040130504317", "2354335992325808326111696",
         "-248215.048222787040130504317"},
    };
    // Division keeps as many digits as fit: 10 / 3 has 28 decimals, but 100 / 3 only 27, since one
    // more would need a 30-digit coefficient. An exact quotient drops the zeros it does not need,
    // yet 1.000 / 1 keeps the three decimals of its dividend. A remainder takes the sign of the
    // dividend, so -5 % 3 is -2 and 5 % -3 is 2.
    for (const auto& c : cases) {
        // Text is compared rather than Decimal values, because equality ignores scale and would
        // let 3000 pass for 3000.0.
        EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// A zero divisor is recognised by value, whatever its scale, and 0 / 0 throws the same error as 1
// / 0 instead of giving some special value.
TEST(Decimal, DivisionByZeroThrows) {
    EXPECT_THROW(1_m / 0_m, DivideByZeroError);
    EXPECT_THROW(1_m % 0.000_m, DivideByZeroError);
    EXPECT_THROW(0_m / 0_m, DivideByZeroError);
}

// Running totals hold at the ends of the range, by the sign the exact result would have.
TEST(Decimal, SaturatingArithmeticHoldsAtTheEndsOfTheRange) {
    const Decimal max = Decimal::MaxValue, min = Decimal::MinValue;
    // Holds Decimals instead of text because these rows check the value alone; the scale of a
    // saturated result is not pinned down.
    struct Case {
        char op;
        Decimal a, b, expected;
    };
    // Max plus -1 and 0 minus max show that a result inside the range stays exact even when an
    // operand sits at its end. Max times -2 is negative and so stops at min, while min times -2 is
    // positive and stops at max.
    const Case cases[] = {
        {'+', 1_m, 2.5_m, 3.5_m},  {'+', max, 1_m, max},       {'+', min, -1_m, min},
        {'+', max, -1_m, max - 1}, {'+', max, max, max},       {'-', min, 1_m, min},
        {'-', max, -1_m, max},     {'-', 0_m, max, -max},      {'-', 5_m, 7_m, -2_m},
        {'*', max, 2_m, max},      {'*', max, -2_m, min},      {'*', min, -2_m, max},
        {'*', min, 2_m, min},      {'*', 1.5_m, -2_m, -3.0_m}, {'*', max, 0_m, 0_m},
    };
    for (const Case& c : cases) {
        // An operator other than plus or minus falls through to multiplication, so a new kind of
        // row needs its own branch here.
        const Decimal got = c.op == '+'   ? Decimal::SaturatingAdd(c.a, c.b)
                            : c.op == '-' ? Decimal::SaturatingSubtract(c.a, c.b)
                                          : Decimal::SaturatingMultiply(c.a, c.b);
        EXPECT_EQ(got, c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }

    const double inf = std::numeric_limits<double>::infinity();
    // NaN lies on neither side of the range, so it becomes zero. Infinity and the finite but too
    // large -1e30 stop at the nearer end, and a value that fits converts as usual.
    EXPECT_EQ(Decimal::SaturatingFromDouble(std::nan("")), 0_m);
    EXPECT_EQ(Decimal::SaturatingFromDouble(inf), max);
    EXPECT_EQ(Decimal::SaturatingFromDouble(-1e30), min);
    EXPECT_EQ(Decimal::SaturatingFromDouble(0.1), 0.1_m);

    const std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t i64min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(Decimal::SaturatingToInt64(max), i64max);
    EXPECT_EQ(Decimal::SaturatingToInt64(min), i64min);
    // The lowest 64-bit value is itself in range, so it must come back unchanged after the trip
    // through Decimal.
    EXPECT_EQ(Decimal::SaturatingToInt64(Decimal(i64min)), i64min);
    EXPECT_EQ(Decimal::SaturatingToInt64(-2.9_m), -2);  // toward zero
    // 2 to the power of 40 fits in 64 bits but not in 32, so this checks that the limit applied is
    // the one of the narrower type.
    EXPECT_EQ(Decimal::SaturatingToInt32(Decimal(std::int64_t{1} << 40)),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Decimal::SaturatingToInt32(-2147483648.7_m),
              std::numeric_limits<std::int32_t>::min());
}

TEST(Decimal, ComparesValuesNotRepresentations) {
    EXPECT_EQ(3000_m, 3000.0_m);
    // The two are equal as numbers but stored differently: 3000 with scale 0 against 30000 with
    // scale 1. Equal bytes therefore cannot stand in for equality, nor the reverse.
    EXPECT_NE((3000_m).ToBytes(), (3000.0_m).ToBytes());
    // The sign of a zero must not count either, or a negated zero would differ from a plain one.
    EXPECT_EQ(-0_m, 0.000_m);
    // Ordered pairs, each a < b; the wide ones need more than 128 bits to align.
    const std::pair<const char*, const char*> ordered[] = {
        {"-1", "0"},
        {"-2.5", "-2.4999999999999999999999999999"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000002"},
        {"7.9228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950334", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-7.9228162514264337593543950335"},
        {"1.0000000000000000000000000001", "1.1"},
    };
    // Putting 79228162514264337593543950335 on the 28 decimals of 7.9228162514264337593543950335
    // multiplies a 96-bit number by 10 to the 28th, which takes roughly 190 bits. Each pair is
    // tried in both directions, so an operator that is right only when the wider operand is on one
    // side gets caught.
    for (const auto& [lo, hi] : ordered) {
        EXPECT_LT(D(lo), D(hi)) << lo << " < " << hi;
        EXPECT_GT(D(hi), D(lo)) << hi << " > " << lo;
        EXPECT_NE(D(lo), D(hi));
    }
    EXPECT_LT(Decimal::MinValue, Decimal::MaxValue);
}

TEST(Decimal, Rounding) {
    // The expected text fixes the scale after rounding as well as the value.
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* expected;
    };
    using M = MidpointRounding;
    // Only an exact half is a tie: 1.225 goes to the even 1.22, while 1.2251 is past the half and
    // becomes 1.23. The directed modes ignore distance, so one unit in the 28th decimal is enough
    // to lift 1 to 2 toward positive infinity. Asking for more decimals than the value has does
    // not pad it with zeros.
    const Case cases[] = {
        {"2.5", 0, M::ToEven, "2"},
        {"3.5", 0, M::ToEven, "4"},
        {"-2.5", 0, M::ToEven, "-2"},
        {"2.5", 0, M::AwayFromZero, "3"},
        {"-2.5", 0, M::AwayFromZero, "-3"},
        {"2.4999", 0, M::AwayFromZero, "2"},
        {"1.235", 2, M::ToEven, "1.24"},
        {"1.225", 2, M::ToEven, "1.22"},
        {"1.2251", 2, M::ToEven, "1.23"},
        {"1.5", 3, M::ToEven, "1.5"},  // fewer decimals: unchanged
        {"79228162514264337593543950.335", 2, M::AwayFromZero, "79228162514264337593543950.34"},
        {"-1.5", 0, M::ToNegativeInfinity, "-2"},
        {"-1.5", 0, M::ToPositiveInfinity, "-1"},
        {"1.0000000000000000000000000001", 0, M::ToPositiveInfinity, "2"},
        {"-1.7", 0, M::ToZero, "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToInvariantString(), c.expected)
            << c.value << " to " << c.decimals;
    }
    // Without further arguments, rounding goes to a whole number with ties to even, which is why
    // 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(Decimal::Round(2.5_m), 2_m);
    EXPECT_EQ(Decimal::Round(3.5_m), 4_m);
    // Floor moves toward negative infinity; merely cutting off the fraction would give 0 here.
    EXPECT_EQ(Decimal::Floor(-0.5_m), -1_m);
    EXPECT_EQ(Decimal::Ceiling(0.1_m), 1_m);
    // Compared as text because scale matters: truncating leaves no decimals behind, while taking
    // the absolute value keeps the trailing zero of 1.50.
    EXPECT_EQ(Decimal::Truncate(9.99_m).ToInvariantString(), "9");
    EXPECT_EQ(Decimal::Abs(-1.50_m).ToInvariantString(), "1.50");
    // A count of 29 is refused as an argument, even though 1 has no decimals that would need
    // rounding.
    EXPECT_THROW(Decimal::Round(1_m, 29), ArgumentError);
}

TEST(Decimal, FromBinaryFloatingPointKeepsFifteenOrSevenDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // A double is cut to 15 significant digits before it becomes a Decimal, which hides its binary
    // noise: 12345678901234567890 keeps 123456789012346 and is filled up with zeros. The limit of
    // 28 decimals applies too, so 1.23456789e-25, which is 1234.56789 units of the last decimal,
    // becomes 1235 of them, and 4e-29 is less than half a unit and becomes 0.
    const Case doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1e20, "100000000000000000000"},
        {12345678901234567890.0, "12345678901234600000"},
        {1e-28, "0.0000000000000000000000000001"},
        {1.23456789e-25, "0.0000000000000000000000001235"},  // 28 decimals at most
        {4e-29, "0"},
        {7.9228162514264e28, "79228162514264000000000000000"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(Decimal(c.value).ToInvariantString(), c.expected) << c.value;
    }
    // A float needs its own limit of seven digits. Widened to double and cut at 15 digits, 0.1f
    // would show up as 0.100000001490116.
    EXPECT_EQ(Decimal(0.1f), 0.1_m);
    EXPECT_EQ(Decimal(0.1f).ToInvariantString(), "0.1");
    EXPECT_EQ(Decimal(1.1f).ToInvariantString(), "1.1");
    // A float cannot hold 16777217 and stores 16777216, which seven digits then round to 16777220.
    EXPECT_EQ(Decimal(16777217.0f).ToInvariantString(), "16777220");
    // The same sum fails in plain doubles; here each operand is cleaned up on conversion, before
    // the addition.
    EXPECT_EQ(Decimal(0.1) + Decimal(0.2), Decimal(0.3));
    // The first two are finite but lie beyond either end of the range, just under 7.93e28 in
    // magnitude. The constructor throws where SaturatingFromDouble would give a limit or zero.
    for (double bad : {1e29, -8e28, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Decimal{bad}, OverflowError) << bad;
    }
}

TEST(Decimal, ToBinaryFloatingPointAndIntegers) {
    EXPECT_EQ((0.1_m).ToDouble(), 0.1);
    // The 28 digits differ from a true third by far less than the spacing of doubles there, so the
    // nearest double must be the very one that 1.0 / 3 gives.
    EXPECT_EQ(D("0.3333333333333333333333333333").ToDouble(), 1.0 / 3);
    EXPECT_EQ(Decimal::MaxValue.ToDouble(), 79228162514264337593543950335.0);
    EXPECT_EQ((-1.5_m).ToFloat(), -1.5f);

    // The fraction is dropped before the range is checked, so 2147483647.9 still fits although it
    // is larger than the largest 32-bit value. The next whole number, 2147483648, throws.
    EXPECT_EQ(D("2147483647.9").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.9").ToInt32(), -2147483648);
    EXPECT_THROW(D("2147483648").ToInt32(), OverflowError);
    EXPECT_EQ(D("-9223372036854775808.5").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), OverflowError);
    // The magnitude of this value has no positive counterpart in 64 signed bits, so a constructor
    // that simply negated it would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToInvariantString(),
              "-9223372036854775808");
    // Above the signed 64-bit range, so the unsigned value must not pass through a signed one on
    // its way in.
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToInvariantString(),
              "18446744073709551615");
}

TEST(Decimal, SixteenByteExchangeForm) {
    // lo, mid, hi, flags little-endian; scale in bits 16-23, sign in bit 31.
    const std::array<std::uint8_t, 16> minusOnePointFive = {15, 0, 0, 0, 0, 0, 0, 0,
                                                            0,  0, 0, 0, 0, 0, 1, 0x80};
    // The coefficient 15 sits in the first byte, the scale 1 in byte 14 and the sign in the top
    // bit of byte 15.
    EXPECT_EQ((-1.5_m).ToBytes(), minusOnePointFive);
    const std::array<std::uint8_t, 16> max = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0};
    EXPECT_EQ(Decimal::MaxValue.ToBytes(), max);
    // Comparing the text after the round trip proves that scale and sign survive, which comparing
    // values would not: 3000 and 3000.0 must come back as different texts.
    for (const char* text : {"0", "3000", "3000.0", "-0.0000000000000000000000000001",
                             "79228162514264337593543950335"}) {
        const Decimal d = D(text);
        const auto back = Decimal::FromBytes(d.ToBytes());
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->ToInvariantString(), text);
    }
    // Builds a coefficient of 1 and writes the flags into bytes 12 to 15, lowest byte first. With
    // 0x801C0000 those bytes are 0, 0, 0x1C and 0x80, that is scale 28 and a minus sign.
    auto withFlags = [](std::uint32_t flags) {
        std::array<std::uint8_t, 16> b{1};
        for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<std::uint8_t>(flags >> (8 * i));
        return Decimal::FromBytes(b);
    };
    EXPECT_TRUE(withFlags(0x801C0000u).has_value());   // scale 28, negative
    EXPECT_FALSE(withFlags(0x001D0000u).has_value());  // scale 29
    // Bits outside the scale and sign fields make the whole form invalid; they are not masked
    // away.
    EXPECT_FALSE(withFlags(0x00000001u).has_value());  // stray bits
    EXPECT_FALSE(withFlags(0x40000000u).has_value());
    // The same bad scale is reported in two ways: FromBytes returns an empty optional, while the
    // constructor throws.
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), ArgumentError);
}

TEST(Decimal, ParsesPerCulture) {
    // The culture is part of the row because the same text can be valid in one and rejected in
    // another.
    struct Case {
        const char* culture;
        const char* text;
        const char* expected;  // nullptr: rejected
    };
    // Digits past the 28th decimal are rounded, not refused: a lone 5 is a tie and goes to even,
    // but 50001 is past the half and rounds up, so the parser has to look at the whole tail.
    // Rounding can also push a number out of range, as with ...335.5, which would become ...336.
    // Group marks must stand where the culture puts them: hi-IN takes 12,34,567 but not 123,456,
    // and in de-DE the dot is a group mark, so 1.5 is a malformed group.
    const Case cases[] = {
        {"", "1,234.50", "1234.50"},
        {"", "  -12.50 ", "-12.50"},
        {"", "+3", "3"},
        {"", ".5", "0.5"},
        {"", "5.", "5"},
        {"", "0.000", "0.000"},
        {"", "-0", "0"},
        {"", "79228162514264337593543950335", "79228162514264337593543950335"},
        {"", "79228162514264337593543950334.5", "79228162514264337593543950334"},
        {"", "1.00000000000000000000000000005", "1.0000000000000000000000000000"},
        {"", "1.000000000000000000000000000050001", "1.0000000000000000000000000001"},
        {"", "0.33333333333333333333333333333333333333333333333333",
         "0.3333333333333333333333333333"},
        {"de-DE", "1.234,5", "1234.5"},
        {"de-DE", "-0,25", "-0.25"},
        {"fr-FR", "1\u202F234,5", "1234.5"},
        {"fr-FR", "1 234,5", "1234.5"},
        {"hi-IN", "12,34,567.5", "1234567.5"},
        {"", "", nullptr},
        {"", "-", nullptr},
        {"", ".", nullptr},
        {"", "1,23", nullptr},
        {"", "1234,567", nullptr},
        {"", ",123", nullptr},
        {"", "1,234,", nullptr},
        {"", "1.2.3", nullptr},
        {"", "1e5", nullptr},
        {"", "0x10", nullptr},
        {"", "--1", nullptr},
        {"", "1 000", nullptr},
        {"", "79228162514264337593543950336", nullptr},
        {"", "79228162514264337593543950335.5", nullptr},
        {"de-DE", "1,234.5", nullptr},
        {"de-DE", "1.5", nullptr},  // never read as fifteen
        {"hi-IN", "123,456", nullptr},
    };
    for (const auto& c : cases) {
        // The result of Find is dereferenced at once, so a culture added to the table has to be
        // one that Find knows.
        const auto d = Decimal::Parse(c.text, *Culture::Find(c.culture));
        if (c.expected) {
            ASSERT_TRUE(d.has_value()) << c.culture << " '" << c.text << "'";
            EXPECT_EQ(d->ToInvariantString(), c.expected) << c.culture << " '" << c.text << "'";
        } else {
            // The value is streamed only when the check fails, and then the optional does hold
            // one, so dereferencing it in the message is valid.
            EXPECT_FALSE(d.has_value()) << c.culture << " '" << c.text << "' gave " << *d;
        }
    }
    // Far more digits than fit: answered without trouble either way.
    EXPECT_FALSE(Decimal::Parse(std::string(100000, '9'), Culture::Invariant()).has_value());
    EXPECT_EQ(Decimal::Parse("0." + std::string(100000, '0') + "1", Culture::Invariant())
                  ->ToInvariantString(),
              "0.0000000000000000000000000000");
}

TEST(Decimal, WritesCultureDecimalMark) {
    // Only the decimal mark follows the culture. No group marks are written, so de-DE gives
    // -1234,50 and not -1.234,50, and the trailing zero is kept.
    EXPECT_EQ((-1234.50_m).ToString(*Culture::Find("de-DE")), "-1234,50");
    EXPECT_EQ((0.0025_m).ToString(*Culture::Find("fr-FR")), "0,0025");
    // A negated zero prints without a minus sign but keeps its three decimals.
    EXPECT_EQ((-0.000_m).ToString(Culture::Invariant()), "0.000");
    EXPECT_EQ((12.5_m).ToInvariantString(), "12.5");
}

}  // namespace
}  // namespace engine
