#include "wizard/menu_answers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "model/menu_definition_parse.h"
#include "platform/drive_table.h"
#include "platform/regular_file.h"
#include "widgets/host.h"
#include "widgets/line_breaks.h"
#include "wizard/file_lists.h"
#include "wizard/form1.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/settings_page.h"

namespace wizard {

namespace {

const QString kDefaultIniName = QStringLiteral("plinthr.ini");
constexpr int kLastButton = 20;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The entry of the size list whose sample reports `size`, or failing that
// the nearest: the file holds the size as the sample reported it (9.75 for
// 10 points at 96 dots per inch), which need not be a whole number.
int SizeIndexFor(FormatPage& page, float size) {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < page.Combo1->count(); ++i) {
        page.Combo1->setCurrentIndex(i);
        const float distance = std::fabs(page.textFormat().FontSize - size);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

void FillMenuAnswers(Form1& form, const model::ParsedMenuDefinition& parsed,
                     const QString& iniName) {
    const model::MenuSetup& menu = parsed.menu;
    const QString cd = form.host().programDirectory();

    // Menu - Background: the list stands on the program's directory since
    // start-up; the file's background is selected there when it is listed.
    const QString background = Text(menu.BackgroundFile);
    for (int i = 0; i < form.File1->listCount(); ++i) {
        if (form.File1->listItem(i) == background) {
            form.File1->setListIndex(i);
            break;
        }
    }
    form.Text1->setText(background);

    // Menu - Location and Menu - Caption.
    form.Option1[menu.Position]->setChecked(true);
    form.Text2->setText(Text(menu.Caption));

    // The buttons go into their slots, as the button loop would have left
    // them, and button 1's pages show its answers. With MaxButt the number of
    // buttons, the add-another box is ticked on every button's page 8 but the
    // last one's. A menu without buttons is edited as button 0, as after a
    // restart at the background, so that clearing the box there keeps none.
    const int buttons = std::min<int>(static_cast<int>(menu.Buttons.size()), kLastButton);
    for (int k = 1; k <= buttons; ++k) {
        model::ButtonEntry& slot = form.state.ButtonTable[static_cast<std::size_t>(k)];
        slot = menu.Buttons[static_cast<std::size_t>(k - 1)];
        slot.ImageDir = cd.toStdString();
    }
    form.state.MaxButt = static_cast<std::int16_t>(buttons);
    form.state.ButtNo = static_cast<std::int16_t>(buttons > 0 ? 1 : 0);
    form.RestoreButtonPages(form.state.ButtNo);

    // Buttons - Settings: the orientation, then the gap the file holds.
    SettingsPage& settings = *form.settingsPage;
    settings.Option4[menu.Orientation]->setChecked(true);
    settings.HScroll1->setValue(menu.Gap);

    // Menu - Default Text.
    form.Text7->setPlainText(ToBoxText(menu.DefaultText));

    // Menu - Accessory Text Format.
    FormatPage& format = *form.formatPage;
    format.Combo1->setCurrentIndex(SizeIndexFor(format, menu.Format.FontSize));
    const bool bold = menu.Format.Bold;
    const bool italic = menu.Format.Italic;
    format.oStyle[bold && italic ? 3 : bold ? 1 : italic ? 2 : 0]->setChecked(true);
    format.Check2->setChecked(menu.Format.Underline);
    const std::int16_t colour[3] = {menu.Format.Red, menu.Format.Green, menu.Format.Blue};
    for (int i = 0; i < 3; ++i) format.SlideClr[i]->setValue(colour[i]);

    // Finishing and Saving.
    form.Text9->setText(iniName);
}

bool EditMenuDefinition(Form1& form, const QString& nativeFile) {
    QString path = nativeFile;
    if (!path.contains(QLatin1Char('/'))) {
        const QString name = path.isEmpty() ? kDefaultIniName : path;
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

    // Never a FIFO or a device (the open would wait for ever), and never
    // more than a definition file can be.
    const platform::WholeFile read =
        platform::ReadRegularFile(path.toStdString(), platform::kLargestDefinitionFile);
    if (!read.ok) return refuse(QStringLiteral("it cannot be read: %1.").arg(Text(read.problem)));

    const model::MenuParseResult parsed = model::ParseMenuDefinition(read.bytes);
    if (!parsed.ok()) return refuse(Text(parsed.error.message()));
    // The wizard's button loop holds twenty buttons; taking fewer would lose
    // the others on the next Finish.
    if (const std::string why = model::TooManyButtonsProblem(parsed.menu->menu.Buttons.size());
        !why.empty())
        return refuse(Text(why));
    FillMenuAnswers(form, *parsed.menu, QFileInfo(path).fileName());
    return true;
}

}  // namespace wizard
