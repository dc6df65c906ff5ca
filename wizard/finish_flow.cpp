// The Finish flow of page 12: the answers of every page become one menu,
// every bitmap is tested and measured, the names that would land in the
// program's directory are checked, the buttons are fitted on the background,
// the bitmaps are copied into the program's directory and the Menu
// Definition File is written beside them.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "model/bitmap_header.h"
#include "model/image_gathering.h"
#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_files.h"
#include "model/player_names.h"
#include "model/windows_name.h"
#include "platform/drive_table.h"
#include "widgets/host.h"
#include "widgets/line_breaks.h"
#include "wizard/file_lists.h"
#include "wizard/form1.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/settings_page.h"

namespace wizard {

namespace {

constexpr std::int16_t kVersionMajor = 4;
constexpr std::int16_t kVersionMinor = 0;
constexpr std::int16_t kVersionRevision = 1;
constexpr int kLastButton = 20;

const QString kUnableToWrite =
    QStringLiteral("Unable to write, please check filename entered and try again");

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Quoted(const std::string& path) { return QStringLiteral("\"%1\"").arg(Text(path)); }

// Whether the bitmap `name` is in `dir` as the menu player finds it (the
// exact name, else the one that differs only in letter case); `name` then
// becomes the name the directory holds, which is measured, copied and
// written.
bool FindAsPlayer(model::FileSystem& fs, const std::string& dir, std::string& name) {
    const std::optional<std::string> found = model::FindImageAsPlayer(fs, dir, name);
    if (found) name = *found;
    return found.has_value();
}

// The first bytes of a file and its whole size, or why it cannot be read.
struct Head {
    QByteArray bytes;
    std::uint64_t size = 0;
    QString error;  // empty when read
};

Head ReadHead(const platform::DriveTable& drives, const std::string& path, std::size_t count) {
    Head head;
    const auto native = drives.toNative(path);
    if (!native) {
        head.error = QStringLiteral("its drive is unknown");
        return head;
    }
    QFile file(QString::fromStdString(native->string()));
    if (!file.open(QIODevice::ReadOnly)) {
        head.error = file.errorString();
        return head;
    }
    head.bytes = file.read(static_cast<qint64>(count));
    head.size = static_cast<std::uint64_t>(std::max<qint64>(file.size(), head.bytes.size()));
    return head;
}

// A bitmap's size, or the sentence that tells the author why it cannot be used.
struct Measurement {
    model::BitmapSize size;
    QString problem;
};

// Reads the header only: a bitmap of several megabytes costs no more than a
// small one, and the file's bytes are read once more only by its copy. The
// header is held against the file's size, so that a header whose pixels are
// not there is no bitmap. The size in pixels is what the bitmap shows in
// twips divided by Twipp, since one Twipp serves both directions here.
Measurement MeasureBitmap(const platform::DriveTable& drives, const std::string& dir,
                          const std::string& name) {
    Measurement m;
    const std::string path = model::JoinPath(dir, name);
    // The player, on Windows, opens the bitmap by this name.
    if (const std::string why = model::WindowsNameProblem(name); !why.empty()) {
        m.problem = QStringLiteral("The file %1 cannot be used in the menu: %2")
                        .arg(Quoted(path), Text(why));
        return m;
    }
    const Head head = ReadHead(drives, path, model::kBitmapHeadBytes);
    if (!head.error.isEmpty()) {
        m.problem = QStringLiteral("The file %1 cannot be read as a bitmap: %2.")
                        .arg(Quoted(path), head.error);
        return m;
    }
    const auto read = model::ReadBitmapSize(
        std::string_view(head.bytes.constData(), static_cast<std::size_t>(head.bytes.size())),
        head.size);
    if (const auto* problem = std::get_if<model::BitmapProblem>(&read)) {
        m.problem = QStringLiteral("The file %1 %2.")
                        .arg(Quoted(path), Text(model::DescribeBitmapProblem(*problem)));
        return m;
    }
    const auto& size = std::get<model::BitmapSize32>(read);
    m.size = {static_cast<float>(size.width), static_cast<float>(size.height)};
    return m;
}

// The first letter of a menu file's role in upper case, to open a sentence.
QString Role(const model::MenuFile& file) {
    QString role = Text(file.role);
    if (!role.isEmpty()) role[0] = role[0].toUpper();
    return role;
}

QString ClashMessage(const model::NameClash& clash) {
    return QStringLiteral(
               "%1 %2 and %3 %4 are different files, but the menu needs both in the "
               "program's directory under the one name %5.\r"
               "Please choose another bitmap for button %6, or rename one of the files.")
        .arg(Role(clash.earlier), Quoted(clash.earlier.source), Text(clash.later.role),
             Quoted(clash.later.source), Quoted(clash.later.name))
        .arg(clash.later.button);
}

// What becomes of the definition file's name before anything is copied.
struct NameVerdict {
    enum class Kind { Write, Refuse, Ask } kind = Kind::Write;
    QString text;  // why it is refused, or the question
};

// A name that leads out of the directory or that Windows cannot hold, the
// running program's own file and any file of this menu are refused; an
// existing file that is not a Menu Definition File is replaced only when the
// author agrees.
NameVerdict CheckDefinitionName(const std::string& name, const std::vector<model::MenuFile>& files,
                                const std::string& programDir, model::FileSystem& fs,
                                const platform::DriveTable& drives) {
    using Kind = NameVerdict::Kind;
    std::string why = model::RefuseDefinitionName(name);
    if (why.empty()) why = model::WindowsNameProblem(name);
    if (!why.empty()) return {Kind::Refuse, Text(why)};

    const std::string path = model::JoinPath(programDir, name);
    const std::optional<model::FileIdentity> existing = fs.IdentifyFile(path);
    // The running program need not lie on a drive, so it is compared by its
    // native path; std::filesystem::equivalent compares device and inode.
    const auto native = drives.toNative(path);
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdString());
    std::error_code ec;
    if (existing && native && std::filesystem::equivalent(*native, program, ec))
        return {Kind::Refuse, QStringLiteral("%1 is this program's own file; writing the menu "
                                             "there would destroy the program.")
                                  .arg(Quoted(path))};
    if (const model::MenuFile* used = model::FileNamed(files, name))
        return {Kind::Refuse, QStringLiteral("%1 is the name of %2 %3, which the menu needs.")
                                  .arg(Quoted(name), Text(used->role), Quoted(used->source))};
    if (existing) {
        const Head head = ReadHead(drives, path, 256);
        if (!model::IsMenuDefinitionHead(
                std::string_view(head.bytes.constData(),
                                 static_cast<std::size_t>(head.bytes.size())),
                kProgramTitle.toStdString()))
            return {Kind::Ask,
                    QStringLiteral("The program's directory already holds a file %1, and it is "
                                   "not a menu definition file.\rDo you want to replace it with "
                                   "the menu?")
                        .arg(Quoted(path))};
    }
    return {};
}

QString CopyFailure(const model::GatherResult& result) {
    return QStringLiteral(
               "The bitmap %1 could not be copied into the program's directory.\r%2\r"
               "The menu has not been saved.")
        .arg(Quoted(result.failedFile), Text(result.error));
}

}  // namespace

