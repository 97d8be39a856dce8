/*
 * Implements base-ten arithmetic, rounding, comparison, text and byte conversion for a 96-bit
 * magnitude with a sign and a scale of 0 to 28. The public operators and members are thin. They
 * forward to DecimalAccess, which unpacks operands into 128-bit integers and turns to the 256-bit
 * U256 only where a product or an aligned operand may not fit. Results too long for 96 bits go
 * through TryPack, which drops low digits with half-to-even rounding and reports failure when the
 * whole part itself is too large. That failure becomes OverflowError in arithmetic and nullopt in
 * parsing, and the saturating forms catch the exception and return a limit.
 */
#include "engine/sys/decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <utility>

#include "engine/sys/culture.hpp"
#include "engine/sys/errors.hpp"

namespace engine {

namespace {
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Largest magnitude the three 32-bit words can hold, 79228162514264337593543950335. Results are
// tested against it before Make, which does not check.
constexpr u128 kMax96 = (u128(1) << 96) - 1;

// 10^0 to 10^19, the last power of ten below 2^64. The multiplication after the final entry wraps,
// which is defined for unsigned types, and its result is never stored.
constexpr std::array<u64, 20> kPow10u64 = [] {
    std::array<u64, 20> a{};
    u64 v = 1;
    for (auto& x : a) {
        x = v;
        v *= 10;
    }
    return a;
}();

// 10^0 to 10^38, the last power of ten below 2^128; the final, unused multiplication wraps as in
// the table above.
constexpr std::array<u128, 39> kPow10u128 = [] {
    std::array<u128, 39> a{};
    u128 v = 1;
    for (auto& x : a) {
        x = v;
        v *= 10;
    }
    return a;
}();

constexpr std::array<double, 23> kPow10Double = [] {
    std::array<double, 23> a{};
    double v = 1;
    for (auto& x : a) {
        x = v;
        v *= 10;
    }
    return a;
}();

// (hi:lo) / d for hi < d, so the quotient fits 64 bits; the hardware divide does exactly
// that, the generic 128-bit routine does not know it.
inline u64 Div128By64(u64 hi, u64 lo, u64 d, u64& rem) {
#if defined(__x86_64__)
    u64 q, r;
    // divq raises a processor fault when the quotient needs more than 64 bits, so hi < d is a hard
    // precondition here, not just a matter of a wrong result.
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d));
    rem = r;
    return q;
#else
    const u128 n = (u128(hi) << 64) | lo;
    rem = static_cast<u64>(n % d);
    return static_cast<u64>(n / d);
#endif
}

// Position of the highest set bit plus one, and 0 for zero. The zero tests are needed because
// __builtin_clzll is undefined for 0.
int BitLength(u128 v) {
    const u64 hi = static_cast<u64>(v >> 64);
    if (hi) return 128 - __builtin_clzll(hi);
    const u64 lo = static_cast<u64>(v);
    return lo ? 64 - __builtin_clzll(lo) : 0;
}

// Unsigned 256-bit scratch integer for the slow paths (products, aligned operands, quotients).
struct U256 {
    // Least significant word first: the value is the sum of w[i] * 2^(64 * i).
    u64 w[4] = {0, 0, 0, 0};

    U256() = default;
    explicit U256(u128 v) {
        w[0] = static_cast<u64>(v);
        w[1] = static_cast<u64>(v >> 64);
    }
    int BitLength() const {
        for (int i = 3; i >= 0; --i) {
            if (w[i]) return 64 * i + 64 - __builtin_clzll(w[i]);
        }
        return 0;
    }
    // Bits 96 and up must be clear: the two top words and the upper half of w[1].
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    bool Fits128() const { return w[3] == 0 && w[2] == 0; }
    u128 Low128() const { return (u128(w[1]) << 64) | w[0]; }

    // *= m; false when the product needs more than 256 bits.
    bool MulSmall(u64 m) {
        // The carry cannot overflow p: (2^64 - 1)^2 + 2^64 - 1 is still below 2^128. When false is
        // returned, the words already hold the product modulo 2^256.
        u64 carry = 0;
        for (auto& x : w) {
            const u128 p = u128(x) * m + carry;
            x = static_cast<u64>(p);
            carry = static_cast<u64>(p >> 64);
        }
        return carry == 0;
    }
    // /= d (d > 0); returns the remainder.
    u64 DivSmall(u64 d) {
        // Skips leading zero words to save divisions. Going from the top down, each step passes on
        // a remainder below d, starting with 0, which is what Div128By64 demands of its high word.
        int top = 3;
        while (top > 0 && w[top] == 0) --top;
        u64 rem = 0;
        for (int i = top; i >= 0; --i) w[i] = Div128By64(rem, w[i], d, rem);
        return rem;
    }
    // += o; false on carry out.
    bool Add(const U256& o) {
        u64 c = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 s = u128(w[i]) + o.w[i] + c;
            w[i] = static_cast<u64>(s);
            c = static_cast<u64>(s >> 64);
        }
        return c == 0;
    }
    // -= o; requires *this >= o.
    void Sub(const U256& o) {
        u64 borrow = 0;
        for (int i = 0; i < 4; ++i) {
            // A negative difference wraps around in 128 bits and leaves the upper half non-zero;
            // that is how the borrow is detected.
            const u128 d = u128(w[i]) - o.w[i] - borrow;
            w[i] = static_cast<u64>(d);
            borrow = static_cast<u64>(d >> 64) ? 1 : 0;
        }
    }
};

