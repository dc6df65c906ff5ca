// The window's responsiveness while the disc's dialogs work: a 600 MB CD
// folder made into an image, burnt to a file standing in for a drive (and
// read back), and copied to a folder standing in for a stick, each through
// its dialog, while a 5 ms timer on the window's thread records the longest
// gap between its ticks. The image's longest stall must stay under 50 ms.
//
//   road_stall_bench CD-FOLDER [MB]    (a demo CD: make-demo-cd --example-menu)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <random>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/road/burn_dialog.h"
#include "preview/road/image_dialog.h"
#include "preview/road/stick_dialog.h"

namespace {

constexpr int kTick = 5;
constexpr double kBudget = 50.0;
constexpr qint64 kMegabyte = 1'000'000;

// The longest gap between the ticks of a 5 ms timer while it lives.
class StallMeter {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = clock_.nsecsElapsed() / 1e6;
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++ticks_;
        });
        clock_.start();
        timer_.start(kTick);
    }
    double longest() const { return longest_; }
    int ticks() const { return ticks_; }
    double seconds() const { return clock_.nsecsElapsed() / 1e9; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
    int ticks_ = 0;
};

// Waits for the dialog's survey or look, without a meter.
void Settle(preview::RoadDialog& dialog) {
    while (dialog.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Starts the dialog's work and measures until it ends; the longest stall.
double Measure(preview::RoadDialog& dialog, const char* what) {
    QEventLoop loop;
    QObject::connect(&dialog, &preview::RoadDialog::workEnded, &loop, &QEventLoop::quit);
    StallMeter meter;
    dialog.findChild<QPushButton*>(QStringLiteral("start"))->click();
    loop.exec();
    const QString status = dialog.findChild<QLabel*>(QStringLiteral("status"))->text();
    std::printf("%-6s %6.2f s, longest GUI-thread stall %5.1f ms over %d ticks: %s\n", what,
                meter.seconds(), meter.longest(), meter.ticks(), qPrintable(status));
    std::fflush(stdout);
    return meter.longest();
}

bool WriteData(const QString& path, qint64 bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    std::mt19937_64 random(1);
    QByteArray piece(static_cast<int>(kMegabyte), '\0');
    for (qint64 done = 0; done < bytes; done += piece.size()) {
        for (int i = 0; i + 8 <= piece.size(); i += 8) {
            const std::uint64_t v = random();
            std::memcpy(piece.data() + i, &v, 8);
        }
        if (f.write(piece) != piece.size()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: road_stall_bench CD-FOLDER [MB]\n");
        return 2;
    }
    const qint64 megabytes = args.size() > 2 ? args[2].toLongLong() : 600;
    QTemporaryDir work;
    const QString cd = work.filePath(QStringLiteral("cd"));
    const std::string copy = "cp -r '" + args[1].toStdString() + "' '" + cd.toStdString() + "'";
    if (std::system(copy.c_str()) != 0 ||
        !WriteData(cd + QStringLiteral("/DATA/video.bin"), megabytes * kMegabyte)) {
        std::fprintf(stderr, "road_stall_bench: the CD folder cannot be made in %s\n",
                     qPrintable(work.path()));
        return 2;
    }
    const preview::MenuDocument doc =
        preview::LoadMenuDocument(cd + QStringLiteral("/plinthr.ini"));
    if (!doc.ok()) {
        std::fprintf(stderr, "road_stall_bench: %s\n", qPrintable(doc.error));
        return 2;
    }
    std::printf("A CD folder of %lld MB; a %d ms timer on the window's thread.\n", megabytes,
                kTick);

    preview::ImageDialog image(doc);
    image.findChild<QComboBox*>(QStringLiteral("discKind"))->setCurrentIndex(2);  // a DVD
    image.findChild<QLineEdit*>(QStringLiteral("output"))
        ->setText(work.filePath(QStringLiteral("out.iso")));
    image.show();
    Settle(image);
    const double imageStall = Measure(image, "image");

    preview::BurnDialog burn(doc);
    burn.findChild<QComboBox*>(QStringLiteral("discKind"))->setCurrentIndex(2);
    burn.show();
    Settle(burn);
    auto* drive = burn.findChild<QComboBox*>(QStringLiteral("drive"));
    drive->setEditText(QStringLiteral("stdio:") + work.filePath(QStringLiteral("disc.iso")));
    emit drive->lineEdit()->editingFinished();
    Settle(burn);
    Measure(burn, "burn");

    preview::StickDialog stick(doc);
    stick.show();
    Settle(stick);
    QDir().mkpath(work.filePath(QStringLiteral("stick")));
    stick.findChild<QComboBox*>(QStringLiteral("stick"))
        ->setEditText(work.filePath(QStringLiteral("stick")));
    Measure(stick, "copy");

    const bool within = imageStall < kBudget;
    std::printf("The image's longest stall %.1f ms: %s the %.0f ms budget.\n", imageStall,
                within ? "within" : "OVER", kBudget);
    return within ? 0 : 1;
}