void Form1::Command7_Click() {
    // A nested event loop (a message box of this flow) must not start a second Finish.
    if (finishing_) return;
    finishing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{finishing_};

    const auto say = [this](const QString& text) {
        host_.messageBox(this, text, kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    };

    // The answers, as the pages and the button table hold them.
    model::MenuSetup setup;
    setup.BackgroundDir = File1->path().toStdString();
    setup.BackgroundFile = Text1->text().toStdString();
    setup.Position = 0;
    for (int i = 0; i < 5; ++i)
        if (Option1[i]->isChecked()) setup.Position = static_cast<std::int16_t>(i);
    setup.Caption = Text2->text().toStdString();
    setup.Gap = static_cast<std::int16_t>(settingsPage->gap());
    setup.Orientation = state.AlignVal;
    setup.DefaultText = ToRecordText(Text7->toPlainText());
    setup.Format = formatPage->textFormat();
    const int buttons = std::clamp<int>(state.MaxButt, 0, kLastButton);
    for (int k = 1; k <= buttons; ++k)
        setup.Buttons.push_back(state.ButtonTable[static_cast<std::size_t>(k)]);
    setup.IniName = Text9->text().toStdString();

    model::FileSystem& fs = host_.fileSystem();
    const platform::DriveTable& drives = host_.drives();
    const std::string programDir = host_.programDirectory().toStdString();

    // Every button's bitmap, in order, before the background.
    std::vector<model::BitmapSize> sizes;
    for (int k = 1; k <= buttons; ++k) {
        model::ButtonEntry& button = setup.Buttons[static_cast<std::size_t>(k - 1)];
        if (!FindAsPlayer(fs, button.ImageDir, button.ImageFile)) {
            say(QStringLiteral("Button Image Not Found"));
            restartAtButton(k);
            return;
        }
        const Measurement m = MeasureBitmap(drives, button.ImageDir, button.ImageFile);
        if (!m.problem.isEmpty()) {
            say(m.problem + QStringLiteral("\rPlease choose another bitmap for button %1.").arg(k));
            restartAtButton(k);
            return;
        }
        sizes.push_back(m.size);
    }

    // The background. It is measured before it is copied, so that a file
    // refused as a bitmap is never copied.
    if (!FindAsPlayer(fs, setup.BackgroundDir, setup.BackgroundFile)) {
        say(QStringLiteral("Background Image Not Found."));
        restartAtBackground();
        return;
    }
    const Measurement background = MeasureBitmap(drives, setup.BackgroundDir, setup.BackgroundFile);
    if (!background.problem.isEmpty()) {
        say(background.problem + QStringLiteral("\rPlease choose another background bitmap."));
        restartAtBackground();
        return;
    }

    // Nothing is copied yet. No copy may replace another file of the menu,
    // and the definition file may replace none of them, nor the program.
    const std::vector<model::MenuFile> files = model::ListMenuFiles(setup, fs);
    if (const std::optional<model::NameClash> clash = model::FindNameClash(files)) {
        say(ClashMessage(*clash));
        restartAtButton(clash->later.button);
        return;
    }
    const NameVerdict name = CheckDefinitionName(setup.IniName, files, programDir, fs, drives);
    // The author stays on page 12, free to correct the name as after a failed write.
    if (name.kind == NameVerdict::Kind::Refuse) {
        say(kUnableToWrite + QStringLiteral("\r") + name.text);
        return;
    }
    if (name.kind == NameVerdict::Kind::Ask &&
        host_.messageBox(this, name.text, kProgramTitle, MsgButtons::YesNo, MsgIcon::Question) !=
            MsgAnswer::Yes)
        return;

    // From here on nothing in the program's directory changes until every
    // copy and the file itself are ready: then all take their names
    // together. A failure discards what was prepared before it is told, so
    // that the directory is as it was while the author reads why.
    fs.BeginChanges();
    struct Pending {
        model::FileSystem& fs;
        ~Pending() { fs.DiscardChanges(); }
    } pending{fs};

    // The background step of gathering.
    const model::GatherResult copiedBackground = model::GatherBackground(setup, programDir, fs);
    if (!copiedBackground.ok) {
        fs.DiscardChanges();
        say(CopyFailure(copiedBackground));
        return;
    }

    // The fitting; the slider follows every lowered gap, and its preview with it.
    QScrollBar* gapSlider = settingsPage->HScroll1;
    const model::LayoutFit fit =
        model::FitLayout(settingsPage->verticalSelected(), setup.Gap, sizes, background.size,
                         [gapSlider](std::int16_t gap) { gapSlider->setValue(gap); });

    // The button step of gathering.
    const model::GatherResult copiedButtons = model::GatherButtons(setup, programDir, fs);
    if (!copiedButtons.ok) {
        fs.DiscardChanges();
        say(CopyFailure(copiedButtons));
        return;
    }

    // The Menu Definition File, then the outcome.
    const model::ProgramIdentity program{kProgramTitle.toStdString(), kVersionMajor, kVersionMinor,
                                         kVersionRevision};
    const model::MenuWriteResult written = model::WriteMenuDefinition(
        fs, setup, fit, programDir, program, QLocale().decimalPoint().toStdString());

    // A commit that fails has put everything back.
    model::FsResult saved = model::FsResult::Failure(written.error);
    if (written.ok)
        saved = fs.CommitChanges();
    else
        fs.DiscardChanges();
    if (!saved.ok) {
        QString text = kUnableToWrite;
        if (!saved.error.empty()) text += QStringLiteral("\r") + Text(saved.error);
        say(text);
        return;
    }

    Command2->setText(QStringLiteral("E&xit"));
    if (fit.GapReduced)
        say(
            QStringLiteral("Gap between buttons has been reduced\r"
                           "to attempt to place buttons fully on background."));
    else
        host_.beep();
    say(QStringLiteral("Menu successfully created and saved."));
    if (!written.replacedFields.empty()) {
        QStringList fields;
        for (const std::string& field : written.replacedFields) fields << Text(field);
        say(QStringLiteral("Some characters cannot be written in the menu definition file's "
                           "character set (Windows-1252) and were written as \"?\" in:\r") +
            fields.join(QStringLiteral("\r")));
    }
}

void Form1::restartAtButton(int k) {
    // Page 12 is reached only by leaving a button's pages through a page
    // turn, which saved them into their slot: every button's answers are in
    // the table, and showing button k's answers loses none.
    state.ButtNo = static_cast<std::int16_t>(k);
    state.StageAt = 3;
    RestoreButtonPages(k);
    TurnPage(Direction::Next);
    Text3->setFocus(Qt::OtherFocusReason);
}

void Form1::restartAtBackground() {
    // Walking on from page 1 passes the button pages as button 0, whose slot
    // is never part of a menu, and then brings back button 1.
    state.ButtNo = 0;
    state.StageAt = 0;
    TurnPage(Direction::Next);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::noteNameCheck(Qt::FocusReason reason, bool asked) {
    // The window's own focus widget: while the question's box was open, and
    // until this window is active again, the application's focus lies elsewhere.
    if (!asked || reason != Qt::MouseFocusReason || focusWidget() != Command7) return;
    finishOnPress_ = true;
    // Only the press under way may use it; should it never arrive, a later
    // press is an ordinary one.
    QTimer::singleShot(0, this, [this] { finishOnPress_ = false; });
}

bool Form1::finishFilter(QObject* watched, QEvent* event) {
    if (watched != Command7 || event->type() != QEvent::MouseButtonPress || !finishOnPress_)
        return false;
    finishOnPress_ = false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    // Taken here, the press never puts the button down, so a release that
    // does arrive afterwards cannot click it a second time.
    Command7_Click();
    return true;
}

}  // namespace wizard
