#pragma once
// A help window built into the program, for where the platform has no
// viewer for the help file: a page of text with headings that scrolls, and
// that Escape closes.

#include <QDialog>

class QTextBrowser;

namespace widgets {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    // `html` is the guide; the window is deleted when it is closed.
    HelpWindow(QWidget* parent, const QString& title, const QString& html);
    QTextBrowser* text() const { return text_; }

    // Scrolls the guide so that the anchor `name` (<a name="...">) stands at
    // the top; the guide's start for an unknown name.
    void showSection(const QString& name);

    // Places the window beside `window`, right of it where the screen has
    // room, else left of it, so that it covers none of it; over its edge
    // only when the screen is too narrow for both.
    void placeBeside(const QWidget* window);

  private:
    QTextBrowser* text_;
};

}  // namespace widgets
