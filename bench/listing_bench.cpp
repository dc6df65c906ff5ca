// Listing a directory the size of a large CD's picture folder, as the file
// and directory lists do, against `ls -f` (no sorting, the least a listing
// costs) on the same folder in the same run.
//
//   build/bench/listing_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/listing.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path dir;
    explicit Folder(int files) {
        dir = fs::temp_directory_path() / ("plinthar-bench-" + std::to_string(files));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int i = 0; i < files; ++i) {
            // Mixed case and a few other types, as a real folder has.
            const std::string stem = (i % 3 ? "Pic" : "pic") + std::to_string(i * 7919 % files);
            std::ofstream(dir / (stem + (i % 10 ? ".bmp" : ".TXT"))) << 'x';
        }
        for (int i = 0; i < 50; ++i) fs::create_directory(dir / ("dir" + std::to_string(i)));
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// One folder of each size for the whole run, so that all three benchmarks
// list the very same directory.
const Folder& FolderOf(int files) {
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& folder = folders[files];
    if (!folder) folder = std::make_unique<Folder>(files);
    return *folder;
}

void BM_ListFiles(benchmark::State& state) {
    const Folder& folder = FolderOf(static_cast<int>(state.range(0)));
    const platform::DriveTable table({{'C', folder.dir}}, 'C', folder.dir);
    std::size_t count = 0;
    for (auto _ : state) {
        count = platform::ListFiles(table, "C:\\", "*.bmp").size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["files"] = static_cast<double>(count);
}

void BM_ListDirectories(benchmark::State& state) {
    const Folder& folder = FolderOf(static_cast<int>(state.range(0)));
    const platform::DriveTable table({{'C', folder.dir}}, 'C', folder.dir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ListDirectories(table, "C:\\").size());
    }
}

// The reference: `ls -f` reads the folder without sorting it; its time
// includes starting the program (a few hundred microseconds).
void BM_LsUnsorted(benchmark::State& state) {
    const Folder& folder = FolderOf(static_cast<int>(state.range(0)));
    const std::string command = "ls -f '" + folder.dir.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
    }
}

BENCHMARK(BM_ListFiles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListDirectories)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LsUnsorted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
