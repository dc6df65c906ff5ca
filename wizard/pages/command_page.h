#pragma once
// Page 5, "Button - Command": the actions that compose a command, the target
// options, the confirmation and the blink.

#include <QObject>
#include <QString>
#include <optional>

#include "model/command_text.h"
#include "wizard/pages/get_file.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class CommandPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(5)). `window` is the
    // wizard window, which owns the file location dialog and lends it its icon.
    CommandPage(QWidget* frame, widgets::Host& host, QWidget* window);

    // The command text, the page's only answer.
    QString command() const;
    void setCommand(const QString& command);

    int blinkCounter() const { return blink_; }

  private:
    QLineEdit* Text4 = nullptr;
    QRadioButton* Option5[6] = {};
    QRadioButton* Option6[2] = {};
    QTimer* Timer2 = nullptr;  // the blink; interval 0 is disarmed
    void onAction(int index);  // the Click of Option5(index)
    // The command an action composes, or nothing when the author cancelled.
    std::optional<QString> composeFor(model::ActionKind kind, QWidget* owner);
    // Shows the dialog for `use`; its answer, or nothing when the author
    // cancelled it.
    std::optional<GetFile::Answer> runDialog(GetFile::Use use, QWidget* owner);
    // The composed command into the box, told and blinking.
    void showComposed(const QString& command, QWidget* owner);
    void onTarget(int index);             // the Click of Option6(index)
    void onBlink();                       // the Timer of Timer2
    void cancelPath();                    // back on Option5(5), nothing else touched
    model::CommandTarget target() const;  // as Option6 shows it now

    widgets::Host& host_;
    QWidget* window_;
    int blink_ = 0;
};

}  // namespace wizard
