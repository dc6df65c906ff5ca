#pragma once
// Trying a button for real: a document, a folder or a web address opens with
// the desktop, after one question for each menu; a program is told, not
// run, for it runs on Windows.

#include <QDesktopServices>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "preview/document/button_command.h"

namespace preview {

// What the desktop would open for `c`, or an empty URL: a program, a
// sub-menu, an exit button or what is not there. `what` names it for the
// question ("the document "readme.txt"").
struct DesktopTarget {
    QUrl url;
    QString what;
};
DesktopTarget DesktopTargetOf(const ButtonCommand& c);

// For a program found on the CD (the status line has said where): how the
// player would run it, and that it runs on Windows.
QString ProgramOnWindows(const ButtonCommand& c);

// The question, asked once for each menu ("TryOpenQuestion"); the answer
// Yes is kept for the menu while the window is open.
class ButtonTry {
  public:
    // The desktop's opener; tests put their own.
    std::function<bool(const QUrl&)> openUrl = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };

    // Opens `target` for `menuPath` when allowed; what happened, for the status line.
    QString open(QWidget* parent, const QString& menuPath, const DesktopTarget& target);

  private:
    QSet<QString> allowed_;
};

}  // namespace preview