int Compare(const U256& a, const U256& b) {
    // The most significant word that differs decides, so the scan runs from the top.
    for (int i = 3; i >= 0; --i) {
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

// Multiplies in steps of at most 19 digits, the largest power that fits the 64-bit factor; n = 28
// takes 10^19 and then 10^9. An n of zero or less leaves x alone. After a false return x is partly
// scaled and must not be used.
bool MulPow10(U256& x, int n) {
    while (n > 0) {
        const int step = std::min(n, 19);
        if (!x.MulSmall(kPow10u64[step])) return false;
        n -= step;
    }
    return true;
}

// q = u / v, r = u % v for v != 0: Knuth's algorithm D on 32-bit digits.
void DivMod(const U256& u, const U256& v, U256& q, U256& r) {
    // un has one digit more than u because the normalising shift below can push bits out of the
    // top digit. The inputs are copied here, but the short-dividend exit reads u again after q and
    // r are cleared, so the outputs must not alias u.
    u32 un[9] = {}, vn[8] = {}, uu[8], vv[8], qq[8] = {};
    for (int i = 0; i < 4; ++i) {
        uu[2 * i] = static_cast<u32>(u.w[i]);
        uu[2 * i + 1] = static_cast<u32>(u.w[i] >> 32);
        vv[2 * i] = static_cast<u32>(v.w[i]);
        vv[2 * i + 1] = static_cast<u32>(v.w[i] >> 32);
    }
    int m = 8, n = 8;
    while (m > 0 && uu[m - 1] == 0) --m;
    while (n > 0 && vv[n - 1] == 0) --n;
    q = U256();
    r = U256();
    // Fewer digits than the divisor means u < v: the quotient is 0 and u itself is the remainder.
    if (m < n) {
        r = u;
        return;
    }
    // A one-digit divisor takes plain short division, since the main loop reads vn[n - 2] and so
    // needs at least two digits.
    if (n == 1) {
        u64 rem = 0;
        for (int j = m - 1; j >= 0; --j) {
            const u64 cur = (rem << 32) | uu[j];
            qq[j] = static_cast<u32>(cur / vv[0]);
            rem = cur % vv[0];
        }
        for (int i = 0; i < 4; ++i) q.w[i] = (u64(qq[2 * i + 1]) << 32) | qq[2 * i];
        r.w[0] = rem;
        return;
    }
    // Shifts both numbers left until the divisor's top bit is set, which keeps the quotient digit
    // estimates close. With s == 0 the shifts by 32 - s are shifts by 32, defined only because the
    // operands are widened to 64 bits first.
    const int s = __builtin_clz(vv[n - 1]);
    for (int i = n - 1; i > 0; --i) {
        vn[i] = static_cast<u32>((u64(vv[i]) << s) | (u64(vv[i - 1]) >> (32 - s)));
    }
    vn[0] = static_cast<u32>(u64(vv[0]) << s);
    un[m] = static_cast<u32>(u64(uu[m - 1]) >> (32 - s));
    for (int i = m - 1; i > 0; --i) {
        un[i] = static_cast<u32>((u64(uu[i]) << s) | (u64(uu[i - 1]) >> (32 - s)));
    }
    un[0] = static_cast<u32>(u64(uu[0]) << s);

    constexpr u64 kBase = u64(1) << 32;
    for (int j = m - n; j >= 0; --j) {
        // Estimates one quotient digit from the top two digits of the running remainder and the
        // top digit of the divisor. The estimate is never too small, so corrections only go down.
        const u64 num = (u64(un[j + n]) << 32) | un[j + n - 1];
        u64 qhat = num / vn[n - 1];
        u64 rhat = num % vn[n - 1];
        // Refines the estimate with the divisor's second digit. Once rhat reaches 2^32 the test
        // can no longer succeed and rhat << 32 would lose bits, hence the break.
        while (qhat >= kBase || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= kBase) break;
        }
        // Subtracts qhat * v from the current window of un in place. k carries the high half of
        // each product together with the borrow; the arithmetic is signed so that t >> 32 yields a
        // negative borrow.
        std::int64_t k = 0, t = 0;
        for (int i = 0; i < n; ++i) {
            const u64 p = qhat * vn[i];
            t = std::int64_t(un[i + j]) - k - std::int64_t(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<u32>(t);
            k = std::int64_t(p >> 32) - (t >> 32);
        }
        t = std::int64_t(un[j + n]) - k;
        un[j + n] = static_cast<u32>(t);
        qq[j] = static_cast<u32>(qhat);
        if (t < 0) {
            // qhat was one too large: add the divisor back.
            --qq[j];
            u64 c = 0;
            for (int i = 0; i < n; ++i) {
                const u64 sum = u64(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<u32>(sum);
                c = sum >> 32;
            }
            // The carry out of this top digit is dropped on purpose: it cancels the borrow that
            // made t negative.
            un[j + n] = static_cast<u32>(un[j + n] + c);
        }
    }
    for (int i = 0; i < 4; ++i) q.w[i] = (u64(qq[2 * i + 1]) << 32) | qq[2 * i];
    u32 rr[8] = {};
    for (int i = 0; i < n; ++i) {
        // What is left in un is the remainder of the shifted numbers; shifting right by s gives
        // the true one. un[i + 1] supplies the bits that cross a digit boundary.
        rr[i] = static_cast<u32>((u64(un[i]) >> s) | (u64(un[i + 1]) << (32 - s)));
    }
    for (int i = 0; i < 4; ++i) r.w[i] = (u64(rr[2 * i + 1]) << 32) | rr[2 * i];
}

[[noreturn]] void ThrowOverflow() {
    throw OverflowError("decimal value out of range");
}

}  // namespace

// The working core, a friend of Decimal so that it can read the words and build values without
// checks. Operations take the magnitude, scale and sign apart, compute on integers, and finish in
// Make or Pack.
class DecimalAccess {
public:
    // Does no checking: mag must be at most kMax96, since higher bits would be cut off silently,
    // and scale must be 0 to 28. A zero mag with neg set produces a negative zero.
    static Decimal Make(u128 mag, int scale, bool neg) {
        return Decimal(Decimal::Raw{}, static_cast<u32>(mag), static_cast<u32>(mag >> 32),
                       static_cast<u32>(mag >> 64),
                       (static_cast<u32>(scale) << 16) | (neg ? Decimal::kSignBit : 0u));
    }
    static u128 Mag(const Decimal& d) { return (u128(d.hi_) << 64) | (u128(d.mid_) << 32) | d.lo_; }
    static u64 Low64(const Decimal& d) { return (u64(d.mid_) << 32) | d.lo_; }

    // m / 10^scale, plus a sticky tail below m's last digit, rounded half to even into the form
    // with the largest scale <= 28 whose magnitude fits 96 bits. False when none does.
    static bool TryPack(U256 m, std::int64_t scale, bool sticky, bool neg, Decimal& out) {
        // k counts the digits to drop. Dropping k digits also lowers the scale by k, so it starts
        // at the excess over 28.
        std::int64_t k = scale > Decimal::kMaxScale ? scale - Decimal::kMaxScale : 0;
        const int bits = m.BitLength();
        // floor((bits - 97) * log10(2)) digits must go at least.
        if (bits > 96) k = std::max<std::int64_t>(k, (std::int64_t(bits - 97) * 1233) >> 12);
        // For bits = 128 the estimate above gives (31 * 1233) >> 12 = 9 digits. It is a lower
        // bound, so no digit is lost needlessly; the loop after the bulk division removes whatever
        // is still too many.
        u64 rem = 0, half = 0;  // remainder and half divisor of the last division step
        // 2^256 is about 1.16 * 10^77, less than half of 10^78. Leaving rem at 0 with half at 1
        // makes the rounding test fail, so the result is zero.
        if (k >= 78) {
            m = U256();  // every digit is dropped and the rest is far below one half
            half = 1;
        } else {
            for (std::int64_t left = k; left > 0;) {
                const int step = static_cast<int>(std::min<std::int64_t>(left, 19));
                // Must run before the next division overwrites rem: an older remainder lies below
                // the new one and matters only as a tie-breaker. At the end, rem against half
                // decides the rounding and sticky settles an apparent tie.
                sticky |= rem != 0;
                rem = m.DivSmall(kPow10u64[step]);
                half = kPow10u64[step] / 2;
                left -= step;
            }
        }
        // Drops single digits until the value fits, with the same bookkeeping as the bulk loop.
        // Stopping at the first fit is what keeps the largest possible scale.
        while (!m.Fits96()) {
            sticky |= rem != 0;
            rem = m.DivSmall(10);
            half = 5;
            ++k;
        }
        // More digits would have to go than there are decimals, so the whole part alone exceeds 96
        // bits.
        if (k > scale) return false;
        u128 q = m.Low128();
        // half == 0 means no digit was dropped, and sticky is then ignored. That suits the
        // callers: they set sticky only with a magnitude above 96 bits, which always loses a
        // digit. Dropping the 5 of 25 gives q = 2, rem = 5: a tie on an even q stays 2, while a
        // set sticky makes it 3.
        if (half != 0 && (rem > half || (rem == half && (sticky || (q & 1))))) {
            // 79228162514264337593543950335 plus one needs 97 bits, so it becomes
            // 7922816251426433759354395034 with one decimal less.
            if (q == kMax96) {
                // 2^96 does not fit: one more digit goes; the dropped tail is above zero.
                if (k + 1 > scale) return false;
                q /= 10;  // drops a 5 with a non-zero tail: round up
                ++q;
                ++k;
            } else {
                ++q;
            }
        }
        out = Make(q, static_cast<int>(scale - k), neg);
        return true;
    }

    // The throwing form of TryPack, for exact inputs with no tail below the last digit.
    static Decimal Pack(const U256& m, std::int64_t scale, bool neg) {
        Decimal out;
        if (!TryPack(m, scale, false, neg, out)) ThrowOverflow();
        return out;
    }

    // Addition and subtraction share this code: negateB flips the sign of b. The operand with
    // fewer decimals is scaled up to the other's scale, which the result keeps if it fits: 1.5 +
    // 1.50 becomes 150 + 150 = 300 at scale 2, or 3.00.
    static Decimal Add(const Decimal& a, const Decimal& b, bool negateB) {
        bool na = a.IsNegative();
        bool nb = b.IsNegative() != negateB;
        int sa = a.Scale(), sb = b.Scale();
        u128 ma = Mag(a), mb = Mag(b);
        if (sa != sb) {
            // After the swap ma is the operand with more decimals and mb the one to scale. The
            // signs move along with the magnitudes.
            if (sa < sb) {
                std::swap(ma, mb);
                std::swap(na, nb);
                std::swap(sa, sb);
            }
            const int d = sa - sb;
            u128 p;
            // A factor below 2^64 times at most 10^19 cannot reach 2^128, so the overflow check is
            // spared.
            if ((mb >> 64) == 0 && d <= 19) {
                p = mb * kPow10u64[d];
            } else if (__builtin_mul_overflow(mb, kPow10u128[d], &p)) {
                return AddWide(ma, na, mb, nb, d, sa);
            }
            mb = p;
        }
        if (na == nb) {
            u128 s;
            // ma is below 2^96, but a scaled mb may lie just under 2^128, so the sum can carry
            // out.
            if (__builtin_add_overflow(ma, mb, &s)) {
                U256 w(ma);
                w.Add(U256(mb));
                return Pack(w, sa, na);
            }
            return s <= kMax96 ? Make(s, sa, na) : Pack(U256(s), sa, na);
        }
        // Opposite signs: subtract the smaller magnitude from the larger and take the larger one's
        // sign. Equal magnitudes give a zero without the sign bit, whichever operand was negative.
        u128 diff;
        bool neg;
        if (ma >= mb) {
            diff = ma - mb;
            neg = na && diff != 0;
        } else {
            diff = mb - ma;
            neg = nb;
        }
        return diff <= kMax96 ? Make(diff, sa, neg) : Pack(U256(diff), sa, neg);
    }

    // Operands whose alignment needs more than 128 bits: mb is scaled up by 10^d.
    static Decimal AddWide(u128 ma, bool na, u128 mb, bool nb, int d, int scale) {
        U256 x(ma), y(mb);
        // The result needs no check: d is at most 28, so y stays below 2^96 * 10^28, less than
        // 2^190.
        MulPow10(y, d);
        if (na == nb) {
            x.Add(y);
            return Pack(x, scale, na);
        }
        if (Compare(x, y) >= 0) {
            x.Sub(y);
            return Pack(x, scale, na);
        }
        y.Sub(x);
        return Pack(y, scale, nb);
    }

    // Multiplies the magnitudes and adds the scales, which can reach 56: 1.50 * 2.0 is 150 * 20 =
    // 3000 at scale 3, or 3.000. Only a product beyond 28 decimals or 96 bits is rounded by Pack.
    // A zero product still takes its sign from the operands.
    static Decimal Mul(const Decimal& a, const Decimal& b) {
        const bool neg = a.IsNegative() != b.IsNegative();
        const int scale = a.Scale() + b.Scale();
        if ((a.hi_ | b.hi_) == 0) {
            const u128 p = u128(Low64(a)) * Low64(b);
            if (scale <= Decimal::kMaxScale && p <= kMax96) return Make(p, scale, neg);
            return Pack(U256(p), scale, neg);
        }
        // Schoolbook multiplication with a 64-bit low part and a 32-bit high part each. The four
        // partial products are added by columns, and t holds a column's sum with its carry, which
        // cannot overflow 128 bits.
        const u64 a0 = Low64(a), a1 = a.hi_, b0 = Low64(b), b1 = b.hi_;
        const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0,
                   p11 = u128(a1) * b1;
        U256 r;
        r.w[0] = static_cast<u64>(p00);
        u128 t = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
        r.w[1] = static_cast<u64>(t);
        t = (t >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
        r.w[2] = static_cast<u64>(t);
        r.w[3] = static_cast<u64>(t >> 64);
        if (scale <= Decimal::kMaxScale && r.Fits96()) return Make(r.Low128(), scale, neg);
        return Pack(r, scale, neg);
    }

    // Removes trailing zeros only while there are decimals left, so whole numbers keep theirs:
    // 2500 at scale 4 becomes 25 at scale 2, and 2500 at scale 0 stays. Taking eight at a time
    // first saves 128-bit divisions.
    static Decimal StripTrailingZeros(u128 q, int scale, bool neg) {
        while (scale >= 8 && q % kPow10u64[8] == 0) {
            q /= kPow10u64[8];
            scale -= 8;
        }
        while (scale > 0 && q % 10 == 0) {
            q /= 10;
            --scale;
        }
        return Make(q, scale, neg);
    }

    // Long division on integers: scale the dividend up by 10^e, divide once, then choose the form.
    // An exact quotient keeps the natural scale, so 300.0 / 10 is 30.0. Otherwise the digits are
    // rounded to fit and trailing zeros removed.
    static Decimal Div(const Decimal& a, const Decimal& b) {
        const u128 mb = Mag(b);
        if (mb == 0) throw DivideByZeroError("decimal division by zero");
        const bool neg = a.IsNegative() != b.IsNegative();
        const int ns = a.Scale() - b.Scale();  // the natural scale of the quotient
        const u128 ma = Mag(a);
        // A zero dividend keeps the natural scale, held at 0 from below.
        if (ma == 0) return Make(0, std::max(ns, 0), neg);
        // The quotient at scale t is floor(ma * 10^e / mb) with e = t - ns.
        const int eNat = ns < 0 ? -ns : 0;
        const int eMax = Decimal::kMaxScale - ns;
        // Largest e keeping the quotient below 2^128; it leaves at least 122 bits, so every
        // digit that can fit in 96 bits is computed.
        const int eFit = ((127 - BitLength(ma) + BitLength(mb)) * 1233) >> 12;
        // For 1 / 3, eFit is (128 * 1233) >> 12 = 38 and eMax is 28, so e = 28. Then q is 28
        // threes with r = 1, giving 0.333...3.
        const int e = std::min(eMax, eFit);
        // Here eFit is the limit, so the quotient already has at least 122 bits while its scale is
        // still negative; the value is far beyond the range.
        if (e < eNat) ThrowOverflow();
        // n stays below 2^223 by the choice of eFit, so the result of MulPow10 can be ignored.
        U256 n(ma);
        MulPow10(n, e);
        u128 q, r;
        if (n.Fits128()) {
            const u128 nn = n.Low128();
            q = nn / mb;
            r = nn % mb;
        } else {
            U256 qw, rw;
            DivMod(n, U256(mb), qw, rw);
            q = qw.Low128();
            r = rw.Low128();
        }
        // Checks whether the quotient is exact at its natural scale. For 6 / 3, q is 2 * 10^28 and
        // natUnit 10^28, giving 2. For 1 / 4, q is 25 * 10^26, not a multiple, so it goes on to
        // the stripping below and ends as 0.25.
        const u128 natUnit = kPow10u128[e - eNat];
        if (r == 0 && q % natUnit == 0) {
            const u128 qn = q / natUnit;
            // With ns >= 0 the quotient is no larger than ma, so this can happen only at scale 0,
            // where no digit can be given up.
            if (qn > kMax96) ThrowOverflow();
            return Make(qn, ns + eNat, neg);
        }
        int scale = ns + e;
        // Too many digits were computed; TryPack drops the surplus. Passing r != 0 as sticky makes
        // the rounding see the full quotient, so it is rounded once and not twice.
        if (q > kMax96) {
            Decimal out;
            if (!TryPack(U256(q), scale, r != 0, neg, out)) ThrowOverflow();
            return StripTrailingZeros(Mag(out), out.Scale(), neg);
        }
        // Compares the remainder with half the divisor without dividing. r is below mb, so
        // doubling it stays within 97 bits.
        const u128 twice = r * 2;
        if (twice > mb || (twice == mb && (q & 1))) {
            if (q == kMax96) {
                if (scale == 0) ThrowOverflow();
                q = q / 10 + 1;  // drops a 5 with a non-zero tail
                --scale;
            } else {
                ++q;
            }
        }
        return StripTrailingZeros(q, scale, neg);
    }

    // Brings both magnitudes to the larger scale and takes the integer remainder: 5.5 % 2.00 is
    // 550 % 200 = 150 at scale 2, or 1.50. The sign comes from a.
    static Decimal Mod(const Decimal& a, const Decimal& b) {
        const u128 mb = Mag(b);
        if (mb == 0) throw DivideByZeroError("decimal division by zero");
        const u128 ma = Mag(a);
        if (ma == 0) return a;
        const int scale = std::max(a.Scale(), b.Scale());
        U256 x(ma), y(mb);
        MulPow10(x, scale - a.Scale());
        MulPow10(y, scale - b.Scale());
        const int c = Compare(x, y);
        // A dividend smaller than the divisor is its own remainder and is returned with its own
        // scale, not the common one.
        if (c < 0) return a;
        if (c == 0) return Make(0, scale, a.IsNegative());
        if (x.Fits128() && y.Fits128()) return Make(x.Low128() % y.Low128(), scale, a.IsNegative());
        U256 q, r;
        DivMod(x, y, q, r);
        // The remainder always fits 96 bits: at most one operand was scaled up, the other is still
        // below 2^96, and the remainder exceeds neither.
        return Make(r.Low128(), scale, a.IsNegative());
    }

    // Compares absolute values by scaling up the operand with fewer decimals. lo refers to ma or
    // mb, and it is assigned only after the multiplication succeeded, so the wide path starts from
    // the unscaled magnitudes.
    static int CompareMagnitudes(const Decimal& a, const Decimal& b) {
        u128 ma = Mag(a), mb = Mag(b);
        const int sa = a.Scale(), sb = b.Scale();
        if (sa != sb) {
            const bool upA = sa < sb;
            u128& lo = upA ? ma : mb;
            const int d = upA ? sb - sa : sa - sb;
            u128 p;
            if (__builtin_mul_overflow(lo, kPow10u128[d], &p)) {
                U256 x(ma), y(mb);
                MulPow10(upA ? x : y, d);
                return Compare(x, y);
            }
            lo = p;
        }
        return ma < mb ? -1 : (ma > mb ? 1 : 0);
    }

    static int CompareValues(const Decimal& a, const Decimal& b) {
        const bool za = a.IsZero(), zb = b.IsZero();
        // Zeros are equal whatever their sign or scale, and below a zero counts as non-negative,
        // so -0 is not less than 0.
        if (za && zb) return 0;
        const bool na = !za && a.IsNegative(), nb = !zb && b.IsNegative();
        if (na != nb) return na ? -1 : 1;
        const int c = CompareMagnitudes(a, b);
        return na ? -c : c;
    }

    static Decimal RoundTo(const Decimal& d, int decimals, MidpointRounding mode) {
        if (decimals < 0 || decimals > Decimal::kMaxScale) {
            throw ArgumentError("decimals must be within 0..28");
        }
        const int scale = d.Scale();
        if (scale <= decimals) return d;
        const int k = scale - decimals;
        const u128 m = Mag(d);
        u128 q, r;
        if ((m >> 64) == 0) {
            const u64 m64 = static_cast<u64>(m);
            q = m64 / kPow10u64[k];
            r = m64 % kPow10u64[k];
        } else {
            q = m / kPow10u128[k];
            r = m % kPow10u128[k];
        }
        // At least one digit is dropped here, so 10^k is even and half is exact.
        const u128 half = kPow10u128[k] / 2;
        const bool neg = d.IsNegative();
        bool up = false;
        // For 2.5 at 0 decimals q = 2 and r = half = 5: ToEven keeps 2 and AwayFromZero gives 3.
        // The last two modes look at the sign because up always means a larger magnitude: -2.1
        // toward negative infinity becomes -3.
        switch (mode) {
            case MidpointRounding::ToEven:
                up = r > half || (r == half && (q & 1));
                break;
            case MidpointRounding::AwayFromZero:
                up = r >= half;
                break;
            case MidpointRounding::ToZero:
                break;
            case MidpointRounding::ToNegativeInfinity:
                up = neg && r != 0;
                break;
            case MidpointRounding::ToPositiveInfinity:
                up = !neg && r != 0;
                break;
        }
        // The increment cannot leave 96 bits, because q is at most a tenth of the range. The sign
        // is kept even when the result is zero, so -0.4 rounds to a negative zero.
        return Make(q + (up ? 1 : 0), decimals, neg);
    }

    // Digits of m without sign into buf (40 bytes); returns the count.
    static int WriteDigits(u128 m, char* buf) {
        if ((m >> 64) == 0) return static_cast<int>(std::to_chars(buf, buf + 40, u64(m)).ptr - buf);
        // to_chars gets 64-bit values only, so a larger number is split at 10^19. hi is at least 1
        // because m is at least 2^64.
        const u64 hi = static_cast<u64>(m / kPow10u64[19]);
        const u64 lo = static_cast<u64>(m % kPow10u64[19]);
        char* p = std::to_chars(buf, buf + 20, hi).ptr;
        char tmp[20];
        const int len = static_cast<int>(std::to_chars(tmp, tmp + 20, lo).ptr - tmp);
        // The lower part needs its leading zeros: written without them, the digits would join up
        // into a smaller number.
        std::memset(p, '0', 19 - len);
        std::memcpy(p + 19 - len, tmp, len);
        return static_cast<int>(p - buf) + 19;
    }

    static std::string Format(const Decimal& d, std::string_view point, std::string_view minus) {
        char digits[40];
        const int n = WriteDigits(Mag(d), digits);
        const int s = d.Scale();
        std::string out;
        out.reserve(n + s + 2 + point.size() + minus.size());
        // A negative zero is written without a sign.
        if (d.IsNegative() && !d.IsZero()) out += minus;
        if (s == 0) {
            out.append(digits, n);
        } else if (n <= s) {
            // No digit falls before the point, so a 0 is written and the gap padded: 25 at scale 4
            // has n = 2 and gives 0.0025.
            out += '0';
            out += point;
            out.append(s - n, '0');
            out.append(digits, n);
        } else {
            out.append(digits, n - s);
            out += point;
            out.append(digits + n - s, s);
        }
        return out;
    }

    // Binary floating point rounded to `digits` significant digits and at most 28 decimals.
    template <typename F>
    static Decimal FromBinary(F value, int digits) {
        if (!std::isfinite(value)) throw OverflowError("decimal from NaN or infinity");
        if (value == 0) return Decimal();
        const bool neg = value < 0;
        const F a = std::fabs(value);
        if (a < F(1e6) && a == std::trunc(a)) {
            // A small whole number has fewer digits than are kept: exact.
            const auto i = static_cast<std::int64_t>(a);
            return Make(static_cast<u128>(i), 0, neg);
        }
        char buf[96];
        auto res =
            std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
        // Splits the text into digits and exponent. from_chars accepts a minus sign but not a
        // plus, so the plus is skipped by hand. For 0.1 the text is 1.00000000000000e-01: mag is
        // 10^14, scale is 14 + 1 = 15, and stripping zeros leaves 1 at scale 1.
        const char* ePos = std::find(buf, res.ptr, 'e');
        int exp10 = 0;
        std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), res.ptr, exp10);
        u128 mag = 0;
        int scale = 0;
        if (exp10 - (digits - 1) < -Decimal::kMaxScale) {
            // The last significant digit lies below 10^-28: round there instead, in one step.
            res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed,
                                Decimal::kMaxScale);
            for (const char* p = buf; p != res.ptr; ++p) {
                if (*p >= '0' && *p <= '9') mag = mag * 10 + (*p - '0');
            }
            scale = Decimal::kMaxScale;
        } else {
            // Values from 10^29 up are out of range, and stopping here also keeps the
            // multiplication below within 128 bits. Values between 2^96 and 10^29 are caught by
            // the kMax96 test.
            if (exp10 >= 29) ThrowOverflow();
            for (const char* p = buf; p != ePos; ++p) {
                if (*p != '.') mag = mag * 10 + (*p - '0');
            }
            scale = (digits - 1) - exp10;
            if (scale < 0) {
                mag *= kPow10u128[-scale];
                scale = 0;
                if (mag > kMax96) ThrowOverflow();
            }
        }
        // Anything that rounds to zero at 28 decimals becomes a plain zero, without sign or scale.
        if (mag == 0) return Decimal();
        return StripTrailingZeros(mag, scale, neg);
    }

    static std::optional<Decimal> Parse(std::string_view text, const Culture& culture);
};

