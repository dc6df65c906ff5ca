// The check of a tree of 21 menus against the check of one of them, in the
// same run. The menus share one 640 x 480 background; the main menu has 20
// buttons, each with its down and over images, that open the 20 sub-menus;
// each sub-menu has its own button and one back to the main menu. The single
// menu is the main menu with commands that run a program instead, so it names
// the same 61 bitmaps and opens nothing. A check measures each bitmap from
// its header, each file once, so the twenty sub-menus should add little more
// than their own reading.
//
//   check_bench [repetitions] [plinthar-preview]
//
// Prints the medians and the ratio of the check in this process (default 15
// repetitions); given the preview program, also of its `--check` command on
// the same two menus, start and all, as a script on a CD build runs it.

#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_model.h"
#include "model/program_version.h"
#include "preview/check/menu_check.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kButtons = 20;
constexpr int kChecksPerSample = 5;

std::string Button(int k, char variant) {
    char name[16];
    std::snprintf(name, sizeof name, "b%02d%c.bmp", k, variant);
    return name;
}

void Bitmap(const fs::path& file, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(40, 90, 160));
    if (!image.save(QString::fromStdString(file.string()), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

void Menu(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& buttons) {
    model::MenuSetup m;
    m.BackgroundFile = "back.bmp";
    m.Caption = "Bench";
    m.DefaultText = "Default";
    m.Format.FontSize = 10;
    for (const auto& [image, command] : buttons)
        m.Buttons.push_back({"", image, command, "", 0, "A button"});
    model::LayoutFit fit;
    fit.Gap = 2;
    fit.ButtonsTop = 10;
    fit.ButtonsLeft = 400;
    fit.CornerLeft = 600;
    fit.CornerRight = 630;
    fit.TextRight = 380;
    fit.TextBottom = 400;
    std::ofstream(file, std::ios::binary)
        << model::ComposeMenuDefinition(m, fit, model::ThisProgram(), ".").bytes;
}

// The CD: the bitmaps, a program the single menu's buttons run, the single
// menu (one.ini) and the tree (plinthr.ini and sub01.ini ... sub20.ini).
fs::path MakeCd() {
    fs::path cd = fs::temp_directory_path() / "plinthar-check-bench";
    fs::remove_all(cd);
    fs::create_directories(cd / "SETUP");
    std::ofstream(cd / "SETUP" / "SETUP.EXE") << "MZ";
    Bitmap(cd / "back.bmp", 640, 480);
    std::vector<std::pair<std::string, std::string>> single, main;
    for (int k = 1; k <= kButtons; ++k) {
        for (char v : {'u', 'd', 'o'}) Bitmap(cd / Button(k, v), 160, 20);
        char sub[16];
        std::snprintf(sub, sizeof sub, "sub%02d.ini", k);
        single.emplace_back(Button(k, 'u'), "\\SETUP\\SETUP.EXE");
        main.emplace_back(Button(k, 'u'), sub);
        Menu(cd / sub, {{Button(k, 'u'), "\\SETUP\\SETUP.EXE"}, {Button(1, 'u'), "plinthr.ini"}});
    }
    Menu(cd / "one.ini", single);
    Menu(cd / "plinthr.ini", main);
    return cd;
}

// Milliseconds for one check of `menu`, the mean of a few in a row; exits
// when the check finds a problem, which would mean the CD is not as meant.
double TimeCheck(const fs::path& menu, int expectedMenus) {
    const QString path = QString::fromStdString(menu.string());
    const auto start = Clock::now();
    for (int i = 0; i < kChecksPerSample; ++i) {
        const preview::CheckReport report = preview::CheckMenu(path);
        if (report.exitCode != 0 ||
            !report.summary.contains(QStringLiteral("%1 menu").arg(expectedMenus))) {
            std::fprintf(stderr, "unexpected check: %s\n", qPrintable(report.summary));
            std::exit(1);
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
           kChecksPerSample;
}

// Milliseconds for one run of `preview --check menu`, its output discarded.
double TimeCommand(const char* preview, const fs::path& menu) {
    std::fflush(stdout);  // or the child would print what is still buffered
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execl(preview, preview, "--check", menu.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s --check %s failed\n", preview, menu.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const fs::path cd = MakeCd();

    // One warm-up each, then interleaved, so that a busy machine slows both.
    TimeCheck(cd / "one.ini", 1);
    TimeCheck(cd / "plinthr.ini", kButtons + 1);
    std::vector<double> one, tree;
    for (int r = 0; r < repetitions; ++r) {
        one.push_back(TimeCheck(cd / "one.ini", 1));
        tree.push_back(TimeCheck(cd / "plinthr.ini", kButtons + 1));
    }
    const double m1 = Median(one), m21 = Median(tree);
    std::printf("Check, medians of %d samples of %d checks each:\n", repetitions, kChecksPerSample);
    std::printf("  one menu, 20 buttons, 61 bitmaps   %8.2f ms\n", m1);
    std::printf("  tree of 21 menus, same bitmaps     %8.2f ms\n", m21);
    std::printf("  ratio %.2f (target 1.5: %s)\n", m21 / m1, m21 / m1 <= 1.5 ? "met" : "MISSED");
    if (argc > 2) {
        std::vector<double> one, tree;
        TimeCommand(argv[2], cd / "one.ini");
        for (int r = 0; r < repetitions; ++r) {
            one.push_back(TimeCommand(argv[2], cd / "one.ini"));
            tree.push_back(TimeCommand(argv[2], cd / "plinthr.ini"));
        }
        const double c1 = Median(one), c21 = Median(tree);
        std::printf("The --check command, start included, medians of %d runs:\n", repetitions);
        std::printf("  one menu                           %8.2f ms\n", c1);
        std::printf("  tree of 21 menus                   %8.2f ms\n", c21);
        std::printf("  ratio %.2f (target 1.5: %s)\n", c21 / c1,
                    c21 / c1 <= 1.5 ? "met" : "MISSED");
    }
    fs::remove_all(cd);
    return 0;
}
