#include "wizard/pages/background_page.h"

#include "widgets/controls.h"
#include "wizard/pages/bitmap_picker.h"

namespace wizard {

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

}  // namespace wizard