// ---- construction and bytes ----

Decimal::Decimal(double value) : Decimal(DecimalAccess::FromBinary(value, 15)) {}
Decimal::Decimal(float value) : Decimal(DecimalAccess::FromBinary(value, 7)) {}

Decimal::Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale)
    : lo_(lo), mid_(mid), hi_(hi) {
    if (scale < 0 || scale > kMaxScale) throw ArgumentError("decimal scale must be within 0..28");
    flags_ = (static_cast<u32>(scale) << 16) | (negative ? kSignBit : 0u);
}

std::optional<Decimal> Decimal::FromBits(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                         std::uint32_t flags) {
    // Refuses stray flag bits, so each accepted set of four words comes back unchanged from
    // ToBytes.
    if ((flags & ~(kSignBit | 0x00FF0000u)) != 0) return std::nullopt;
    if (((flags >> 16) & 0xFF) > kMaxScale) return std::nullopt;
    return Decimal(Raw{}, lo, mid, hi, flags);
}

std::optional<Decimal> Decimal::FromBytes(std::span<const std::uint8_t, 16> b) {
    // Assembles the bytes by shifts, so the result does not depend on the byte order of the
    // machine.
    auto word = [&](int i) {
        return u32(b[4 * i]) | (u32(b[4 * i + 1]) << 8) | (u32(b[4 * i + 2]) << 16) |
               (u32(b[4 * i + 3]) << 24);
    };
    return FromBits(word(0), word(1), word(2), word(3));
}

