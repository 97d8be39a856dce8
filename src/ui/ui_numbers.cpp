#include "ui/ui_numbers.hpp"

#include <cmath>

#include "engine/sys/culture.hpp"

namespace {

constexpr const char* kMillions = " Mi";
constexpr const char* kBillions = " Bi";

// The cut to thousandths is done in the value's own type, which holds every count a 64-bit
// integer would and more; a 32-bit count overflowed from about 2.1e15.
template <class F>
std::string FormatFloating(F value) {
    const auto& culture = engine::Culture::Current();
    if (!std::isfinite(value) || value < F(1000000)) return culture.FormatNumber(value, 0);
    const bool billions = value >= F(1000000000);
    const F quotient = value / (billions ? F(1000000000) : F(1000000));
    const F cut = std::trunc(quotient * F(1000)) / F(1000);
    return culture.FormatNumber(cut, 3) + (billions ? kBillions : kMillions);
}

}  // namespace

std::string UI_Numbers::ToNumberUI(std::int32_t value) {
    return ToNumberUI(static_cast<std::int64_t>(value));
}

std::string UI_Numbers::ToNumberUI(std::int64_t value) {
    // Whole numbers take the exact decimal path.
    return ToNumberUI(engine::Decimal(value));
}

std::string UI_Numbers::ToNumberUI(float value) {
    return FormatFloating(value);
}

std::string UI_Numbers::ToNumberUI(double value) {
    return FormatFloating(value);
}

std::string UI_Numbers::ToNumberUI(const engine::Decimal& value) {
    const auto& culture = engine::Culture::Current();
    static const engine::Decimal kMillion(1000000);
    static const engine::Decimal kBillion(1000000000);
    if (value < kMillion) return culture.FormatNumber(value, 0);
    const bool billions = value >= kBillion;
    // Exact: the quotient of a value up to 7.9e28 by 1e6 and its cut to three decimals both
    // fit the decimal, so no integer count of thousandths is needed at all.
    const engine::Decimal quotient = value / (billions ? kBillion : kMillion);
    const engine::Decimal cut =
        engine::Decimal::Round(quotient, 3, engine::MidpointRounding::ToZero);
    return culture.FormatNumber(cut, 3) + (billions ? kBillions : kMillions);
}
