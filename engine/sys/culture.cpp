/*
 * Formats numbers, dates and letter case by a culture's rules using ICU, and reads dates back.
 * Find turns a locale name into a canonical tag and has the registry build that culture once; the
 * registry keeps it for the whole run, so plain pointers and references to it stay valid. Current
 * returns the override set by SetCurrent, or else the device culture taken from the environment.
 * Numbers with a set count of decimals are laid out by ICU, while the shortest-form text is
 * assembled by hand. Date formatters are built on first use and work under a per-culture mutex.
 */
#include "engine/sys/culture.hpp"

#include <unicode/calendar.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "engine/sys/clock.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/sys/text_encoding.hpp"

namespace engine {

namespace {

// The length is passed along because getBuffer does not promise a terminating null.
std::string ToUtf8(const icu::UnicodeString& s) {
    return TextEncoding::Utf16ToUtf8(std::u16string_view(s.getBuffer(), s.length()));
}

icu::UnicodeString FromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

// Returns a view into the caller's text, so the result lives only as long as that text. The range
// from tab to carriage return also takes in line feed, vertical tab and form feed.
std::string_view TrimAscii(std::string_view s) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

// No-break and thin spaces of the ICU data become plain spaces in date texts, so a stored
// text survives editors and older data alike.
void NormalizeSpaces(icu::UnicodeString& s) {
    // One UTF-16 unit replaces another, so the length and all positions stay the same.
    for (int32_t i = 0; i < s.length(); ++i) {
        const char16_t c = s[i];
        if (c == 0x00A0 || c == 0x202F || c == 0x2009) s.setCharAt(i, u' ');
    }
}

// Every run of 'y' outside quotes becomes "yyyy": short patterns use two-digit years, which
// would not read back unambiguously.
icu::UnicodeString WidenYear(const icu::UnicodeString& p) {
    // For example "dd.MM.yy" becomes "dd.MM.yyyy". A doubled apostrophe flips the quoted flag
    // twice and so leaves it unchanged.
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < p.length();) {
        const char16_t c = p[i];
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u'y') {
            while (i < p.length() && p[i] == u'y') ++i;
            out.append(u"yyyy", 4);
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

// A null formatter, or one that is not a SimpleDateFormat, gives an empty pattern, which
// BuildDates takes as failure.
icu::UnicodeString PatternOf(const icu::DateFormat* f) {
    icu::UnicodeString p;
    if (const auto* s = dynamic_cast<const icu::SimpleDateFormat*>(f)) s->toPattern(p);
    return p;
}

// A formatter on universal time with a proleptic Gregorian (or the culture's own) calendar:
// DateTime values are wall-clock readings, never shifted by a zone here.
std::unique_ptr<icu::SimpleDateFormat> MakeDateFormat(const icu::UnicodeString& pattern,
                                                      const icu::Locale& locale) {
    UErrorCode st = U_ZERO_ERROR;
    auto fmt = std::make_unique<icu::SimpleDateFormat>(pattern, locale, st);
    if (U_FAILURE(st)) return nullptr;
    // The calendar takes ownership of the cloned zone. The calendar itself is a raw pointer until
    // adoptCalendar takes it over, hence the delete on the failure path.
    icu::Calendar* cal =
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, st);
    if (U_FAILURE(st) || !cal) {
        delete cal;
        return nullptr;
    }
    // Moves the switch from the Julian calendar back to the earliest date, so years before 1582
    // are counted by Gregorian rules as well, matching the tick count.
    if (auto* g = dynamic_cast<icu::GregorianCalendar*>(cal)) g->setGregorianChange(U_DATE_MIN, st);
    fmt->adoptCalendar(cal);
    // Strict parsing refuses impossible fields such as 30 February instead of rolling them over
    // into March.
    fmt->setLenient(false);
    return fmt;
}

constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::string_view kInvariantPattern = "MM/dd/yyyy HH:mm:ss";
constexpr std::string_view kInvariantLongPattern = "dddd, dd MMMM yyyy";

// Turns ticks into ICU's milliseconds since the Unix epoch. One tick before the epoch, d is -1:
// the division gives 0, the remainder is negative, and the result is -1 ms, still in the previous
// second.
double ToUDate(std::int64_t ticks) {
    std::int64_t d = ticks - Clock::kUnixEpochTicks;
    std::int64_t ms = d / kTicksPerMs;
    if (d % kTicksPerMs < 0) --ms;  // floor: sub-millisecond ticks never carry upward
    return static_cast<double>(ms);
}

// |a| rounded to `digits` significant digits as a plain numeral ("0.00012", "1230000").
template <typename F>
std::string PlainDigits(F a, int digits) {
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
    const char* e = std::find(buf, r.ptr, 'e');
    int exp10 = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus sign is left
    // for it to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp10);
    std::string d;
    for (const char* p = buf; p != e; ++p) {
        if (*p != '.') d += *p;
    }
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    // With 0.00012 the digits are "12" and exp10 is -4, so point is -3 and three zeros go in after
    // "0.". With 1230000 the digits are "123" and point is 7, so four zeros are appended.
    const int point = exp10 + 1;  // digits before the decimal point
    if (point <= 0) return "0." + std::string(-point, '0') + d;
    if (point >= static_cast<int>(d.size())) return d + std::string(point - d.size(), '0');
    return d.substr(0, point) + "." + d.substr(point);
}

}  // namespace

// Apart from the date members, everything here is filled in by Obtain before the culture is shared
// and is only read afterwards, so number formatting takes no lock.
struct Culture::Impl {
    static constexpr int kCached = 16;

