#include "wizard/menu_answers.h"

#include <QFileInfo>
#include <optional>
#include <string>

#include "model/file_system.h"
#include "model/menu_definition_lenient.h"
#include "model/menu_limits.h"
#include "model/player_names.h"
#include "platform/drive_table.h"
#include "platform/regular_file.h"
#include "widgets/host.h"
#include "widgets/program_arguments.h"
#include "wizard/finish.h"
#include "wizard/form1.h"

namespace wizard {

using namespace widgets;

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Why the file could not be read, in the edit's own words for a directory.
QString ReadProblem(const model::FileHead& head) {
    if (head.error == "file to open is a directory") return QStringLiteral("it is a directory");
    return Text(head.error);
}

// What Finish keeps of the file: its bytes, its placement, and what the
// placement was made for, the sizes of its bitmaps in the program's
// directory as they are now.
EditedMenu ReadEdited(widgets::Host& host, std::string bytes,
                      const model::ParsedMenuDefinition& parsed) {
    EditedMenu edited;
    edited.bytes = std::move(bytes);
    edited.placement = {parsed.fit, parsed.menu.Orientation};
    model::FileSystem& fs = host.fileSystem();
    const std::string cd = host.programDirectory().toStdString();
    // Each bitmap as the player, and Finish, find it.
    const auto measured = [&](const std::string& name) {
        return MeasuredBitmapSize(fs, cd, model::FindImageAsPlayer(fs, cd, name).value_or(name));
    };
    edited.background = measured(parsed.menu.BackgroundFile);
    std::vector<model::BitmapSize> sizes;
    for (const model::ButtonEntry& button : parsed.menu.Buttons) {
        const std::optional<model::BitmapSize> size = measured(button.ImageFile);
        if (!size) return edited;  // not known: any Finish asks before it fits anew
        sizes.push_back(*size);
    }
    edited.buttons = std::move(sizes);
    return edited;
}

}  // namespace

void FillMenuAnswers(Form1& form, const model::ParsedMenuDefinition& parsed,
                     const QString& iniName) {
    model::MenuSetup menu = parsed.menu;
    // The bitmaps are taken from the program's directory, where Finish
    // copied them.
    const std::string cd = form.host().programDirectory().toStdString();
    for (model::ButtonEntry& button : menu.Buttons) button.ImageDir = cd;
    menu.IniName = iniName.toStdString();
    form.setAnswers(menu);
}

EditOutcome EditMenuDefinition(Form1& form, const QString& nativeFile) {
    // The system's bytes are what is read; the text only names the file.
    std::string native = widgets::NativePath(nativeFile);
    if (!nativeFile.contains(QLatin1Char('/'))) {
        const QString name =
            nativeFile.isEmpty()
                ? QString::fromUtf8(model::kDefaultDefinitionName.data(),
                                    static_cast<qsizetype>(model::kDefaultDefinitionName.size()))
                : nativeFile;
        const auto found = form.host().drives().toNative(
            (form.host().programDirectory() + QLatin1Char('\\') + name).toStdString());
        native = found ? found->string() : std::string();
    }
    const QString path = QString::fromStdString(native);
    const auto refuse = [&](const QString& why) {
        const MsgAnswer answer = form.host().messageBox(
            &form,
            QStringLiteral("The menu definition file \"%1\" cannot be edited:\r%2\r"
                           "Do you want to start with new answers? No ends the wizard.")
                .arg(path, why),
            kProgramTitle, MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgAnswer::Yes) return EditOutcome::End;
        // The name stays the file's, so that Finish does not write over
        // another menu of the default name; it asks before it replaces this one.
        if (!path.isEmpty()) form.keepUnreadableMenu(path);
        return EditOutcome::FreshAnswers;
    };
    if (path.isEmpty()) return refuse(QStringLiteral("the program's directory is not known."));

    // Through the host's file system, as Finish reads: never a FIFO or a
    // device (the open would wait for ever), and never more than a
    // definition file can be, which is known before anything is read.
    const std::optional<std::string> drivePath = form.host().drives().toDrivePath(native);
    if (!drivePath) return refuse(QStringLiteral("its place cannot be named with a drive letter."));
    model::FileSystem& fs = form.host().fileSystem();
    const auto tooLarge = [](const model::FileHead& head) {
        return head.size > platform::kLargestDefinitionFile ||
               head.bytes.size() > platform::kLargestDefinitionFile;
    };
    model::FileHead read = fs.ReadHead(*drivePath, 0);
    if (read.ok() && !tooLarge(read))
        read = fs.ReadHead(*drivePath, platform::kLargestDefinitionFile + 1);
    if (!read.ok()) return refuse(QStringLiteral("it cannot be read: %1.").arg(ReadProblem(read)));
    if (tooLarge(read))
        return refuse(QStringLiteral("it cannot be read: %1.")
                          .arg(Text(platform::TooLargeProblem(platform::kLargestDefinitionFile))));

    // A file edited by hand (line ends, a byte-order mark, UTF-8 ...) is read
    // as it was meant; Finish then writes it in the form the player needs.
    const model::MenuParseResult parsed = model::ParseHandEditedMenuDefinition(read.bytes).parsed;
    if (!parsed.ok()) return refuse(Text(parsed.error.message()));
    // The wizard's button loop holds twenty buttons; taking fewer would lose
    // the others on the next Finish.
    if (const std::string why = model::TooManyButtonsProblem(parsed.menu->menu.Buttons.size());
        !why.empty())
        return refuse(Text(why));
    FillMenuAnswers(form, *parsed.menu, QFileInfo(path).fileName());
    form.setEditedFile(ReadEdited(form.host(), read.bytes, *parsed.menu));
    return EditOutcome::Edited;
}

}  // namespace wizard
