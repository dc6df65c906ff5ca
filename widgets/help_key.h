#pragma once
// F1 from any window of the program, message boxes and dialogs included:
// an application-wide filter that hands the key to one handler, with the
// widget that had the keyboard focus.

#include <QObject>
#include <functional>

class QWidget;

namespace widgets {

class HelpKey : public QObject {
  public:
    // Installs itself on the application until it is destroyed.
    HelpKey(QObject* parent, std::function<void(QWidget* from)> onHelp);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(QWidget*)> onHelp_;
};

}  // namespace widgets