    std::string name;
    icu::Locale locale;
    std::string decimalSep = ".", groupSep = ",", minus = "-", plus = "+", nan = "NaN",
                infinity = "\xE2\x88\x9E";
    int primary = 3, secondary = 0;
    icu::number::LocalizedNumberFormatter base;
    std::array<icu::number::LocalizedNumberFormatter, kCached> fixed;

    std::mutex dateMutex;  // ICU date formats are not safe for concurrent use
    bool datesBuilt = false;
    std::unique_ptr<icu::SimpleDateFormat> general, longDate;

    std::string FormatDigitString(int decimals, std::string_view digits) const {
        // Takes a plain numeral with an ASCII minus and point, whatever the culture. Counts of 0
        // to 15 decimals use a prebuilt formatter; 16 to 99 build one on each call, which costs
        // more.
        decimals = std::clamp(decimals, 0, 99);
        if (decimals < kCached) return Run(fixed[decimals], digits);
        return Run(base.precision(icu::number::Precision::fixedFraction(decimals)), digits);
    }

    // If ICU fails, the caller gets the digits back unformatted instead of an error.
    static std::string Run(const icu::number::LocalizedNumberFormatter& f,
                           std::string_view digits) {
        UErrorCode st = U_ZERO_ERROR;
        const icu::number::FormattedNumber fn = f.formatDecimal(
            icu::StringPiece(digits.data(), static_cast<int32_t>(digits.size())), st);
        if (U_FAILURE(st)) return std::string(digits);
        const icu::UnicodeString s = fn.toTempString(st);
        if (U_FAILURE(st)) return std::string(digits);
        return ToUtf8(s);
    }

