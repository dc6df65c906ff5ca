/*
 * Sets out a label and a BitmapPicker in the frame and hands the page's work to that picker. The
 * picker's name box holds the answer; its lists are only a way to fill it. A proposal selects a
 * row, and the picker's click handler then writes the name, so a later proposal replaces an
 * earlier one.
 */
#include "wizard/pages/background_page.h"

#include <QLineEdit>

#include "widgets/controls.h"
#include "wizard/controls/file_lists.h"
#include "wizard/pages/bitmap_picker.h"

namespace wizard {

using namespace widgets;

BackgroundPage::BackgroundPage(QWidget* frame, float twipp, Host& host, QWidget* window)
    : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(0)"),
              QStringLiteral("Please locate the bitmap you wish to use as the "
                             "background image below. This will be copied to the "
                             "current Plinthar Graphic Directory."),
              120, 360, 3855, 735, twipp);
    bitmaps = new BitmapPicker(frame, 1080, {"Text1", "File1", "Drive1", "Dir1"},
                               QStringLiteral("Background bitmap"), twipp, host, window);
}

QString BackgroundPage::folder() const { return bitmaps->files->path(); }

QString BackgroundPage::file() const { return bitmaps->text->text(); }

void BackgroundPage::setFile(const QString& name) {
    FileList* files = bitmaps->files;
    for (int i = 0; i < files->listCount(); ++i) {
        if (files->listItem(i) == name) {
            files->setListIndex(i);
            break;
        }
    }
    // Runs whether or not a row matched, so that a name missing from the list still reaches the
    // box.
    bitmaps->text->setText(name);
}

void BackgroundPage::start(const QString& folder) { bitmaps->start(folder); }

void BackgroundPage::proposeFirst() { bitmaps->proposeFirst(); }

void BackgroundPage::proposeBackground() {
    // The first entry, in list order, that starts with one of the three words.
    // The names' own bytes are tested, so that no text is made of each.
    FileList* files = bitmaps->files;
    // Rows decide, not the order of the words: alpha.bmp, back.bmp, logo.bmp gives row 1. A
    // negative result leaves the earlier proposal standing.
    if (const int proposed = files->firstStartingWith({"logo", "back", "main"}); proposed >= 0)
        bitmaps->propose(proposed);
}

void BackgroundPage::focusName() { bitmaps->text->setFocus(Qt::OtherFocusReason); }

const FileList* BackgroundPage::fileList() const { return bitmaps->files; }

}  // namespace wizard
