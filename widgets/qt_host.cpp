#include "widgets/qt_host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"

namespace widgets {

namespace {

platform::DriveTable HostDrives(const QString& cdFolder) {
    const std::string working = QDir::currentPath().toStdString();
    if (cdFolder.isEmpty())
        return platform::DriveTable::ForHost(QCoreApplication::applicationDirPath().toStdString(),
                                             working);
    platform::DriveTable drives = platform::DriveTable::ForHost(cdFolder.toStdString(), working);
    if (drives.currentDrive() == 'D') return drives;
    return platform::DriveTable::ForHost(cdFolder.toStdString(), cdFolder.toStdString());
}

}  // namespace

QtHost::QtHost(const QString& cdFolder)
    : drives_(std::make_unique<platform::DriveTable>(HostDrives(cdFolder))),
      files_(std::make_unique<platform::HostFileSystem>(*drives_)) {}

QtHost::~QtHost() = default;

QString QtHost::programDirectory() const { return QStringLiteral("D:\\"); }

const platform::DriveTable& QtHost::drives() const { return *drives_; }

model::FileSystem& QtHost::fileSystem() { return *files_; }

float QtHost::twipsPerPixel() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<float>(1440.0 / (dpi > 0 ? dpi : 96.0));
}

QSize QtHost::screenSizeTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->size() : QSize(1024, 768);
    const float twipp = twipsPerPixel();
    return QSize(qRound(pixels.width() * twipp), qRound(pixels.height() * twipp));
}

MsgAnswer QtHost::messageBox(QWidget* parent, const QString& text, const QString& title,
                             MsgButtons buttons, MsgIcon icon) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar('\r'), QChar('\n'));

    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

QString QtHost::inputBox(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultAnswer) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultAnswer, &ok);
    return ok ? answer : QString();
}

void QtHost::beep() { QApplication::beep(); }

bool QtHost::openHelp(const QString& nativePath) {
    if (!QFileInfo(nativePath).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativePath));
}

}  // namespace widgets