    // Under dateMutex.
    void BuildDates() {
        if (datesBuilt) return;
        // Set before the work starts, so a failed build is not repeated on every call. The
        // formatters then stay null, and the date methods fall back to the invariant patterns.
        datesBuilt = true;
        // The invariant culture's dates are plain ASCII patterns, done without ICU.
        if (name.empty()) return;
        std::unique_ptr<icu::DateFormat> d(
            icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
        std::unique_ptr<icu::DateFormat> t(
            icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
        std::unique_ptr<icu::DateFormat> l(
            icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
        // Only the patterns of these three formatters are kept. The short date is widened and
        // joined to the time, so the day order and separators remain the culture's own.
        const icu::UnicodeString dp = PatternOf(d.get()), tp = PatternOf(t.get());
        icu::UnicodeString longPattern = PatternOf(l.get());
        if (dp.isEmpty() || tp.isEmpty() || longPattern.isEmpty()) return;
        icu::UnicodeString pattern = WidenYear(dp) + u" " + tp;
        NormalizeSpaces(pattern);
        general = MakeDateFormat(pattern, locale);
        longDate = MakeDateFormat(longPattern, locale);
    }
};

// ---- registry ----

struct CultureRegistry {
    // Guards both containers. It is not recursive, and Culture::Invariant may lock it, so do not
    // call that while holding it.
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Culture>, std::less<>> byName;
    std::set<std::string, std::less<>> languages;

    // Never destroyed: cultures are handed out by reference for the whole run.
    static CultureRegistry& Get() {
        static CultureRegistry* r = new CultureRegistry();
        return *r;
    }

    // Needs the mutex as well, since the first call fills the set. The check is there because ICU
    // accepts any well-formed tag, including languages it has no data for.
    bool KnownLanguage(std::string_view lang) {
        if (languages.empty()) {
            int32_t count = 0;
            const icu::Locale* all = icu::Locale::getAvailableLocales(count);
            for (int32_t i = 0; i < count; ++i) languages.insert(all[i].getLanguage());
        }
        return languages.count(lang) > 0;
    }

    // Under mutex.
    const Culture& Obtain(const std::string& name) {
        // Returns the culture for a canonical tag, building it on the first request. ICU failures
        // do not stop this: the affected members keep their defaults. The caller must have checked
        // the name, as nothing is refused here.
        auto it = byName.find(name);
        if (it != byName.end()) return *it->second;
        auto impl = std::make_unique<Culture::Impl>();
        impl->name = name;
        UErrorCode st = U_ZERO_ERROR;
        icu::Locale loc =
            name.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(name, st);
        // ICU calls do nothing when handed a status that already holds an error, so the status is
        // cleared before each separate step.
        st = U_ZERO_ERROR;
        // Must come before the locale is stored and used below, because the symbols, the number
        // formatters and later the date formatters all take their digits from it. The culture's
        // name stays without this keyword.
        loc.setUnicodeKeywordValue("nu", "latn", st);  // the game's texts use ASCII digits
        impl->locale = loc;

        st = U_ZERO_ERROR;
        icu::DecimalFormatSymbols sym(loc, st);
        if (U_SUCCESS(st)) {
            using S = icu::DecimalFormatSymbols;
            impl->decimalSep = ToUtf8(sym.getSymbol(S::kDecimalSeparatorSymbol));
            impl->groupSep = ToUtf8(sym.getSymbol(S::kGroupingSeparatorSymbol));
            impl->minus = ToUtf8(sym.getSymbol(S::kMinusSignSymbol));
            impl->plus = ToUtf8(sym.getSymbol(S::kPlusSignSymbol));
            impl->nan = ToUtf8(sym.getSymbol(S::kNaNSymbol));
            impl->infinity = ToUtf8(sym.getSymbol(S::kInfinitySymbol));
        }
        st = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(loc, st));
        if (const auto* df = dynamic_cast<const icu::DecimalFormat*>(nf.get())) {
            impl->primary = df->getGroupingSize();
            const int sec = df->getSecondaryGroupingSize();
            // Zero means the primary size repeats. Hindi has 3 and 2, which groups 1234567 as
            // 12,34,567.
            impl->secondary = (sec > 0 && sec != impl->primary) ? sec : 0;
        }
        // Always group (some locales skip a lone group of four digits), round half away
        // from zero, no minus on a result that rounds to zero.
        impl->base = icu::number::NumberFormatter::withLocale(loc)
                         .grouping(UNUM_GROUPING_ON_ALIGNED)
                         .roundingMode(UNUM_ROUND_HALFUP)
                         .sign(UNUM_SIGN_NEGATIVE);
        // Covers the usual counts once, so that formatting a number does not have to set up ICU
        // each time.
        for (int d = 0; d < Culture::Impl::kCached; ++d) {
            impl->fixed[d] = impl->base.precision(icu::number::Precision::fixedFraction(d));
        }
        auto culture = std::unique_ptr<Culture>(new Culture(std::move(impl)));
        const Culture& ref = *culture;
        byName.emplace(name, std::move(culture));
        return ref;
    }
};

namespace {

// Neither pointer owns its culture. The release stores pair with the acquire loads, so a thread
// that sees a pointer also sees the finished object behind it.
std::atomic<const Culture*> gOverride{nullptr};
std::atomic<const Culture*> gDevice{nullptr};

// A variable that is set but empty counts as missing: with LC_ALL="" and LANG="de_DE.UTF-8" the
// result is the value of LANG. The view points into the environment itself.
std::string_view FirstEnv(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) return v;
    }
    return {};
}

// Setting bit 0x20 folds ASCII letters only. That is enough for the one caller, which compares
// with a word made up of letters.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

// A device locale ICU does not know gives the invariant culture, so callers always get a usable
// reference.
const Culture& ResolveDevice() {
    const Culture* c = Culture::Find(Culture::DeviceCultureName());
    return c ? *c : Culture::Invariant();
}

}  // namespace

Culture::Culture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Culture::~Culture() = default;

// The empty name stands for ICU's root locale. The static reference means the registry lock is
// taken only for the first call.
const Culture& Culture::Invariant() {
    static const Culture& inv = []() -> const Culture& {
        CultureRegistry& r = CultureRegistry::Get();
        std::lock_guard lock(r.mutex);
        return r.Obtain("");
    }();
    return inv;
}

// Several threads may resolve at once on first use. For the same environment they get the same
// registry entry, so it does not matter whose store comes last.
const Culture& Culture::Device() {
    const Culture* d = gDevice.load(std::memory_order_acquire);
    if (!d) {
        d = &ResolveDevice();
        gDevice.store(d, std::memory_order_release);
    }
    return *d;
}

const Culture& Culture::Current() {
    if (const Culture* c = gOverride.load(std::memory_order_acquire)) return *c;
    return Device();
}

// An unknown name changes nothing. An empty one selects the invariant culture, because Find maps
// it there; going back to the device's culture takes ResetCurrent.
bool Culture::SetCurrent(std::string_view name) {
    const Culture* c = Find(name);
    if (!c) return false;
    gOverride.store(c, std::memory_order_release);
    return true;
}

// Reads the environment again instead of reusing the remembered device culture, so changed locale
// variables take effect here.
void Culture::ResetCurrent() {
    gOverride.store(nullptr, std::memory_order_release);
    gDevice.store(&ResolveDevice(), std::memory_order_release);
}

std::string Culture::NameFromPosixLocale(std::string_view posix) {
    std::string_view base = TrimAscii(posix);
    // Cuts at whichever of '.' and '@' comes first; if neither is there, find gives npos and the
    // whole text stays. "de_DE.UTF-8" becomes "de_DE" and then "de-DE", while "C.UTF-8" becomes
    // "C" and so the empty name.
    base = base.substr(0, std::min(base.find('.'), base.find('@')));
    if (base.empty() || base == "C" || base == "POSIX") return {};
    std::string tag(base);
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode st = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(tag, st);
    // A text ICU cannot read as a tag is returned as it is, not as empty, so that Find can refuse
    // it instead of taking it for the invariant culture.
    if (U_FAILURE(st) || loc.isBogus() || *loc.getLanguage() == '\0') return tag;
    std::string out = loc.toLanguageTag<std::string>(st);
    return U_SUCCESS(st) ? out : tag;
}

std::string Culture::DeviceCultureName() {
    // LC_ALL outranks the single categories, and LANG is the last resort. The number category
    // decides the culture, while SystemLanguageCode asks for the message category, so the two may
    // differ.
    return NameFromPosixLocale(FirstEnv({"LC_ALL", "LC_NUMERIC", "LANG"}));
}

std::string Culture::SystemLanguageCode() {
    const std::string name = NameFromPosixLocale(FirstEnv({"LC_ALL", "LC_MESSAGES", "LANG"}));
    if (name.empty()) return {};
    UErrorCode st = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(name, st);
    if (U_FAILURE(st) || *loc.getLanguage() == '\0') return {};
    icu::Locale full = loc;
    // Fills in the script and region a short tag leaves out: "zh-TW" gains Hant and so yields
    // "zh-Hant", and a bare "pt" gains BR and yields "pt-BR". Other languages return the language
    // code alone.
    full.addLikelySubtags(st);
    const std::string lang = loc.getLanguage();
    if (lang == "zh") return std::string_view(full.getScript()) == "Hant" ? "zh-Hant" : "zh-Hans";
    if (lang == "pt" && *full.getCountry()) return "pt-" + std::string(full.getCountry());
    return lang;
}

const Culture* Culture::Find(std::string_view name) {
    name = TrimAscii(name);
    if (EqualsNoCase(name, "invariant")) return &Invariant();
    // Canonical spelling comes first so that "de_DE" and "de-DE.UTF-8" share one registry entry.
    // The calls to Invariant stay above the lock because they may take the same mutex.
    const std::string canon = NameFromPosixLocale(name);
    if (canon.empty()) return &Invariant();
    UErrorCode st = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(canon, st);
    if (U_FAILURE(st) || loc.isBogus()) return nullptr;
    CultureRegistry& r = CultureRegistry::Get();
    std::lock_guard lock(r.mutex);
    if (!r.KnownLanguage(loc.getLanguage())) return nullptr;
    return &r.Obtain(canon);
}

const std::string& Culture::Name() const {
    return impl_->name;
}
bool Culture::IsInvariant() const {
    return impl_->name.empty();
}
std::string_view Culture::DecimalSeparator() const {
    return impl_->decimalSep;
}
std::string_view Culture::GroupSeparator() const {
    return impl_->groupSep;
}
std::string_view Culture::NegativeSign() const {
    return impl_->minus;
}
std::string_view Culture::PositiveSign() const {
    return impl_->plus;
}
int Culture::PrimaryGroupSize() const {
    return impl_->primary;
}
int Culture::SecondaryGroupSize() const {
    return impl_->secondary;
}

// ---- numbers ----

std::string Culture::FormatNumber(const Decimal& value, int decimals) const {
    // Going through the decimal's text avoids a detour through binary floating point, which could
    // change digits.
    return impl_->FormatDigitString(decimals, value.ToInvariantString());
}

namespace {
template <typename F>
std::string FormatBinary(const Culture::Impl& c, F value, int decimals, int digits) {
    if (std::isnan(value)) return c.nan;
    if (std::isinf(value)) return value < 0 ? c.minus + c.infinity : c.infinity;
    // Rounding to the type's dependable digits first hides binary noise. The double nearest 1.005
    // lies slightly below it, but 15 digits give "1.005", so two decimals give 1.01 and not 1.00.
    std::string s = PlainDigits(std::fabs(value), digits);
    // An ASCII minus, not the culture's sign: ICU reads this numeral and puts in the local sign
    // itself.
    if (value < 0) s.insert(s.begin(), '-');
    return c.FormatDigitString(decimals, s);
}

// Round-trip text: shortest digits, exponent form when the decimal point
// would sit beyond max(digits, precision) or more than three zeros behind it.
template <typename F>
std::string FormatShortest(const Culture::Impl& c, F value, int precision) {
    if (std::isnan(value)) return c.nan;
    if (std::isinf(value)) return value < 0 ? c.minus + c.infinity : c.infinity;
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const char* e = std::find(buf, r.ptr, 'e');
    int exp10 = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp10);
    std::string d;
    for (const char* p = buf; p != e; ++p) {
        if (*p != '.') d += *p;
    }
    const int n = static_cast<int>(d.size());
    const int point = exp10 + 1;
    // Uses signbit, so negative zero keeps its sign here, whereas FormatBinary drops it.
    std::string out = std::signbit(value) ? c.minus : std::string();
    // For a double, 1e14 has point 15 and prints in full, but 1e15 has point 16 and prints as
    // 1E+15. At the small end 0.0001 has point -3 and stays plain, while 0.00001 has point -4 and
    // becomes 1E-05.
    if (point > std::max(n, precision) || point < -3) {
        out += d[0];
        if (n > 1) out += c.decimalSep + d.substr(1);
        out += 'E';
        out += exp10 < 0 ? c.minus : c.plus;
        const int a = std::abs(exp10);
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (point <= 0) {
        out += "0" + c.decimalSep + std::string(-point, '0') + d;
    } else if (point >= n) {
        out += d + std::string(point - n, '0');
    } else {
        out += d.substr(0, point) + c.decimalSep + d.substr(point);
    }
    return out;
}
}  // namespace

std::string Culture::FormatNumber(double value, int decimals) const {
    return FormatBinary(*impl_, value, decimals, 15);
}

std::string Culture::FormatNumber(float value, int decimals) const {
    return FormatBinary(*impl_, value, decimals, 7);
}

std::string Culture::FormatInteger(std::int64_t value, int decimals) const {
    // Whole numbers go to ICU directly; if that fails, control falls through to the digit-string
    // path.
    if (decimals == 0) {
        UErrorCode st = U_ZERO_ERROR;
        const icu::number::FormattedNumber fn = impl_->fixed[0].formatInt(value, st);
        const icu::UnicodeString s = fn.toTempString(st);
        if (U_SUCCESS(st)) return ToUtf8(s);
    }
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return impl_->FormatDigitString(decimals, std::string_view(buf, r.ptr - buf));
}

std::string Culture::FormatUnsigned(std::uint64_t value, int decimals) const {
    // The longest 64-bit value has 20 digits, so the buffer suffices. Digits are passed as text
    // because formatInt takes a signed number, which cannot hold the upper half of the range.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return impl_->FormatDigitString(decimals, std::string_view(buf, r.ptr - buf));
}

// Zero gives an empty text, not "0".
std::string Culture::FormatGrouped(std::int64_t value) const {
    return value == 0 ? std::string() : FormatInteger(value, 0);
}

std::string Culture::FormatDigits(std::int64_t value, int minDigits) const {
    minDigits = std::clamp(minDigits, 0, 99);
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit the signed type. The zeros count digits only, so -7 with three digits gives
    // "-007", and no grouping is added.
    const std::uint64_t mag =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, mag);
    const int n = static_cast<int>(r.ptr - buf);
    std::string out = value < 0 ? impl_->minus : std::string();
    if (n < minDigits) out.append(minDigits - n, '0');
    out.append(buf, n);
    return out;
}

