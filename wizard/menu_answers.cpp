#include "wizard/menu_answers.h"

#include <QFile>
#include <QFileInfo>

#include "model/menu_definition_lenient.h"
#include "model/menu_limits.h"
#include "platform/drive_table.h"
#include "widgets/host.h"
#include "wizard/form1.h"

namespace wizard {

using namespace widgets;

namespace {

// A definition file of twenty buttons holds a few kilobytes; anything far
// larger is not one, and is not read into memory whole.
constexpr qint64 kLargestFile = qint64{16} * 1024 * 1024;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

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

bool EditMenuDefinition(Form1& form, const QString& nativeFile) {
    QString path = nativeFile;
    if (!path.contains(QLatin1Char('/'))) {
        const QString name =
            path.isEmpty()
                ? QString::fromUtf8(model::kDefaultDefinitionName.data(),
                                    static_cast<qsizetype>(model::kDefaultDefinitionName.size()))
                : path;
        const auto native = form.host().drives().toNative(
            (form.host().programDirectory() + QLatin1Char('\\') + name).toStdString());
        path = native ? QString::fromStdString(native->string()) : QString();
    }
    const auto refuse = [&](const QString& why) {
        form.host().messageBox(&form,
                               QStringLiteral("The menu definition file \"%1\" cannot be edited:\r"
                                              "%2\rThe wizard starts with new answers.")
                                   .arg(path, why),
                               kProgramTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    };
    if (path.isEmpty()) return refuse(QStringLiteral("the program's directory is not known."));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("it cannot be read (%1).").arg(file.errorString()));
    if (file.size() > kLargestFile)
        return refuse(
            QStringLiteral("at %1 bytes it is far too large to be one.").arg(file.size()));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("it cannot be read (%1).").arg(file.errorString()));

    // A file edited by hand (line ends, a byte-order mark, UTF-8 ...) is read
    // as it was meant; Finish then writes it in the form the player needs.
    const model::MenuParseResult parsed =
        model::ParseHandEditedMenuDefinition(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
            .parsed;
    if (!parsed.ok()) return refuse(Text(parsed.error.message()));
    // The wizard's button loop holds twenty buttons; taking fewer would lose
    // the others on the next Finish.
    const std::size_t buttons = parsed.menu->menu.Buttons.size();
    if (buttons > model::kMaxButtons)
        return refuse(QStringLiteral("Line %1: button %2 begins there, and the wizard makes menus "
                                     "of up to %3 buttons; this one has %4.")
                          .arg(27 + 5 * model::kMaxButtons + 1)
                          .arg(model::kMaxButtons + 1)
                          .arg(model::kMaxButtons)
                          .arg(buttons));
    FillMenuAnswers(form, *parsed.menu, QFileInfo(path).fileName());
    return true;
}

}  // namespace wizard
