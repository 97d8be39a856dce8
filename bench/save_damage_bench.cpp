// A crafted damaged save file: after one good record and a damaged byte, every few bytes look
// like the start of a record whose tag reaches a megabyte ahead. Looking past the damage must
// stay linear in the file's size, up to the largest file the game reads (32 MiB).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/save_codec.hpp"
#include "foundation/save/save_file.hpp"
#include "foundation/save_manager.hpp"

namespace {

using Misc::SaveManager;
using SaveFormat::SaveCodec;

constexpr std::string_view kPassword = "R47WJEM83TUXD";

std::string CraftedFile(std::size_t bytes) {
    int diamonds = 40, music = 1;
    std::string file = SaveFormat::SaveFile::Encode("DIAMONDS", diamonds, {}, kPassword).bytes;
    const std::string last =
        SaveFormat::SaveFile::Encode("LANGUAGED_SAVED", music, {}, kPassword).bytes;
    file += '\x13';
    // 7E, then a tag length of 1 MiB in 7-bit groups, then a record length far beyond the file.
    static constexpr char kCandidate[] = {'\x7E', '\x80', '\x80', '\x40'};
    while (file.size() + last.size() + sizeof kCandidate <= bytes)
        file.append(kCandidate, sizeof kCandidate);
    return file + last;
}

void BM_ScanCraftedDamagedFile(benchmark::State& state) {
    const std::string file = CraftedFile(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        const auto scan = SaveCodec::ScanForRewrite(file);
        if (scan.records.size() != 2)
            state.SkipWithError("the records around the damage were lost");
        benchmark::DoNotOptimize(scan);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ScanCraftedDamagedFile)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// The quit over such a file: a load that keeps it aside, then the save that rewrites it.
void BM_LoadAndSaveOverCraftedDamagedFile(benchmark::State& state) {
    engine::TestWorld::Options o;
    o.dataDir = (std::filesystem::current_path() / "save_damage_bench_data").string();
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::create_directories(o.dataDir);
    engine::TestWorld tw(std::move(o));
    SaveManager& sm = SaveManager::Instance();
    const std::string file = CraftedFile(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        engine::WriteFileAtomic(sm.GetFileName(), file);
        state.ResumeTiming();
        const int diamonds = sm.LoadDiamonds();
        sm.SaveDiamonds(diamonds + 1);
        if (diamonds != 40) state.SkipWithError("the diamonds did not load past the damage");
        tw.log().Clear();
    }
    std::filesystem::remove_all(tw.dataDir());
}
BENCHMARK(BM_LoadAndSaveOverCraftedDamagedFile)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