std::string Culture::FormatDouble(double value) const {
    return FormatShortest(*impl_, value, 15);
}
std::string Culture::FormatFloat(float value) const {
    return FormatShortest(*impl_, value, 7);
}

// ---- dates ----

std::string Culture::FormatDateTime(const DateTime& value) const {
    // The lock must cover BuildDates and the formatting together, since a formatter changes its
    // own calendar while it works.
    std::lock_guard lock(impl_->dateMutex);
    impl_->BuildDates();
    if (!impl_->general) return value.ToString(kInvariantPattern);
    icu::UnicodeString out;
    impl_->general->format(ToUDate(value.Ticks()), out);
    NormalizeSpaces(out);
    return ToUtf8(out);
}

std::optional<DateTime> Culture::ParseDateTime(std::string_view text) const {
    text = TrimAscii(text);
    if (text.empty() || text.size() > 256) return std::nullopt;
    icu::UnicodeString in = FromUtf8(text);
    NormalizeSpaces(in);
    std::lock_guard lock(impl_->dateMutex);
    impl_->BuildDates();
    if (!impl_->general) return DateTime::ParseExact(text, kInvariantPattern);
    icu::ParsePosition pos(0);
    const UDate d = impl_->general->parse(in, pos);
    // Reading must reach the end of the text, so a valid date followed by anything else is
    // refused.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != in.length()) return std::nullopt;
    // Only a text this culture writes itself is accepted: whatever ICU read leniently must
    // print back to the same characters.
    icu::UnicodeString again;
    impl_->general->format(d, again);
    NormalizeSpaces(again);
    if (again != in) return std::nullopt;
    constexpr double kMinMs = -62'135'596'800'000.0, kMaxMs = 253'402'300'799'999.0;
    // The limits are the first millisecond of year 1 and the last of year 9999. Written as a
    // negated range so that a NaN fails too.
    if (!(d >= kMinMs && d <= kMaxMs)) return std::nullopt;
    return DateTime::FromTicks(static_cast<std::int64_t>(d) * kTicksPerMs + Clock::kUnixEpochTicks);
}

