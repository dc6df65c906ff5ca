// Listing a directory the size of a large CD's picture folder: the file list
// must fill without a noticeable pause.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

void BM_ListFiles(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    const platform::DriveTable table({{'C', folder.dir}}, 'C', folder.dir);
    std::size_t count = 0;
    for (auto _ : state) {
        count = platform::ListFiles(table, "C:\\", "*.bmp").size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["files"] = static_cast<double>(count);
}
BENCHMARK(BM_ListFiles)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListDirectories(benchmark::State& state) {
    const Folder folder(static_cast<int>(state.range(0)));
    const platform::DriveTable table({{'C', folder.dir}}, 'C', folder.dir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ListDirectories(table, "C:\\").size());
    }
}
BENCHMARK(BM_ListDirectories)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
