// The CPU that one pass of the highlight sweep costs: the Welcome page's
// strip, 256 columns of 18 rows, on the offscreen platform, or on the display
// that QT_QPA_PLATFORM names (xcb under Xvfb).
//
//   BM_SweepPass/framed  the pass as the program makes it, its column timer's
//                        ticks simulated: each column stepped, then a turn of
//                        the event loop as between two ticks, the screen
//                        drawn once a frame as under the timer. The target.
//   BM_SweepPass/each    the same, each column drawn on the screen at once:
//                        what a pass costs with one drawing a column
//   BM_SweepColumnsOnly  the steps alone, each drawn at once; the event-loop
//                        turns run untimed
//   BM_PacedPass         one sweep on the wall clock, paced by the column
//                        timer as the program runs it: about a second, and
//                        the CPU of the process over it, sleeping and waking
//                        between two ticks included
//   BM_PacingAlone       the column timer's ticks for a pass with no sweep:
//                        what the pacing costs by itself, for BM_PacedPass
//
// The unpaced passes clear the strip before each pass, which is what a
// repaint does; the running sweep then starts its pass again from the left
// edge, so it never ends and every iteration is one complete pass.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/app_font.h"
#include "widgets/display_transfer.h"
#include "wizard/controls/highlight_strip.h"

namespace {

constexpr int kColumns = 256;  // 3825 twips of label at 15 twips per pixel
constexpr int kRed = 255;

// Counts the paint events of the object it watches: each is one drawing of
// the strip that goes to the display.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// HLBack(0) on a shown frame, with a sweep running on it in manual steps.
struct SweepRig {
    static constexpr float kTwipp = 15.0f;
    QWidget frame;
    wizard::HighlightStrip* strip = nullptr;
    std::unique_ptr<wizard::HighlightSweep> sweep;
    PaintCounter counter;

