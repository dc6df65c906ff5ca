#pragma once
// Page 0, "Welcome": the greeting, the strip that invites the author on and
// the note on the bitmaps to prepare.

#include <QObject>

#include "wizard/window_layout.h"

class QWidget;

namespace wizard {

class HighlightStrip;

// The page's parts in twips inside its frame, in creation order: the
// greeting, the strip, the etched rule, the note's heading and the note. The
// page's controls and the window's painted first frame are drawn from them.
namespace welcome {
struct Label {
    const char* name;
    const char* text;
    layout::TwipsBox box;
    bool bold;
};
inline constexpr Label kGreeting{"Label1(30)",
                                 "This wizard will help you create your menu in Plinthar Graphic "
                                 "quickly and easily.",
                                 {120, 480, 3855, 495},
                                 false};
inline constexpr layout::TwipsBox kStrip{120, 1200, 3855, 255};
inline constexpr float kStripLabelWidth = 3825;
inline constexpr float kStripLabelHeight = 255;
inline constexpr const char* kStripText = "To begin setting up your menu, click next...";
inline constexpr float kRuleLeft = 120;
inline constexpr float kRuleRight = 3960;
inline constexpr float kRuleShadowY = 2880;
inline constexpr float kRuleHighlightY = 2895;
inline constexpr Label kNotes[2] = {
    {"Label1(5)", "Please note:", {120, 3000, 3855, 255}, true},
    {"Label1(27)",
     "In order to complete the setup of your menu, you must specify a bitmap for your menu "
     "background, as well as an image for each button you use. You may wish to prepare your "
     "images before proceeding with this Wizard.",
     {120, 3240, 3855, 1095},
     false}};
}  // namespace welcome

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
