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

  private:
    QTextBrowser* text_;
};

}  // namespace widgets
