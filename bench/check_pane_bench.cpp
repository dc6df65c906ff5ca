// The check in the preview's window against the `--check` command, on the
// same CD folder of 10,000 files: the sample menu and 100 folders of 100
// small files. The window's check runs off its thread; the longest the
// window's event loop waited during it is measured too.
//
//   check_pane_bench plinthar-preview [repetitions]
//
// Prints the medians (default 9 repetitions) and their ratio.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/window/preview_window.h"
#include "preview/window/sample_menu.h"
#include "widgets/runtime_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

fs::path MakeCd(const fs::path& sample) {
    fs::path cd = fs::temp_directory_path() / "plinthar-check-pane-bench";
    fs::remove_all(cd);
    fs::create_directories(cd);
    for (const fs::directory_entry& e : fs::directory_iterator(sample))
        fs::copy(e.path(), cd / e.path().filename());
    for (int d = 0; d < kFolders; ++d) {
        const fs::path folder = cd / ("DATA" + std::to_string(d));
        fs::create_directory(folder);
        for (int f = 0; f < kFilesPerFolder; ++f)
            std::ofstream(folder / ("FILE" + std::to_string(f) + ".TXT")) << "data " << f;
    }
    return cd;
}

double TimeCommand(const char* preview, const fs::path& menu) {
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execl(preview, preview, "--check", menu.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The sample has findings (1); 2 or a signal means the run failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s --check %s failed\n", preview, menu.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct WindowRun {
    double ms = 0;
    double longestStallMs = 0;
};

// From the Check action to the findings shown, while a 5 ms timer records
// the longest gap between two of its ticks.
WindowRun TimeWindow(preview::PreviewWindow& window) {
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    QEventLoop loop;
    QObject::connect(&window, &preview::PreviewWindow::checked, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    const auto start = Clock::now();
    sinceTick.start();
    ticks.start();
    window.checkFolder();
    if (loop.exec() != 0) {
        std::fprintf(stderr, "the window's check never ended\n");
        std::exit(1);
    }
    WindowRun run;
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.longestStallMs = static_cast<double>(longest);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_pane_bench plinthar-preview [repetitions]\n");
        return 2;
    }
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PrepareRuntimeDirectory();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The menus opened here are no author's: the recent list stays the user's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // The sample beside the preview program's folder, as the preview finds it.
    const fs::path program = fs::absolute(argv[1]);
    fs::path sample = program.parent_path().parent_path() / "sample-cd";
    if (!fs::exists(sample / "plinthr.ini")) sample = preview::SampleFolder().toStdString();
    if (!fs::exists(sample / "plinthr.ini")) {
        std::fprintf(stderr, "no sample CD beside %s\n", program.c_str());
        return 1;
    }
    const fs::path cd = MakeCd(sample);
    const fs::path menu = cd / "plinthr.ini";
    preview::PreviewWindow window(preview::LoadMenuDocument(QString::fromStdString(menu)));
    window.show();
    TimeCommand(argv[1], menu);  // the caches warm for both
    TimeWindow(window);
    std::vector<double> command, inWindow, stalls;
    for (int i = 0; i < repetitions; ++i) {
        command.push_back(TimeCommand(argv[1], menu));
        const WindowRun run = TimeWindow(window);
        inWindow.push_back(run.ms);
        stalls.push_back(run.longestStallMs);
    }
    std::printf("files on the CD:        %d\n", kFolders * kFilesPerFolder);
    std::printf("--check command:        %.1f ms (median of %d)\n", Median(command), repetitions);
    std::printf("check in the window:    %.1f ms\n", Median(inWindow));
    std::printf("ratio window / command: %.2f (at most 1.2)\n", Median(inWindow) / Median(command));
    std::printf("longest event-loop gap: %.0f ms (worst %.0f ms)\n", Median(stalls),
                *std::max_element(stalls.begin(), stalls.end()));
    fs::remove_all(cd);
    return 0;
}
