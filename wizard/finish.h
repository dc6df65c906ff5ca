#pragma once
// Finish: the answers of every page become one menu. Every bitmap is tested
// and measured, the names that would land in the program's directory are
// checked, the buttons are fitted on the background, the bitmaps are copied
// into the program's directory and the Menu Definition File is written
// beside them. It works on plain values and reads and writes only through
// the host's file system, so it runs without any page.

#include <QString>
#include <cstdint>
#include <functional>

#include "model/menu_model.h"

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

// What Finish takes: the menu as the pages and the button loop hold it.
struct WizardAnswers {
    model::MenuSetup menu;  // the buttons of the menu only, in order
    bool vertical = true;   // the orientation as the settings page selects it
};

class Finish {
  public:
    // Where the author goes next.
    struct Outcome {
        enum class Kind { Saved, StayOnPage, RestartAtButton, RestartAtBackground };
        Kind kind = Kind::StayOnPage;
        int button = 0;  // for RestartAtButton
    };

    // The messages stand over `window`, which may be null. `programFile` is
    // the running program's own file, which the menu may never replace.
    Finish(widgets::Host& host, QWidget* window, QString programFile);

    // Each gap the fitting lowers to, in order.
    std::function<void(std::int16_t)> gapLowered;
    // The menu is saved; told before the closing messages.
    std::function<void()> saved;

    Outcome run(const WizardAnswers& answers);

  private:
    struct Checked;
    void say(const QString& text);
    // The buttons' and the background's bitmaps measured, or where to lead
    // the author back to.
    bool measure(const model::MenuSetup& menu, Checked& checked, Outcome& outcome);
    // The names of the copies and of the definition file; false to stop.
    bool checkNames(const model::MenuSetup& menu, Outcome& outcome);
    Outcome copyAndWrite(const WizardAnswers& answers, const Checked& checked);
    void tellSaved(bool gapReduced, const std::vector<std::string>& replacedFields);

    widgets::Host& host_;
    QWidget* window_;
    QString programFile_;
};

}  // namespace wizard