    explicit SweepRig(bool framed = false) {
        frame.resize(273, 297);  // a page frame, 4095 x 4455 twips
        strip = new wizard::HighlightStrip(
            &frame, QStringLiteral("HLBack(0)"), 120, 1200, 3855, 255, 3825, 255, kTwipp,
            QStringLiteral("To begin setting up your menu, click next..."), false);
        strip->installEventFilter(&counter);
        sweep = std::make_unique<wizard::HighlightSweep>(
            std::array<wizard::HighlightStrip*, 2>{strip, nullptr}, kTwipp);
        sweep->setManualColumns(true, framed);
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

// The CPU of this whole process (the X connection's thread included).
double ProcessCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The CPU of a stretch of work, the program's and the X server's, summed
// over the iterations; the server's queue is drained at both ends, so that
// its work for the stretch alone is counted.
class CpuAccount {
  public:
    CpuAccount() : server_(XServerPid()) {}
    void begin() {
        QGuiApplication::sync();
        serverBefore_ = server_ ? CpuNanoseconds(server_) : 0;
        before_ = ProcessCpuNanoseconds();
    }
    void end() {
        programNs_ += ProcessCpuNanoseconds() - before_;
        QGuiApplication::sync();
        if (server_) serverNs_ += CpuNanoseconds(server_) - serverBefore_;
    }
    // Per pass, as counters, which the reporter gathers.
    void report(benchmark::State& state) const {
        const double passes = static_cast<double>(state.iterations());
        state.counters["program_cpu_ms"] = programNs_ / 1e6 / passes;
        if (server_) state.counters["xserver_cpu_ms"] = serverNs_ / 1e6 / passes;
    }

  private:
    pid_t server_;
    double before_ = 0;
    double serverBefore_ = 0;
    double programNs_ = 0;
    double serverNs_ = 0;
};

// range(0): 1 shows the columns in frames, as the column timer does; 0 shows
// each at once.
void BM_SweepPass(benchmark::State& state) {
    const bool framed = state.range(0) == 1;
    SweepRig rig(framed);
    if (!rig.ready()) {
        state.SkipWithError("the sweep did not start");
        return;
    }
    CpuAccount cpu;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.strip->clearSurface();
        QApplication::processEvents();
        const int paintsBefore = rig.counter.paints;
        cpu.begin();
        state.ResumeTiming();
        for (int column = 0; column < kColumns; ++column) {
            rig.sweep->step();
            QApplication::processEvents();
        }
        state.PauseTiming();
        cpu.end();
        paints += rig.counter.paints - paintsBefore;
        state.ResumeTiming();
    }
    if (!rig.sweep->sweeping() || !rig.passComplete())
        state.SkipWithError("the pass did not cover the strip");
    state.counters["columns"] = kColumns;
    state.counters["screen_updates"] =
        benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    cpu.report(state);
}
// The CPU of the whole process: on a real display the platform's event
// thread works for the repaints too.
BENCHMARK(BM_SweepPass)
    ->ArgName("framed")
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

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

// One sweep as the program runs it: the strip exposed again (cleared, Timer1
// armed with 1 ms), then the column timer paces its columns until the pass
// ends, about a second (256 columns of kColumnMilliseconds); well over it
// means the timer cannot keep its pace.
void BM_PacedPass(benchmark::State& state) {
    SweepRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the sweep did not start");
        return;
    }
    while (rig.sweep->sweeping()) rig.sweep->step();  // the exposure's own sweep
    rig.sweep->setManualColumns(false);
    CpuAccount cpu;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.strip->clearSurface();
        QApplication::processEvents();
        const int paintsBefore = rig.counter.paints;
        cpu.begin();
        state.ResumeTiming();
        QEventLoop loop;
        QObject::connect(rig.sweep.get(), &wizard::HighlightSweep::finished, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        rig.sweep->arm(1);  // as the strip's Paint arms it
        loop.exec();
        state.PauseTiming();
        cpu.end();
        paints += rig.counter.paints - paintsBefore;
        state.ResumeTiming();
        if (rig.sweep->sweeping() || !rig.passComplete()) {
            state.SkipWithError("the paced pass did not end");
            return;
        }
    }
    state.counters["columns"] = kColumns;
    state.counters["screen_updates"] =
        benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    cpu.report(state);
}
// Each repetition on a fresh strip, two sweeps in it.
BENCHMARK(BM_PacedPass)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// The ticks of a paced pass with nothing done on them: on a virtual machine
// each wake-up from a sleep costs tens of microseconds of the process's CPU,
// which any paced pass pays whatever it draws.
void BM_PacingAlone(benchmark::State& state) {
    SweepRig rig;  // the same process state as the paced pass: a window shown
    CpuAccount cpu;
    for (auto _ : state) {
        state.PauseTiming();
        cpu.begin();
        state.ResumeTiming();
        QEventLoop loop;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(wizard::HighlightSweep::kColumnMilliseconds);
        int count = 0;
        QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
            if (++count == kColumns + 1) loop.quit();  // as many as a sweep's
        });
        ticks.start();
        loop.exec();
        state.PauseTiming();
        cpu.end();
        state.ResumeTiming();
    }
    cpu.report(state);
}
BENCHMARK(BM_PacingAlone)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The console's report, and the CPU counters of every repetition gathered
// (or their median, where only the aggregates are reported), so that the
// medians are printed against the target at the end: the pass framed as the
// program draws it at most 1.5 ms of the program's CPU on an X display (1 ms
// offscreen), the X server's printed beside it.
class FiguresReporter : public benchmark::ConsoleReporter {
  public:
    // In colour on a terminal only, as the library's own reporter.
    FiguresReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) gather(run);
        ConsoleReporter::ReportRuns(runs);
    }

    void printFigures() const {
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        std::printf("CPU a pass, medians of the repetitions, on %s:\n",
                    qPrintable(QGuiApplication::platformName()));
        for (const auto& [name, figures] : figures_) {
            const double program = figures.median(figures.program, figures.medianProgram);
            std::printf("  %-40s program %6.2f ms", name.c_str(), program);
            if (!figures.server.empty() || figures.medianServer >= 0)
                std::printf(", X server %6.2f ms",
                            figures.median(figures.server, figures.medianServer));
            if (name.rfind("BM_SweepPass/framed:1", 0) == 0) {
                const double target = onX ? 1.5 : 1.0;
                std::printf("  (target %.1f: %s)", target, program <= target ? "met" : "MISSED");
            }
            std::printf("\n");
        }
    }

  private:
    struct Figures {
        std::vector<double> program;
        std::vector<double> server;
        double medianProgram = -1;  // as reported, when only the aggregates are
        double medianServer = -1;
        double median(const std::vector<double>& values, double reported) const {
            return reported >= 0 ? reported : Median(values);
        }
    };

    void gather(const Run& run) {
        if (run.error_occurred) return;
        const auto program = run.counters.find("program_cpu_ms");
        if (program == run.counters.end()) return;
        const auto server = run.counters.find("xserver_cpu_ms");
        const bool hasServer = server != run.counters.end();
        Figures& figures = figures_[run.run_name.str()];
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name != "median") return;
            figures.medianProgram = program->second;
            if (hasServer) figures.medianServer = server->second;
            return;
        }
        figures.program.push_back(program->second);
        if (hasServer) figures.server.push_back(server->second);
    }

    std::map<std::string, Figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the strip paints into its own surface.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PreferSocketTransfer();  // as the wizard sends its pixels
    QApplication app(argc, argv);
    widgets::SetApplicationFont();  // the font the strip's label is drawn in

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printFigures();
    benchmark::Shutdown();
    return 0;
}
