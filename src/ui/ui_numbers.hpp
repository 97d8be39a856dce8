#pragma once
#include <cstdint>
#include <string>

#include "engine/sys/decimal.hpp"

// Every amount the game shows: below one million grouped with no decimals; from one million on,
// millions or billions cut (never rounded) to three decimals with " Mi" or " Bi". Separators and
// decimal mark follow the current culture.
class UI_Numbers {
public:
    static std::string ToNumberUI(std::int32_t value);
    static std::string ToNumberUI(std::int64_t value);
    static std::string ToNumberUI(float value);
    static std::string ToNumberUI(double value);
    static std::string ToNumberUI(const engine::Decimal& value);
};
