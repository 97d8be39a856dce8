// The value types of engine/sys on the paths the game runs often: coin arithmetic every second,
// the head-up display's number text every frame, and one save record's encryption.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/sys/crypto.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/decimal.hpp"

namespace {

using engine::Decimal;
using namespace engine::decimal_literals;

// A few operands so no call sees constants.
const std::array<Decimal, 4> kCoins = {1234567.25_m, 98765.5_m, 0.75_m, 4294967296.125_m};
const std::array<Decimal, 4> kRates = {1.50_m, 2.25_m, 0.01_m, 12.00_m};

void BM_DecimalAdd(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r = kCoins[i & 3] + kRates[(i + 1) & 3];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalAdd);

// Operands of different scales: one is scaled up first.
void BM_DecimalAddAligned(benchmark::State& state) {
    const Decimal milli = 0.001_m;
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r = kCoins[i & 3] + milli;
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalAddAligned);

void BM_DecimalMultiply(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r = kCoins[i & 3] * kRates[(i + 2) & 3];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalMultiply);

// 28-digit operands: the product needs rounding back into 96 bits.
void BM_DecimalMultiplyRounded(benchmark::State& state) {
    const Decimal a = 1.234567890123456789012345678_m, b = 9.876543210987654321098765432_m;
    for (auto _ : state) {
        Decimal r = a * b;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DecimalMultiplyRounded);

void BM_DecimalDivide(benchmark::State& state) {
    const Decimal million = 1000000_m;
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r = kCoins[i & 3] / million;
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalDivide);

void BM_DecimalFromDouble(benchmark::State& state) {
    const std::array<double, 4> values = {123.456789, 0.1, 98765432.125, 1.0 / 3};
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal r(values[i & 3]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_DecimalFromDouble);

// The head-up display's coin text in a non-English culture; formatters are cached per culture.
void BM_FormatN0GermanDecimal(benchmark::State& state) {
    const engine::Culture& de = *engine::Culture::Find("de-DE");
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = de.FormatNumber(kCoins[i & 3], 0);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_FormatN0GermanDecimal);

void BM_FormatN3FrenchDecimal(benchmark::State& state) {
    const engine::Culture& fr = *engine::Culture::Find("fr-FR");
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = fr.FormatNumber(kCoins[i & 3], 3);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_FormatN3FrenchDecimal);

const std::vector<std::uint8_t> kSalt = {0x5a, 0x1c, 0x93, 0xe0, 0x7f, 0xb2, 0x4d, 0x68,
                                         0x1e, 0xc7, 0x03, 0x9a, 0xb5, 0xf2, 0xd4};

// One save record: key and vector from the (cached) derivation, 16 bytes encrypted.
void BM_EncryptRecordCachedKey(benchmark::State& state) {
    const std::vector<std::uint8_t> record(16, 0x2A);
    for (auto _ : state) {
        const engine::Crypto::AesKey k = engine::Crypto::DeriveAesKey("R47WJEM83TUXD", kSalt, 50);
        std::vector<std::uint8_t> c = engine::Crypto::AesCbcEncrypt(k.key, k.iv, record);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_EncryptRecordCachedKey);

// What every record would cost without the cache: the 50-iteration derivation itself.
void BM_DeriveKeyUncached(benchmark::State& state) {
    std::vector<std::uint8_t> salt = kSalt;
    for (auto _ : state) {
        ++salt[0];  // a new salt each time misses the cache
        const engine::Crypto::AesKey k = engine::Crypto::DeriveAesKey("R47WJEM83TUXD", salt, 50);
        benchmark::DoNotOptimize(k);
    }
}
BENCHMARK(BM_DeriveKeyUncached);

}  // namespace

BENCHMARK_MAIN();
