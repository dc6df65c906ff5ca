/*
 * Compares a menu as it stands now with what was recorded when its file was read, and words the
 * differences for the author. PlacementChanges gathers one clause for each difference, and
 * PlacementQuestion joins those clauses into the message. Nothing is kept between calls, and
 * neither the menu nor the record is altered.
 */
#include "wizard/placement_question.h"

#include <algorithm>

namespace wizard {

namespace {

QString Size(model::BitmapSize s) {
    return QStringLiteral("%1 x %2").arg(QString::number(s.width), QString::number(s.height));
}

bool SameSize(model::BitmapSize a, model::BitmapSize b) {
    return a.width == b.width && a.height == b.height;
}

QString Shape(int orientation) {
    return orientation == 0 ? QStringLiteral("a column") : QStringLiteral("a row");
}

// The clause for one bitmap whose size may have changed, or empty.
QString BitmapChange(const QString& what, const std::string& name, model::BitmapSize now,
                     const model::BitmapSize* before) {
    // Both values go into one arg call, which fills the places in a single pass, so a file name
    // that contains "%2" is shown as it is.
    const QString named =
        QStringLiteral("the bitmap \"%1\" of %2").arg(QString::fromStdString(name), what);
    // No earlier size means nothing to compare with, so this counts as a change even if the bitmap
    // is the same. Otherwise only the size matters: another file of equal size gives no clause.
    if (!before) return named + QStringLiteral(" could not be measured when the file was read");
    if (SameSize(now, *before)) return {};
    return QStringLiteral("%1 is %2 pixels, it was %3").arg(named, Size(now), Size(*before));
}

}  // namespace

QStringList PlacementChanges(const model::MenuSetup& menu, const EditedMenu& edited,
                             const std::vector<model::BitmapSize>& buttons,
                             model::BitmapSize background) {
    QStringList out;
    const auto add = [&out](const QString& clause) {
        if (!clause.isEmpty()) out << clause;
    };
    add(BitmapChange(QStringLiteral("the background"), menu.BackgroundFile, background,
                     edited.background ? &*edited.background : nullptr));
    // Without recorded button sizes the count is not compared, and each button below gets the
    // "could not be measured" clause instead.
    const std::size_t before = edited.buttons ? edited.buttons->size() : 0;
    if (edited.buttons && before != buttons.size())
        out << QStringLiteral("the menu has %1 buttons, it had %2").arg(buttons.size()).arg(before);
    // The index reads both lists, so the shorter one ends the loop. With 3 buttons before and 4
    // now, buttons 1 to 3 are compared and the fourth is skipped.
    for (std::size_t i = 0; i < buttons.size() && i < menu.Buttons.size(); ++i) {
        if (edited.buttons && i >= before) continue;  // a new button: told by the count
        add(BitmapChange(QStringLiteral("button %1").arg(i + 1), menu.Buttons[i].ImageFile,
                         buttons[i], edited.buttons ? &(*edited.buttons)[i] : nullptr));
    }
    // Only zero against non-zero counts, as in Shape, so two different non-zero values are both a
    // row and give no clause.
    if ((menu.Orientation == 0) != (edited.placement.Orientation == 0))
        out << QStringLiteral("the buttons stand in %1, they stood in %2")
                   .arg(Shape(menu.Orientation), Shape(edited.placement.Orientation));
    if (menu.Gap != edited.placement.fit.Gap)
        out << QStringLiteral("the gap between the buttons is %1 pixels, it was %2")
                   .arg(menu.Gap)
                   .arg(edited.placement.fit.Gap);
    return out;
}

QString PlacementQuestion(const model::MenuSetup& menu, const QStringList& changes) {
    QString listed = changes.join(QStringLiteral(";\r"));
    // Only the first clause starts the sentence and gets a capital; the guard keeps an empty list
    // from being indexed.
    if (!listed.isEmpty()) listed[0] = listed[0].toUpper();
    return QStringLiteral(
               "The placement of the buttons, the text and the corner box in %1, which may "
               "have been arranged by hand, was made for the menu as the file was read. Since "
               "then:\r%2.\r"
               "Keep that placement for each of them that still lies on the background, fit "
               "the whole menu anew, or go back and change the menu?")
        .arg(QStringLiteral("\"%1\"").arg(QString::fromStdString(menu.IniName)), listed);
}

// The position in this list stands for the enum value, so both must be reordered together.
QStringList PlacementAnswers() {
    return {QStringLiteral("&Keep Where It Fits"), QStringLiteral("&Fit Anew"),
            QStringLiteral("&Go Back")};
}

}  // namespace wizard
