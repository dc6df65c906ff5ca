// The CPU that one pass of the highlight sweep costs, without the column
// timer's pacing: the Welcome page's strip, 256 columns of 18 rows, on the
// offscreen platform, or on the display that QT_QPA_PLATFORM names (xcb
// under Xvfb). The sweep is driven column by column through step(), as the
// column timer would drive it.
//
//   BM_SweepPass         each column, then the events it raised (its repaints),
//                        as the program runs a pass between two timer ticks
//   BM_SweepColumnsOnly  the columns alone; their repaints run untimed
//   BM_PacedPass         one pass on the wall clock, paced by the column timer
//                        as the program runs it: about a second
//
// Each iteration clears the strip before the pass, which is what a repaint
// does; the running sweep then starts its pass again from the left edge, so
// it never ends and every iteration is one complete pass.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "widgets/app_font.h"
#include "widgets/display_transfer.h"
#include "wizard/highlight_strip.h"

namespace {

constexpr int kColumns = 256;  // 3825 twips of label at 15 twips per pixel
constexpr int kRed = 255;

// HLBack(0) on a shown frame, with a sweep running on it in manual steps.
struct SweepRig {
    wizard::WizardState state;
    QWidget frame;
    wizard::HighlightStrip* strip = nullptr;
    std::unique_ptr<wizard::HighlightSweep> sweep;

    SweepRig() {
        state.Twipp = 15.0f;
        state.HLTarget = 0;
        frame.resize(273, 297);  // a page frame, 4095 x 4455 twips
        strip = new wizard::HighlightStrip(
            &frame, QStringLiteral("HLBack(0)"), 120, 1200, 3855, 255, 3825, 255, state.Twipp,
            QStringLiteral("To begin setting up your menu, click next..."), false);
        sweep = std::make_unique<wizard::HighlightSweep>(
            std::array<wizard::HighlightStrip*, 2>{strip, nullptr}, state);
        sweep->setManualColumns(true);
        frame.show();
        // The strip's first exposure arms Timer1 with 1 ms; its tick starts
        // the sweep and paints the first column. Waited for on the clock: a
        // number of event-loop turns can run out before the timer fires.
        const QDeadlineTimer deadline(5000);
        while (!sweep->sweeping() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    bool ready() const { return sweep->sweeping() && strip->isShownOnScreen(); }

    // After a complete pass the red line stands one pixel beyond the label.
    bool passComplete() const { return strip->pixel(3825.0f + 15.0f, 0.0f) == kRed; }
};

// The local X server's process, from the lock file its display number names;
// 0 offscreen or when the server is elsewhere.
pid_t XServerPid() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.startsWith(':')) return 0;
    const QByteArray number = display.mid(1).split('.').first();
    std::ifstream lock("/tmp/.X" + number.toStdString() + "-lock");
    long pid = 0;
    return lock >> pid ? static_cast<pid_t>(pid) : 0;
}

// The CPU time the process `pid` has used, in nanoseconds, from the
// scheduler's own account, which is finer than the clock ticks of its stat.
double CpuNanoseconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    return stat >> ns ? ns : 0;
}

void BM_SweepPass(benchmark::State& state) {
    SweepRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the sweep did not start");
        return;
    }
    const pid_t server = XServerPid();
    double serverNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.strip->clearSurface();
        QApplication::processEvents();
        // The server's work for the pass alone: what it had of the clearing
        // is done before, what it has of the pass is waited for after.
        QGuiApplication::sync();
        const double before = server ? CpuNanoseconds(server) : 0;
        state.ResumeTiming();
        for (int column = 0; column < kColumns; ++column) {
            rig.sweep->step();
            QApplication::processEvents();
        }
        state.PauseTiming();
        QGuiApplication::sync();
        if (server) serverNs += CpuNanoseconds(server) - before;
        state.ResumeTiming();
    }
    if (!rig.sweep->sweeping() || !rig.passComplete())
        state.SkipWithError("the pass did not cover the strip");
    state.counters["columns"] = kColumns;
    // The X server's CPU a pass, beside the program's own: on a real display
    // the pixels cost the server too.
    if (server)
        state.counters["xserver_cpu_ms"] =
            benchmark::Counter(serverNs / 1e6, benchmark::Counter::kAvgIterations);
}
// The CPU of the whole process: on a real display the platform's event
// thread works for the repaints too.
BENCHMARK(BM_SweepPass)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_SweepColumnsOnly(benchmark::State& state) {
    SweepRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the sweep did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        rig.strip->clearSurface();
        QApplication::processEvents();
        Clock::duration columns{};
        for (int column = 0; column < kColumns; ++column) {
            const auto start = Clock::now();
            rig.sweep->step();
            columns += Clock::now() - start;
            QApplication::processEvents();
        }
        state.SetIterationTime(std::chrono::duration<double>(columns).count());
    }
    if (!rig.sweep->sweeping() || !rig.passComplete())
        state.SkipWithError("the pass did not cover the strip");
    state.counters["columns"] = kColumns;
}
BENCHMARK(BM_SweepColumnsOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

// One pass as the program runs it, paced by the column timer: about a
// second (256 columns of kColumnMilliseconds), whatever the CPU costs.
void BM_PacedPass(benchmark::State& state) {
    SweepRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the sweep did not start");
        return;
    }
    rig.sweep->setManualColumns(false);
    for (auto _ : state) {
        state.PauseTiming();
        rig.strip->clearSurface();
        QApplication::processEvents();
        state.ResumeTiming();
        const QDeadlineTimer deadline(10000);
        while (!rig.passComplete() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!rig.passComplete()) {
            state.SkipWithError("the paced pass did not end");
            return;
        }
    }
    state.counters["columns"] = kColumns;
}
// A pass that ends ends its sweep: one pass a run, each run on a fresh rig.
BENCHMARK(BM_PacedPass)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the strip paints into its own surface.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PreferSocketTransfer();  // as the wizard sends its pixels
    QApplication app(argc, argv);
    widgets::SetApplicationFont();  // the font the strip's label is drawn in

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
