/*
 * Takes the lines of a check report apart by their wording. Parse cuts off the head before the
 * first ": ", PlaceInMenu or PlaceOnDisc reads the file, line and button from what follows, and
 * AdviceFor looks up the remedy in kAdvice. All of this hangs on the exact phrases of the check,
 * so a message reworded there needs its pattern here changed as well.
 */
#include "preview/window/check_findings.h"

#include <QRegularExpression>

#include "model/menu_lines.h"

namespace preview {

namespace {

struct Advice {
    // Matched anywhere in the text, with letter case counting.
    const char* words;  // in the finding's text
    const char* todo;
};

// The first that matches; the last matches everything.
constexpr Advice kAdvice[] = {
    {"lies outside the background",
     "Move the buttons in arrange mode (Ctrl+E) or choose a larger background."},
    {"sub-menu", "Put the sub-menu's file beside this menu, or change the button's command."},
    {"is missing", "Copy the file into the CD folder, or choose another one in the wizard."},
    {"that exists", "Copy the program onto the CD at that place, or change the button's command."},
    {"not a readable bitmap", "Save the picture again as a Windows bitmap (.bmp)."},
    {"cannot be shown", "Open the file in the wizard and save it again."},
    {"on the user's drive", "Make sure that the program is there on the users' computers."},
    {"is a folder, not a program", "Name a program in the command if one was meant to run."},
    {"which is not a file on the CD", "Correct that line of autorun.inf or put the file there."},
    {"no autorun.inf", "Make the disc image with a program to start from autorun."},
    {"no open= line", "Add an open= line that starts the menu player."},
    {"Windows-1252", "Rename the file using Western European letters only."},
    {"symbolic link", "Replace the link by the file or folder itself."},
    {"makes a path of", "Use shorter names or move the file up a folder."},
    {"has a name of", "Give the file a shorter name."},
    {"needs about", "Leave files out, or choose a larger disc."},
    {"lies at level", "Move the file up a folder if older systems must read it."},
    {"cannot be read", "Make the file readable (its permissions) or remove it."},
    {"edited by hand", "Open the menu in the wizard and save it again."},
    {"line ", "Correct that line, or open the menu in the wizard and save it again."},
    {"", "Correct it in the CD folder: the check runs again by itself."},
};

QString AdviceFor(const QString& what) {
    // The order of the table decides: a text with both "sub-menu" and "is missing" gets the
    // sub-menu's advice, and the broad "line " stands near the end so that it does not hide the
    // closer matches. The last entry's empty words are contained in every text, so the loop always
    // finds something.
    for (const Advice& a : kAdvice)
        if (what.contains(QLatin1String(a.words))) return QString::fromUtf8(a.todo);
    return {};
}

// The line of the menu file that a finding about it concerns.
void PlaceInMenu(Finding& f) {
    static const QRegularExpression line(QStringLiteral("^line (\\d+)"));
    static const QRegularExpression button(QStringLiteral("^button (\\d+) ?(\\w*)"));
    if (const auto m = line.match(f.what); m.hasMatch()) {
        f.line = m.captured(1).toInt();
    } else if (f.what.startsWith(QLatin1String("background bitmap"))) {
        f.line = model::kBackgroundLine;
    } else if (const auto b = button.match(f.what); b.hasMatch()) {
        // "button 2 bitmap ..." gives button 2 and the part "bitmap". In "button 2 sub-menu ..."
        // the part is just "sub", because \w stops at the hyphen; hence the odd word compared
        // below.
        f.button = b.captured(1).toInt();
        const QString part = b.captured(2);
        if (part == QLatin1String("bitmap"))
            f.line = model::ButtonBlockLine(f.button) + model::kButtonImageAt;
        else if (part == QLatin1String("command") || part == QLatin1String("sub"))
            f.line = model::ButtonBlockLine(f.button) + model::kButtonCommandAt;
        else
            f.line = model::kButtonsTopLine;  // where the buttons stand
    }
}

// "disc: autorun.inf line 3: ..." and "disc: "SETUP/A.EXE" is ...".
void PlaceOnDisc(Finding& f) {
    static const QRegularExpression autorun(QStringLiteral("^(\\S+) line (\\d+): "));
    static const QRegularExpression quoted(QStringLiteral("^\"([^\"]*)\""));
    if (const auto m = autorun.match(f.what); m.hasMatch()) {
        f.file = m.captured(1);
        f.line = m.captured(2).toInt();
        f.what = f.what.mid(m.capturedLength());
    } else if (const auto q = quoted.match(f.what); q.hasMatch()) {
        f.file = q.captured(1);
    }
}

Finding Parse(const QString& text, bool problem) {
    Finding f;
    f.problem = problem;
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    const QString head = colon < 0 ? QString() : text.left(colon);
    f.what = colon < 0 ? text : text.mid(colon + 2);
    if (head == QLatin1String("disc")) {
        PlaceOnDisc(f);
    } else if (head.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) {
        f.file = head;
        PlaceInMenu(f);
    } else {
        // The head was neither the disc nor a menu file, just a part of the sentence, so the whole
        // text is put back.
        f.what = text;
    }
    f.todo = AdviceFor(f.what);
    return f;
}

}  // namespace

QVector<Finding> FindingsOf(const CheckReport& report) {
    QVector<Finding> out;
    for (const QString& p : report.problems) out.append(Parse(p, true));
    for (const QString& n : report.notes) out.append(Parse(n, false));
    return out;
}

QString FindingPlace(const Finding& f) {
    QString place = f.file.isEmpty() ? QStringLiteral("CD folder") : f.file;
    if (f.line > 0) place += QStringLiteral(", line %1").arg(f.line);
    return place;
}

}  // namespace preview
