// The CPU one step of a drag costs in the arranger: the button block of a
// menu of three buttons on a 400 x 300 background, held by the mouse and
// moved by a few pixels, then the events that move raised (the repaint of
// the background it uncovers and of the block where it now stands, and the
// status line) until the window's pixels have gone to the display. Run on
// the display QT_QPA_PLATFORM names (xcb under Xvfb), or offscreen.
//
//   BM_ArrangeDragMove   one move and its repaint (free:1 with Shift held,
//                        no snap; free:0 snapping); the CPU of the whole
//                        process. Budget: under 4 ms a move on Xvfb. The
//                        block's paints per move are counted alongside.
//   BM_ReferenceDragMove the same drag in a plain window of the same size: a
//                        background image, a child of three 110 x 30
//                        rectangles that follows the pointer, and a
//                        wrapped status line telling where it stands. None
//                        of the program's code; the arranger's budget is 1.5
//                        times its CPU a move.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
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

    Qt::KeyboardModifiers held;

    void send(QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, block->mapFromGlobal(global), global, Qt::LeftButton, buttons, held);
        QApplication::sendEvent(block, &e);
    }
};

// Argument 1: with Shift held, so that no move is held by the snap and every
// one repaints; 0: snapping, as a drag goes by default.
void BM_ArrangeDragMove(benchmark::State& state) {
    DragRig rig;
    if (state.range(0) == 1) rig.held = Qt::ShiftModifier;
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
BENCHMARK(BM_ArrangeDragMove)
    ->ArgName("free")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The reference: what any widget program does to drag a box over a picture
// and say where it is.
class ReferenceBackground : public QWidget {
  public:
    ReferenceBackground() : image_(400, 300, QImage::Format_RGB32) {
        image_.fill(QColor(20, 40, 90));
        setFixedSize(400, 300);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawImage(e->rect(), image_, e->rect());
    }

  private:
    QImage image_;
};

class ReferenceBlock : public QWidget {
  public:
    QLabel* status = nullptr;
    QPoint grabbed;
    QPoint start;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int i = 0; i < 3; ++i) p.fillRect(QRect(4, 4 + i * 40, 110, 30), QColor(220, 160, 40));
        p.setPen(palette().color(QPalette::Highlight));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
    void mousePressEvent(QMouseEvent* e) override {
        grabbed = e->globalPosition().toPoint();
        start = pos();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        move(start + e->globalPosition().toPoint() - grabbed);
        status->setText(QStringLiteral("plinthr.ini*: Button block: x %1, y %2, 110 x 110, gap "
                                       "10, a column")
                            .arg(x() + 4)
                            .arg(y() + 4));
    }
};

struct ReferenceRig {
    QWidget window;
    ReferenceBlock* block = nullptr;

    ReferenceRig() {
        window.setFixedSize(400, 300 + 64);
        auto* back = new ReferenceBackground;
        back->setParent(&window);
        block = new ReferenceBlock;
        block->setParent(back);
        block->setGeometry(274 - 4, 150 - 4, 118, 118);
        block->status = new QLabel(&window);
        block->status->setWordWrap(true);
        block->status->setGeometry(134, 300, 262, 64);
        window.show();
        const QDeadlineTimer deadline(5000);
        while (!window.windowHandle()->isExposed() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    void send(QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, block->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(block, &e);
    }
};

void BM_ReferenceDragMove(benchmark::State& state) {
    ReferenceRig rig;
    if (!rig.window.windowHandle()->isExposed()) {
        state.SkipWithError("the reference window did not show");
        return;
    }
    const QPoint from = rig.block->mapToGlobal(QPoint(20, 20));
    rig.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const int at = (step++ % 16) - 8;
        rig.send(QEvent::MouseMove, from + QPoint(at * 3, at * 2), Qt::LeftButton);
        QApplication::processEvents();
    }
    rig.send(QEvent::MouseButtonRelease, from, Qt::NoButton);
}
BENCHMARK(BM_ReferenceDragMove)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    // The menus opened here are no author's: the recent list stays the user's own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    widgets::SetApplicationFont();
    widgets::SetApplicationStyle();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