std::string Culture::FormatLongDate(const DateTime& value) const {
    // Shares the mutex and the single build step with the other date methods, though longDate may
    // be null on its own if only its construction failed.
    std::lock_guard lock(impl_->dateMutex);
    impl_->BuildDates();
    if (!impl_->longDate) return value.ToString(kInvariantLongPattern);
    icu::UnicodeString out;
    impl_->longDate->format(ToUDate(value.Ticks()), out);
    NormalizeSpaces(out);
    return ToUtf8(out);
}

// ---- text ----

std::string Culture::ToLower(std::string_view text) const {
    // Works on the whole string with the culture's own rules, so Turkish turns "I" into a dotless
    // i and the length may change.
    icu::UnicodeString u = FromUtf8(text);
    u.toLower(impl_->locale);
    return ToUtf8(u);
}

namespace {
template <typename Map>
std::string MapCodePoints(std::string_view text, char (*ascii)(char), Map map) {
    // In pure ASCII each byte is one character, so the bytes can be mapped in place without any
    // decoding.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        std::string out(text);
        for (char& c : out) c = ascii(c);
        return out;
    }
    const std::u16string u = TextEncoding::Utf8ToUtf16(text);
    std::string out;
    out.reserve(text.size());
    for (int32_t i = 0; i < static_cast<int32_t>(u.size());) {
        UChar32 c;
        // Joins a surrogate pair into one code point and moves i past it, so characters beyond
        // U+FFFF are mapped whole.
        U16_NEXT(u.data(), i, static_cast<int32_t>(u.size()), c);
        TextEncoding::AppendUtf8(out, static_cast<char32_t>(map(c)));
    }
    return out;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
}  // namespace

// The same result in every culture, so it suits keys and comparisons where ToLower would vary with
// the language.
std::string Culture::ToLowerInvariant(std::string_view text) {
    return MapCodePoints(text, AsciiLower, [](UChar32 c) { return u_tolower(c); });
}

std::string Culture::ToUpperInvariant(std::string_view text) {
    // One code point maps to one code point, so the German sharp s stays as it is instead of
    // becoming "SS".
    return MapCodePoints(text, AsciiUpper, [](UChar32 c) { return u_toupper(c); });
}

}  // namespace engine