std::array<std::uint8_t, 16> Decimal::ToBytes() const {
    std::array<std::uint8_t, 16> out{};
    const u32 words[4] = {lo_, mid_, hi_, flags_};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<std::uint8_t>(words[i] >> (8 * j));
    }
    return out;
}

// ---- arithmetic ----

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Add(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Add(a, b, true);
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Mul(a, b);
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Div(a, b);
}
Decimal operator%(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Mod(a, b);
}

Decimal Decimal::SaturatingAdd(const Decimal& a, const Decimal& b) {
    try {
        return a + b;
    } catch (const OverflowError&) {
        // Only operands of one sign overflow a sum.
        return b.IsNegative() ? MinValue : MaxValue;
    }
}
Decimal Decimal::SaturatingSubtract(const Decimal& a, const Decimal& b) {
    // Negation only flips the sign bit, so unlike that of a two's complement integer it cannot
    // overflow.
    return SaturatingAdd(a, -b);
}
Decimal Decimal::SaturatingMultiply(const Decimal& a, const Decimal& b) {
    try {
        return a * b;
    } catch (const OverflowError&) {
        return a.IsNegative() != b.IsNegative() ? MinValue : MaxValue;
    }
}

bool operator==(const Decimal& a, const Decimal& b) {
    // With equal sign and scale, equal values must have equal words. Only differing flags need the
    // alignment, as with 3000 and 3000.0.
    if (a.flags_ == b.flags_) {
        return a.lo_ == b.lo_ && a.mid_ == b.mid_ && a.hi_ == b.hi_;
    }
    return DecimalAccess::CompareValues(a, b) == 0;
}

