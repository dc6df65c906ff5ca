#pragma once
// Page 1, "Menu - Background": the bitmap behind the menu, picked from the
// file lists.

#include <QObject>

#include "wizard/wizard_namespace.h"

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class BitmapPicker;

class BackgroundPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(1)). `window` is the
    // wizard window, over which the lists' messages stand.
    BackgroundPage(QWidget* frame, float twipp, Host& host, QWidget* window);

    // Text1, the background's file name and the page's answer, with File1,
    // Drive1 and Dir1.
    BitmapPicker* bitmaps = nullptr;
};

}  // namespace wizard
