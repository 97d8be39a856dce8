#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sys/decimal.hpp"

namespace engine {

class DateTime;

// The number, date and text rules of one culture (ICU data, Latin digits). Cultures are made
// once per name and live for the whole program, so references to them stay valid; every
// method is safe to call from any thread.
//
// The current culture is the device's (LC_ALL, else LC_NUMERIC, else LANG; "C", "POSIX" or
// nothing gives the invariant culture) until SetCurrent overrides it.
class Culture {
public:
    // '.' decimal mark, ',' groups of three, dates as "MM/dd/yyyy HH:mm:ss".
    static const Culture& Invariant();
    static const Culture& Current();
    static const Culture& Device();
    // Accepts "de-DE", "de_DE.UTF-8", "fr", "" or "invariant"; false (and no change) when the
    // language is unknown.
    static bool SetCurrent(std::string_view name);
    // Back to the device culture, read afresh from the environment.
    static void ResetCurrent();
    // nullptr when the language is unknown.
    static const Culture* Find(std::string_view name);

    // "de_DE.UTF-8@euro" -> "de-DE"; "C", "POSIX", "" -> "" (invariant).
    static std::string NameFromPosixLocale(std::string_view posix);
    // The device culture's name as the environment gives it now.
    static std::string DeviceCultureName();
    // The device's language (LC_ALL, LC_MESSAGES, LANG) as the language subtag, with the script
    // for Chinese and the region for Portuguese: "en", "de", "pt-BR", "zh-Hans", "zh-Hant",
    // "ja", "ms", "id". Empty when the environment names no language.
    static std::string SystemLanguageCode();

    // BCP 47 name ("de-DE"); empty for the invariant culture.
    const std::string& Name() const;
    bool IsInvariant() const;

    std::string_view DecimalSeparator() const;
    std::string_view GroupSeparator() const;  // French: U+202F, as ICU gives it
    std::string_view NegativeSign() const;
    std::string_view PositiveSign() const;
    int PrimaryGroupSize() const;    // digits in the group next to the decimal mark
    int SecondaryGroupSize() const;  // the other groups; 0 when the same as the primary

    // Grouped with exactly `decimals` (0..99) decimals, rounded half away from zero: the "N0"
    // and "N3" of the game's number display. Decimals keep all of their digits; doubles are
    // first rounded to 15 significant digits, floats to 7. Negative zero prints as 0.
    std::string FormatNumber(const Decimal& value, int decimals) const;
    std::string FormatNumber(double value, int decimals) const;
    std::string FormatNumber(float value, int decimals) const;
    template <IntegerNotBool T>
    std::string FormatNumber(T value, int decimals) const {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            return FormatUnsigned(static_cast<std::uint64_t>(value), decimals);
        } else {
            return FormatInteger(static_cast<std::int64_t>(value), decimals);
        }
    }
    // The custom format "#,#": grouped digits, and the empty text for 0.
    std::string FormatGrouped(std::int64_t value) const;
    // At least `minDigits` (0..99) digits, zero padded, sign first: "D2", "D3" and "00"
    // (-1 -> "-01").
    std::string FormatDigits(std::int64_t value, int minDigits) const;
    // Shortest text that reads back as the same double, with this culture's decimal mark;
    // exponent form ("1E+15", "1E-05") when the point would sit beyond 15 digits (or all the
    // digits, if more) or more than three zeros behind it.
    std::string FormatDouble(double value) const;
    std::string FormatFloat(float value) const;

    // Short date (four-digit year) and long time: "12/26/2026 3:04:05 PM", "26.12.2026 15:04:05".
    std::string FormatDateTime(const DateTime& value) const;
    // The exact inverse of FormatDateTime for whole seconds: a text that this culture would
    // not have written gives nullopt, never a different date. Kind Unspecified.
    std::optional<DateTime> ParseDateTime(std::string_view text) const;
    // Long date, for logs ("Saturday, December 26, 2026").
    std::string FormatLongDate(const DateTime& value) const;

    // Lower-casing by this culture's rules (Turkish dotless i and so on).
    std::string ToLower(std::string_view text) const;
    // Culture-independent simple case mapping of each code point.
    static std::string ToLowerInvariant(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);

    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;
    ~Culture();

    struct Impl;

private:
    explicit Culture(std::unique_ptr<Impl> impl);
    std::string FormatInteger(std::int64_t value, int decimals) const;
    std::string FormatUnsigned(std::uint64_t value, int decimals) const;
    friend struct CultureRegistry;

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