std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // The ordering is weak rather than strong because equal values may still differ in scale and
    // print differently.
    const int c = DecimalAccess::CompareValues(a, b);
    return c < 0 ? std::weak_ordering::less
                 : (c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}

Decimal Decimal::Round(const Decimal& d, int decimals, MidpointRounding mode) {
    return DecimalAccess::RoundTo(d, decimals, mode);
}

// ---- conversions ----

std::int64_t Decimal::ToInt64() const {
    const Decimal t = Truncate(*this);
    const u128 m = DecimalAccess::Mag(t);
    const u128 limit = u128(1) << 63;
    if (IsNegative()) {
        if (m > limit) ThrowOverflow();
        // Negating in unsigned arithmetic lets a magnitude of exactly 2^63 become the lowest
        // int64, which has no positive counterpart.
        return static_cast<std::int64_t>(0 - static_cast<u64>(m));
    }
    if (m >= limit) ThrowOverflow();
    return static_cast<std::int64_t>(m);
}

std::int32_t Decimal::ToInt32() const {
    const Decimal t = Truncate(*this);
    const u128 m = DecimalAccess::Mag(t);
    if (m > (IsNegative() ? u128(1) << 31 : (u128(1) << 31) - 1)) ThrowOverflow();
    // Negates in 64 bits, since 2^31 does not fit an int32 before the sign is applied.
    const std::int64_t v = static_cast<std::int64_t>(m);
    return static_cast<std::int32_t>(IsNegative() ? -v : v);
}

