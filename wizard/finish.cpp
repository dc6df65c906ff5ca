#include "wizard/finish.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "model/bitmap_header.h"
#include "model/image_gathering.h"
#include "model/kept_placement.h"
#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_files.h"
#include "model/menu_limits.h"
#include "model/player_names.h"
#include "model/program_version.h"
#include "model/windows_name.h"
#include "platform/drive_table.h"
#include "widgets/host.h"
#include "widgets/recent_menus.h"
#include "wizard/placement_question.h"

namespace wizard {

using widgets::MsgAnswer;
using widgets::MsgButtons;
using widgets::MsgIcon;

namespace {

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
Measurement MeasureBitmap(model::FileSystem& fs, const std::string& dir, const std::string& name) {
    Measurement m;
    const std::string path = model::JoinPath(dir, name);
    // The player, on Windows, opens the bitmap by this name.
    if (const std::string why = model::MenuNameProblem(name); !why.empty()) {
        m.problem = QStringLiteral("The file %1 cannot be used in the menu: %2")
                        .arg(Quoted(path), Text(why));
        return m;
    }
    const model::FileHead head = fs.ReadHead(path, model::kBitmapHeadBytes);
    if (!head.ok()) {
        m.problem = QStringLiteral("The file %1 cannot be read as a bitmap: %2.")
                        .arg(Quoted(path), Text(head.error));
        return m;
    }
    const auto read = model::ReadBitmapSize(head.bytes, head.size);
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

// The names in the program's directory that the definition file's name
// meets regardless of letter case, none of them exactly.
QString CaseClashMessage(const std::vector<std::string>& names) {
    QString listed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) listed += i + 1 == names.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        listed += Quoted(names[i]);
    }
    return QStringLiteral(
               "The program's directory holds %1, which differ only in letter case; on "
               "Windows they are one name, and which of them the menu would replace cannot be "
               "told.\rPlease remove or rename all but one of them, or enter another file name.")
        .arg(listed);
}

// What becomes of the definition file's name before anything is copied.
struct NameVerdict {
    enum class Kind { Write, Refuse, Ask } kind = Kind::Write;
    QString text;  // why it is refused, or the question
};

// The places the definition file's name is checked against.
struct NamePlaces {
    const std::vector<model::MenuFile>& files;
    const std::string& programDir;
    const QString& programFile;
    const std::string& unreadableMenu;  // native, or empty
};

// A name that leads out of the directory or that Windows cannot hold, the
// running program's own file and any file of this menu are refused; an
// existing file that is not a Menu Definition File, or that the edit could
// not read as one, is replaced only when the author agrees.
NameVerdict CheckDefinitionName(const std::string& name, const NamePlaces& places,
                                model::FileSystem& fs, const platform::DriveTable& drives) {
    using Kind = NameVerdict::Kind;
    std::string why = model::RefuseDefinitionName(name);
    if (why.empty()) why = model::MenuNameProblem(name);
    if (!why.empty()) return {Kind::Refuse, Text(why)};

    const std::string path = model::JoinPath(places.programDir, name);
    const std::optional<model::FileIdentity> existing = fs.IdentifyFile(path);
    // The running program need not lie on a drive, so it is compared by its
    // native path; std::filesystem::equivalent compares device and inode.
    const auto native = drives.toNative(path);
    const std::filesystem::path program(places.programFile.toStdString());
    std::error_code ec;
    if (existing && native && std::filesystem::equivalent(*native, program, ec))
        return {Kind::Refuse, QStringLiteral("%1 is this program's own file; writing the menu "
                                             "there would destroy the program.")
                                  .arg(Quoted(path))};
    if (const model::MenuFile* used = model::FileNamed(places.files, name))
        return {Kind::Refuse, QStringLiteral("%1 is the name of %2 %3, which the menu needs.")
                                  .arg(Quoted(name), Text(used->role), Quoted(used->source))};
    if (existing && native && !places.unreadableMenu.empty() &&
        std::filesystem::equivalent(*native, places.unreadableMenu, ec))
        return {Kind::Ask,
                QStringLiteral("The wizard could not read %1 as a menu when it started.\rDo you "
                               "want to replace it with the menu?")
                    .arg(Quoted(path))};
    if (existing) {
        const model::FileHead head = fs.ReadHead(path, 256);
        // A file that cannot be read is not known to be no menu.
        if (!head.ok())
            return {Kind::Refuse,
                    QStringLiteral("%1 cannot be read: %2.").arg(Quoted(path), Text(head.error))};
        if (!model::IsMenuDefinitionHead(head.bytes, std::string(model::kProgramTitle)))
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

std::optional<model::BitmapSize> MeasuredBitmapSize(model::FileSystem& fs, const std::string& dir,
                                                    const std::string& name) {
    const Measurement m = MeasureBitmap(fs, dir, name);
    if (!m.problem.isEmpty()) return std::nullopt;
    return m.size;
}

// The sizes of the bitmaps, the buttons' in order, and the background's,
// and the placement kept from an edited file.
struct Finish::Checked {
    std::vector<model::BitmapSize> buttons;
    model::BitmapSize background;
    std::optional<model::LayoutFit> kept;
    // The file's placement kept for each element that still fits, the rest fitted anew.
    bool keepWhereItFits = false;
};

Finish::Finish(widgets::Host& host, QWidget* window, QString programFile)
    : host_(host), window_(window), programFile_(std::move(programFile)) {}

void Finish::say(const QString& text) {
    host_.messageBox(window_, text, widgets::kProgramTitle, MsgButtons::Ok, MsgIcon::None);
}

Finish::Outcome Finish::run(const WizardAnswers& given) {
    model::FileSystem& fs = host_.fileSystem();
    const std::string programDir = host_.programDirectory().toStdString();
    // One Finish at a time in the program's directory, from its first look
    // to its last rename: another one waits a moment, then is told and
    // changes nothing. Taking the folder also completes a Finish that was
    // killed there. A failure discards whatever was prepared, so that the
    // directory is as it was while the author reads why.
    fs.BeginChanges();
    struct Pending {
        model::FileSystem& fs;
        ~Pending() { fs.DiscardChanges(); }
    } pending{fs};
    if (const model::FsResult held = fs.HoldFolder(programDir); !held.ok) {
        say(kUnableToWrite + QStringLiteral("\r") + Text(held.error));
        return {Outcome::Kind::StayOnPage, 0};
    }
    // On Windows a name differing only in letter case is the same file: the
    // menu replaces it under the name it has. Of several such, which one it
    // would replace cannot be told.
    // The bitmaps' names as the folder holds them, once they are found.
    WizardAnswers found = given;
    const model::PlayerNameLookup existing =
        model::FindFileAsPlayer(fs, programDir, found.menu.IniName);
    if (!existing.clashing.empty()) {
        say(kUnableToWrite + QStringLiteral("\r") + CaseClashMessage(existing.clashing));
        return {Outcome::Kind::StayOnPage, 0};
    }
    if (existing.found) found.menu.IniName = *existing.found;
    Checked checked;
    Outcome outcome;
    if (!measure(found.menu, checked, outcome) || !checkNames(found, outcome)) return outcome;
    if (!choosePlacement(found, checked)) return {Outcome::Kind::StayOnPage, 0};
    return copyAndWrite(found, checked);
}

bool Finish::choosePlacement(const WizardAnswers& answers, Checked& checked) {
    if (!answers.edited) return true;
    const QStringList changes =
        PlacementChanges(answers.menu, *answers.edited, checked.buttons, checked.background);
    if (changes.isEmpty()) {
        checked.kept = answers.edited->placement.fit;
        return true;
    }
    const int answer = host_.choose(window_, PlacementQuestion(answers.menu, changes),
                                    widgets::kProgramTitle, PlacementAnswers());
    switch (static_cast<PlacementAnswer>(answer)) {
        case PlacementAnswer::KeepWhereItFits:
            checked.keepWhereItFits = true;
            return true;
        case PlacementAnswer::FitAnew:
            return true;
        default:
            return false;
    }
}

model::LayoutFit Finish::fit(const WizardAnswers& answers, const Checked& checked) {
    const model::MenuSetup& menu = answers.menu;
    if (checked.kept) return *checked.kept;
    const auto told = [this](std::int16_t gap) {
        if (gapLowered) gapLowered(gap);
    };
    if (!checked.keepWhereItFits)
        return model::FitLayout(menu.Orientation == 0, menu.Gap, checked.buttons,
                                checked.background, told);
    const model::LayoutFit fitted =
        model::FitLayout(menu.Orientation == 0, menu.Gap, checked.buttons, checked.background, {});
    const model::KeptPlacement kept =
        model::KeepWhereItFits(answers.edited->placement.fit, fitted, menu.Orientation == 0,
                               menu.Gap, checked.buttons, checked.background);
    // A kept block keeps the author's gap; a fitted one tells each gap it was lowered to.
    if (!kept.block)
        for (std::int16_t gap = menu.Gap; gap > fitted.Gap;) told(--gap);
    return kept.fit;
}

bool Finish::measure(model::MenuSetup& menu, Checked& checked, Outcome& outcome) {
    using Kind = Outcome::Kind;
    model::FileSystem& fs = host_.fileSystem();
    // Every button's bitmap, in order, before the background.
    for (std::size_t i = 0; i < menu.Buttons.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        model::ButtonEntry& button = menu.Buttons[i];
        outcome = {Kind::RestartAtButton, k};
        if (!FindAsPlayer(fs, button.ImageDir, button.ImageFile)) {
            say(QStringLiteral("Button Image Not Found"));
            return false;
        }
        const Measurement m = MeasureBitmap(fs, button.ImageDir, button.ImageFile);
        if (!m.problem.isEmpty()) {
            say(m.problem + QStringLiteral("\rPlease choose another bitmap for button %1.").arg(k));
            return false;
        }
        checked.buttons.push_back(m.size);
    }

    // The background. It is measured before it is copied, so that a file
    // refused as a bitmap is never copied.
    outcome = {Kind::RestartAtBackground, 0};
    if (!FindAsPlayer(fs, menu.BackgroundDir, menu.BackgroundFile)) {
        say(QStringLiteral("Background Image Not Found."));
        return false;
    }
    const Measurement background = MeasureBitmap(fs, menu.BackgroundDir, menu.BackgroundFile);
    if (!background.problem.isEmpty()) {
        say(background.problem + QStringLiteral("\rPlease choose another background bitmap."));
        return false;
    }
    checked.background = background.size;
    outcome = {};
    return true;
}

bool Finish::checkNames(const WizardAnswers& answers, Outcome& outcome) {
    const model::MenuSetup& menu = answers.menu;
    model::FileSystem& fs = host_.fileSystem();
    const std::string programDir = host_.programDirectory().toStdString();
    // Nothing is copied yet. No copy may replace another file of the menu,
    // and the definition file may replace none of them, nor the program.
    const std::vector<model::MenuFile> files = model::ListMenuFiles(menu, fs);
    if (const std::optional<model::NameClash> clash = model::FindNameClash(files)) {
        say(ClashMessage(*clash));
        outcome = {Outcome::Kind::RestartAtButton, clash->later.button};
        return false;
    }
    const NameVerdict name =
        CheckDefinitionName(menu.IniName, {files, programDir, programFile_, answers.unreadableMenu},
                            fs, host_.drives());
    // The author stays on page 12, free to correct the name as after a failed write.
    outcome = {Outcome::Kind::StayOnPage, 0};
    if (name.kind == NameVerdict::Kind::Refuse) {
        say(kUnableToWrite + QStringLiteral("\r") + name.text);
        return false;
    }
    return name.kind != NameVerdict::Kind::Ask ||
           host_.messageBox(window_, name.text, widgets::kProgramTitle, MsgButtons::YesNo,
                            MsgIcon::Question) == MsgAnswer::Yes;
}

Finish::Outcome Finish::copyAndWrite(const WizardAnswers& answers, const Checked& checked) {
    const model::MenuSetup& menu = answers.menu;
    model::FileSystem& fs = host_.fileSystem();
    const std::string programDir = host_.programDirectory().toStdString();
    const Outcome stay{Outcome::Kind::StayOnPage, 0};

    // From here on nothing in the program's directory changes until every
    // copy and the file itself are ready: then all take their names
    // together (the changes were begun by run). A failure discards what was
    // prepared before it is told.

    // The background step of gathering.
    const model::GatherResult copiedBackground = model::GatherBackground(menu, programDir, fs);
    if (!copiedBackground.ok) {
        fs.DiscardChanges();
        say(CopyFailure(copiedBackground));
        return stay;
    }

    // The fitting; whoever shows the gap follows every lowered one.
    const model::LayoutFit fit = this->fit(answers, checked);

    // The button step of gathering.
    const model::GatherResult copiedButtons = model::GatherButtons(menu, programDir, fs);
    if (!copiedButtons.ok) {
        fs.DiscardChanges();
        say(CopyFailure(copiedButtons));
        return stay;
    }

    // The Menu Definition File, then the outcome.
    const model::ProgramIdentity program = model::ThisProgram();
    // An edited file's numbers that did not change keep the text they were read with.
    const model::MenuWriteResult written = model::WriteMenuDefinition(
        fs, menu, fit, programDir, program, QLocale().decimalPoint().toStdString(),
        answers.edited ? std::string_view(answers.edited->bytes) : std::string_view());

    // A commit that fails has put everything back.
    model::FsResult result = model::FsResult::Failure(written.error);
    if (written.ok)
        result = fs.CommitChanges();
    else
        fs.DiscardChanges();
    if (!result.ok) {
        QString text = kUnableToWrite;
        if (!result.error.empty()) text += QStringLiteral("\r") + Text(result.error);
        say(text);
        return stay;
    }
    if (saved) saved();
    // The preview lists it first among its recent menus.
    if (const auto native = host_.drives().toNative(model::JoinPath(programDir, menu.IniName)))
        widgets::RecentMenus().remember(QFile::decodeName(native->c_str()));
    tellSaved(fit.GapReduced, written.replacedFields);
    // What the disk refused once the menu was in place, after the success.
    if (!result.note.empty()) say(Text(result.note));
    return {Outcome::Kind::Saved, 0};
}

void Finish::tellSaved(bool gapReduced, const std::vector<std::string>& replacedFields) {
    if (gapReduced)
        say(
            QStringLiteral("Gap between buttons has been reduced\r"
                           "to attempt to place buttons fully on background."));
    else
        host_.beep();
    say(QStringLiteral("Menu successfully created and saved."));
    if (!replacedFields.empty()) {
        QStringList fields;
        for (const std::string& field : replacedFields) fields << Text(field);
        say(QStringLiteral("Some characters cannot be written in the menu definition file's "
                           "character set (Windows-1252) and were written as \"?\" in:\r") +
            fields.join(QStringLiteral("\r")));
    }
}

}  // namespace wizard
