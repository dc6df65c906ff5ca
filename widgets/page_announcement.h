#pragma once
// What a screen reader says when a window of fixed pages turns to another:
// the focus stays where it was (on the button that turned the page), so the
// new page is told through that control.

#include <QString>

class QGroupBox;

namespace widgets {

// The page's caption and its first text, as one line: "Menu - Caption: What
// Caption would you like your program to have?".
QString PageAnnouncement(const QGroupBox& page);

// Tells the screen reader `page` is now shown: the control with the focus in
// the page's window takes the announcement as its description, which the
// accessibility bus reports as a change of the focused control.
void AnnouncePage(const QGroupBox& page);

}  // namespace widgets