Decimal Decimal::SaturatingFromDouble(double value) {
    // NaN has to be caught first: it would throw OverflowError like the infinities, and the
    // handler would then return MaxValue.
    if (std::isnan(value)) return Zero;
    try {
        return Decimal(value);
    } catch (const OverflowError&) {
        return value < 0 ? MinValue : MaxValue;
    }
}

std::int64_t Decimal::SaturatingToInt64(const Decimal& d) {
    // Both limits convert exactly to Decimal, so the comparisons are exact; as a double, 2^63 - 1
    // would be rounded up.
    static const Decimal kMax(std::numeric_limits<std::int64_t>::max());
    static const Decimal kMin(std::numeric_limits<std::int64_t>::min());
    if (d >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (d <= kMin) return std::numeric_limits<std::int64_t>::min();
    return d.ToInt64();
}

std::int32_t Decimal::SaturatingToInt32(const Decimal& d) {
    static const Decimal kMax(std::numeric_limits<std::int32_t>::max());
    static const Decimal kMin(std::numeric_limits<std::int32_t>::min());
    if (d >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (d <= kMin) return std::numeric_limits<std::int32_t>::min();
    return d.ToInt32();
}

double Decimal::ToDouble() const {
    const u128 m = DecimalAccess::Mag(*this);
    const int s = Scale();
    if (m < (u128(1) << 53) && s <= 22) {
        // Both operands are exact, so the one division rounds correctly.
        const double r = static_cast<double>(static_cast<u64>(m)) / kPow10Double[s];
        return IsNegative() ? -r : r;
    }
    // Parsing the exact decimal text leaves a single rounding, done by from_chars. Dividing here
    // could round the magnitude, the power of ten and the quotient.
    const std::string t = DecimalAccess::Format(*this, ".", "-");
    double r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

float Decimal::ToFloat() const {
    const std::string t = DecimalAccess::Format(*this, ".", "-");
    float r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

std::string Decimal::ToInvariantString() const {
    return DecimalAccess::Format(*this, ".", "-");
}

std::string Decimal::ToString(const Culture& culture) const {
    return DecimalAccess::Format(*this, culture.DecimalSeparator(), culture.NegativeSign());
}

std::string Decimal::ToString() const {
    return ToString(Culture::Current());
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) {
    return os << d.ToInvariantString();
}

// ---- parsing ----

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool StartsWith(std::string_view s, std::size_t i, std::string_view p) {
    // An empty p never matches, so a culture string that is empty is simply not recognised. i must
    // not exceed s.size(), or the unsigned subtraction would wrap.
    return !p.empty() && s.size() - i >= p.size() && s.compare(i, p.size(), p) == 0;
}

// Space-like group separators (no-break, narrow no-break) also accept a typed space.
bool IsSpaceLike(std::string_view sep) {
    return sep == " " || sep == "\xC2\xA0" || sep == "\xE2\x80\xAF";
}

// Returns the length in bytes of the separator at i, or 0 for none; the no-break forms take two
// and three bytes in UTF-8.
std::size_t MatchGroupSeparator(std::string_view s, std::size_t i, std::string_view sep,
                                bool spaceLike) {
    if (StartsWith(s, i, sep)) return sep.size();
    if (spaceLike) {
        for (std::string_view alt : {" ", "\xC2\xA0", "\xE2\x80\xAF"}) {
            if (StartsWith(s, i, alt)) return alt.size();
        }
    }
    return 0;
}

}  // namespace

std::optional<Decimal> DecimalAccess::Parse(std::string_view s, const Culture& culture) {
    const std::string_view point = culture.DecimalSeparator();
    const std::string_view group = culture.GroupSeparator();
    const int primary = culture.PrimaryGroupSize();
    const int secondary = culture.SecondaryGroupSize() > 0 ? culture.SecondaryGroupSize() : primary;
    const bool spaceLike = IsSpaceLike(group);

    std::size_t i = 0, n = s.size();
    while (i < n && IsWhite(s[i])) ++i;
    while (n > i && IsWhite(s[n - 1])) --n;
    s = s.substr(0, n);

    bool neg = false;
    // The culture's own signs are tried before the ASCII ones. Only one sign is consumed; a second
    // one stops the digit loop and is rejected by the i != n test.
    if (StartsWith(s, i, culture.NegativeSign())) {
        neg = true;
        i += culture.NegativeSign().size();
    } else if (i < n && s[i] == '-') {
        neg = true;
        ++i;
    } else if (StartsWith(s, i, culture.PositiveSign())) {
        i += culture.PositiveSign().size();
    } else if (i < n && s[i] == '+') {
        ++i;
    }

    // The first 40 significant digits are kept (more can never fit); the rest only decide
    // rounding (sticky) or overflow.
    constexpr int kKeep = 40;
    char kept[kKeep];
    int nKept = 0;
    bool sticky = false;
    bool anyDigit = false;
    std::int64_t scale = 0;  // decimals up to the last kept digit

    // Integer part with grouping checks: first group 1..secondary digits, middle groups exactly
    // secondary, the last exactly primary.
    int groupLen = 0, groups = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            ++groupLen;
            // Leading zeros are not kept, so they use up none of the 40 places, but they do count
            // towards the group length.
            if (nKept == 0 && c == '0') continue;
            if (nKept == kKeep) return std::nullopt;  // > 40 integer digits
            kept[nKept++] = c;
            continue;
        }
        // A separator is looked for only after a digit. A leading or doubled one therefore ends
        // the loop or fails a check.
        const std::size_t g =
            (primary > 0 && groupLen > 0) ? MatchGroupSeparator(s, i, group, spaceLike) : 0;
        if (g == 0) break;
        // With primary 3 and secondary 2, 12,34,567 passes: first group 2, middle group 2, last
        // group 3. The last group is checked after the loop, when its length is known.
        if (groups == 0 ? groupLen > secondary : groupLen != secondary) return std::nullopt;
        if (i + g >= n || s[i + g] < '0' || s[i + g] > '9') return std::nullopt;
        ++groups;
        groupLen = 0;
        // Steps over the separator, less the one byte that the loop's ++i adds.
        i += g - 1;
    }
    if (groups > 0 && groupLen != primary) return std::nullopt;

    if (StartsWith(s, i, point)) {
        i += point.size();
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            anyDigit = true;
            const char c = s[i];
            if (nKept == kKeep) {
                // Digits past the 40th do not advance scale; they only record whether anything
                // non-zero follows.
                sticky |= c != '0';
                continue;
            }
            // Counted before the zero test, because a zero after the point shifts the value even
            // when it is not kept: 0.001 keeps just the 1, at scale 3.
            ++scale;
            if (nKept == 0 && c == '0') continue;
            kept[nKept++] = c;
        }
    }
    // Accepts .5 and 5. but not a lone point; any unread character makes the whole text invalid.
    if (!anyDigit || i != n) return std::nullopt;

    U256 m;
    for (int k = 0; k < nKept;) {
        const int step = std::min(19, nKept - k);
        u64 chunk = 0;
        for (int j = 0; j < step; ++j) chunk = chunk * 10 + static_cast<u64>(kept[k + j] - '0');
        // Appends the digits in chunks of up to 19, which fit 64 bits. Forty digits need at most
        // 133 bits, so neither call can overflow.
        m.MulSmall(kPow10u64[step]);
        m.Add(U256(chunk));
        k += step;
    }
    Decimal out;
    if (!TryPack(m, scale, sticky, neg && nKept > 0, out)) return std::nullopt;
    // A negative number too small for 28 decimals rounds to zero; together with the nKept test
    // above, this means parsing never yields a negative zero.
    if (out.IsZero()) out.flags_ &= ~Decimal::kSignBit;
    return out;
}

std::optional<Decimal> Decimal::Parse(std::string_view text, const Culture& culture) {
    return DecimalAccess::Parse(text, culture);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    return DecimalAccess::Parse(text, Culture::Current());
}

namespace decimal_literals {
Decimal operator""_m(const char* text) {
    std::string digits;
    // The raw literal arrives with its digit separators, as in 1'000.5_m, which Parse would not
    // accept.
    for (const char* p = text; *p; ++p) {
        if (*p != '\'') digits += *p;
    }
    // Uses a fixed culture, so the meaning of a literal does not change with the current one.
    auto d = Decimal::Parse(digits, Culture::Invariant());
    if (!d) throw ArgumentError("not a decimal literal: " + digits);
    return *d;
}
}  // namespace decimal_literals

}  // namespace engine
