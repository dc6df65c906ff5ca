// The CPU one step of a drag costs in the arranger: the button block of a
// menu of three buttons on a 400 x 300 background, held by the mouse and
// moved by a few pixels, then the events that move raised (the repaint of
// the background it uncovers and of the block where it now stands, and the
// status line) until the window's pixels have gone to the display. Run on
// the display QT_QPA_PLATFORM names (xcb under Xvfb), or offscreen.
//
//   BM_ArrangeDragMove   one move and its repaint; the CPU of the whole
//                        process. Budget: under 4 ms a move on Xvfb. The
//                        block's paints per move are counted alongside.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "model/menu_definition.h"
#include "model/program_version.h"
#include "preview/arranger/arranger_element.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/window/preview_window.h"
#include "widgets/app_font.h"
#include "widgets/app_style.h"

namespace {

// Counts the paints of the widget it watches, to show that every move repainted.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A CD folder with the menu the wizard would fit for three 110 x 30 buttons
// in a column on a 400 x 300 background, opened arranging.
struct DragRig {
    QTemporaryDir dir;
    std::unique_ptr<preview::PreviewWindow> window;
    QWidget* block = nullptr;

    DragRig() {
        const auto bitmap = [this](const char* name, QSize size, QColor colour) {
            QImage image(size, QImage::Format_RGB888);
            image.fill(colour);
            image.save(QDir(dir.path()).filePath(QString::fromLatin1(name)), "BMP");
        };
        bitmap("back.bmp", {400, 300}, QColor(20, 40, 90));
        model::MenuSetup menu;
        menu.Caption = "Drag";
        menu.BackgroundFile = "back.bmp";
        menu.DefaultText = "Welcome to the CD";
        menu.Format.FontSize = 14.25f;
        for (const char* name : {"playu.bmp", "infou.bmp", "quitu.bmp"}) {
            bitmap(name, {110, 30}, QColor(220, 160, 40));
            menu.Buttons.push_back({"", name, "", "", 0, "A button"});
        }
        const model::LayoutFit fit =
            model::FitLayout(true, 10, {{110, 30}, {110, 30}, {110, 30}}, {400, 300}, {});
        const std::string bytes =
            model::ComposeMenuDefinition(menu, fit, model::ThisProgram(), ".").bytes;
        QFile file(QDir(dir.path()).filePath(QStringLiteral("plinthr.ini")));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), qint64(bytes.size()));
        file.close();

        window =
            std::make_unique<preview::PreviewWindow>(preview::LoadMenuDocument(file.fileName()));
        window->setArranging(true);
        window->show();
        const QDeadlineTimer deadline(5000);
        while (!window->windowHandle()->isExposed() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!window->windowHandle()->isExposed()) return;
        block = window->findChild<QWidget*>(QStringLiteral("ArrangeBlock"));
    }

    void send(QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, block->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(block, &e);
    }
};

void BM_ArrangeDragMove(benchmark::State& state) {
    DragRig rig;
    if (!rig.block) {
        state.SkipWithError("the arranger did not show its block");
        return;
    }
    const QPoint from = rig.block->mapToGlobal(QPoint(20, 20));
    rig.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QApplication::processEvents();
    PaintCounter counter;
    rig.block->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        // Back and forth along a diagonal, so that the block stays on the background.
        const int at = (step++ % 16) - 8;
        rig.send(QEvent::MouseMove, from + QPoint(at * 3, at * 2), Qt::LeftButton);
        QApplication::processEvents();
    }
    rig.send(QEvent::MouseButtonRelease, from, Qt::NoButton);
    state.counters["block_paints_per_move"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    state.SetLabel("budget: 4 ms of CPU a move on Xvfb");
}
BENCHMARK(BM_ArrangeDragMove)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    widgets::SetApplicationFont();
    widgets::SetApplicationStyle();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
