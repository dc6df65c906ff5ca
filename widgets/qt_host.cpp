#include "widgets/qt_host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "platform/cd_folder.h"
#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "widgets/line_breaks.h"

namespace widgets {

namespace {

platform::DriveTable HostDrives(const QString& cdFolder) {
    // As the system names them, which text may not spell.
    std::error_code error;
    const std::string working = std::filesystem::current_path(error).string();
    if (cdFolder.isEmpty())
        return platform::DriveTable::ForHost(
            platform::DefaultCdFolder(
                std::filesystem::read_symlink("/proc/self/exe", error).parent_path(), working),
            working);
    platform::DriveTable drives = platform::DriveTable::ForHost(cdFolder.toStdString(), working);
    if (drives.currentDrive() == 'D') return drives;
    return platform::DriveTable::ForHost(cdFolder.toStdString(), cdFolder.toStdString());
}

// A box at least as wide as its title needs beside the frame's own buttons,
// so that the window manager does not cut the title off.
int TitleWidth(const QString& title) {
    // Title bars use a bold font, often larger than the window's, and carry
    // up to three buttons of about two lines' height each.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) * 13 / 10 + 6 * metrics.height();
}

// Width for a prompt: its longest line, up to about sixty characters, beyond
// which the prompt wraps.
int PromptWidth(const QFontMetrics& metrics, const QString& lines) {
    int widest = 0;
    for (const QString& line : lines.split(QChar('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return std::min(widest + 2, 60 * metrics.averageCharWidth());
}

}  // namespace

QtHost::QtHost(const QString& cdFolder)
    : drives_(std::make_unique<platform::DriveTable>(HostDrives(cdFolder))),
      files_(std::make_unique<platform::HostFileSystem>(*drives_)) {
    // A Finish that was killed in the middle of putting its files in place
    // is completed now, before the author sees the folder, and what a killed
    // one left is swept. A journal that cannot be trusted is kept for the
    // wizard to tell; anything else that fails is told by the next Finish,
    // which refuses to write there.
    const platform::HostFileSystem::Interrupted found =
        files_->FinishInterruptedChanges(programDirectory().toStdString());
    if (found.canSetAside) unusableJournal_ = QString::fromStdString(found.result.error);
}

model::FsResult QtHost::setJournalAside(std::string& keptAs) {
    model::FsResult result = files_->SetJournalAside(programDirectory().toStdString(), keptAs);
    if (result.ok) unusableJournal_.clear();
    return result;
}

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
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(ToShownLines(text));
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
        box.setEscapeButton(QMessageBox::Ok);
    }
    // The message box sizes itself to its text; a row of its own keeps it at
    // least as wide as the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(TitleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? MsgAnswer::Yes : MsgAnswer::No;
}

int QtHost::choose(QWidget* parent, const QString& text, const QString& title,
                   const QStringList& answers) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("ChoiceBox"));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(ToShownLines(text));
    box.setIcon(QMessageBox::Question);
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < answers.size(); ++i)
        buttons << box.addButton(answers[i], i == 0                    ? QMessageBox::AcceptRole
                                             : i + 1 == answers.size() ? QMessageBox::RejectRole
                                                                       : QMessageBox::ActionRole);
    if (buttons.isEmpty()) return -1;
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto at = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return at < 0 ? static_cast<int>(buttons.size()) - 1 : at;
}

QString QtHost::inputBox(QWidget* parent, const QString& prompt, const QString& title,
                         const QString& defaultAnswer) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const QString lines = ToShownLines(prompt);
    label->setText(lines);
    label->setFixedWidth(
        std::max(PromptWidth(label->fontMetrics(), lines), TitleWidth(title) - 24));
    auto* answer = new QLineEdit(defaultAnswer, &box);
    answer->setObjectName(QStringLiteral("Answer"));
    label->setBuddy(answer);  // a screen reader names the box by the prompt
    answer->selectAll();
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    layout->addWidget(answer);
    layout->addWidget(buttonBox);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    answer->setFocus();
    // Cancel, Escape and the frame's close answer the empty text.
    return box.exec() == QDialog::Accepted ? answer->text() : QString();
}

void QtHost::beep() { QApplication::beep(); }

bool QtHost::openHelp(const QString& nativePath) {
    if (!QFileInfo(nativePath).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(nativePath));
}

}  // namespace widgets
