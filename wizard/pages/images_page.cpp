#include "wizard/pages/images_page.h"

#include <QLineEdit>

#include "widgets/controls.h"
#include "wizard/controls/file_lists.h"
#include "wizard/pages/bitmap_picker.h"

namespace wizard {

using namespace widgets;

ImagesPage::ImagesPage(QWidget* frame, float twipp, Host& host, QWidget* window,
                       const FileList* background)
    : QObject(frame) {
    MakeLabel(frame, QStringLiteral("Label1(6)"),
              QStringLiteral("Please locate the bitmap you would like to use as the default image "
                             "for this button. If the Wizard finds images for the Down and Mouse "
                             "Over positions, then these will be autormatically included."),
              120, 300, 3855, 915, twipp);
    // The images page's block stands 120 twips lower than the background's.
    bitmaps = new BitmapPicker(frame, 1200, {"Text3", "File2", "Drive2", "Dir2"},
                               QStringLiteral("Button bitmap"), twipp, host, window, background);
    // The author picked another folder, or a file in the one listed: a kept
    // folder that had vanished is given up.
    connect(bitmaps->dir, &DirList::changed, this, [this] { keptFolder_.clear(); });
    connect(bitmaps->files, &FileList::clicked, this, [this] { keptFolder_.clear(); });
}

QString ImagesPage::imageFolder() const {
    // A folder that had vanished stays the button's until the author picks
    // another, rather than the folder the list happens to show.
    return keptFolder_.isEmpty() ? bitmaps->files->path() : keptFolder_;
}

bool ImagesPage::showImageFolder(const QString& folder) {
    keptFolder_.clear();
    if (folder.isEmpty()) {
        if (bitmaps->files->listCount() > 0) bitmaps->files->setListIndex(0);
        return true;
    }
    if (bitmaps->files->setPath(folder)) return true;
    keptFolder_ = folder;
    return false;
}

QString ImagesPage::file() const { return bitmaps->text->text(); }

void ImagesPage::setFile(const QString& name) { bitmaps->text->setText(name); }

void ImagesPage::start(const QString& folder) { bitmaps->start(folder); }

void ImagesPage::proposeFirst() { bitmaps->proposeFirst(); }

void ImagesPage::focusName() { bitmaps->text->setFocus(Qt::OtherFocusReason); }

}  // namespace wizard
