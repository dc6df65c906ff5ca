#pragma once
// What a screen reader says when a window changes what it shows while the
// focus stays where it was (on the button that turned a page, or that was
// pressed): the news is told through the control that has the focus.

#include <QString>

class QGroupBox;
class QWidget;

namespace widgets {

// Tells the screen reader `text` as news of `window`: the control with the
// focus there takes it as its description, which the accessibility bus
// reports as a change of the focused control (the window itself when no
// control has the focus). The same text twice is said twice.
void Announce(QWidget& window, const QString& text);

// The page's caption and its first text, as one line: "Menu - Caption: What
// Caption would you like your program to have?".
QString PageAnnouncement(const QGroupBox& page);

// Announces `page`, now shown, by its PageAnnouncement.
void AnnouncePage(const QGroupBox& page);

}  // namespace widgets
