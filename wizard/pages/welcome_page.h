#pragma once
// Page 0, "Welcome": the greeting, the strip that invites the author on and
// the note on the bitmaps to prepare.

#include <QObject>

class QWidget;

namespace wizard {

class HighlightStrip;

class WelcomePage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(0)).
    WelcomePage(QWidget* frame, float twipp);

    // HLBack(0), which the window's sweep paints.
    HighlightStrip* strip() const { return HLBack; }

  private:
    HighlightStrip* HLBack = nullptr;
};

}  // namespace wizard
