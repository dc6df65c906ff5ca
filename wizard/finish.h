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
#include <optional>
#include <string>

#include "model/file_system.h"
#include "model/layout_fit.h"
#include "model/menu_model.h"
#include "wizard/edited_menu.h"

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

// What Finish takes: the menu as the pages and the button loop hold it.
struct WizardAnswers {
    // The buttons of the menu only, in order; Orientation 0 is vertical.
    model::MenuSetup menu;
    // Native; a Menu Definition File that the edit could not read, which
    // Finish replaces only when the author agrees. Empty for none.
    std::string unreadableMenu;
    // The file the menu was read from, when it is being edited.
    std::optional<EditedMenu> edited;
};

// The size of the bitmap `dir` "\" `name` as Finish measures it, read through
// `fs`; nothing when it cannot be used in a menu.
std::optional<model::BitmapSize> MeasuredBitmapSize(model::FileSystem& fs, const std::string& dir,
                                                    const std::string& name);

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
    // Each bitmap is found as the player finds it; `menu` then holds the
    // names as the folder holds them.
    bool measure(model::MenuSetup& menu, Checked& checked, Outcome& outcome);
    // The names of the copies and of the definition file; false to stop.
    bool checkNames(const WizardAnswers& answers, Outcome& outcome);
    // An edited menu keeps its file's placement while nothing it was made
    // for changed; otherwise the author is told what changed and chooses to
    // keep it where it still fits or to fit anew. False when the author
    // goes back to the page.
    bool choosePlacement(const WizardAnswers& answers, Checked& checked);
    // The placement written, as chosen.
    model::LayoutFit fit(const WizardAnswers& answers, const Checked& checked);
    Outcome copyAndWrite(const WizardAnswers& answers, const Checked& checked);
    void tellSaved(bool gapReduced, const std::vector<std::string>& replacedFields);

    widgets::Host& host_;
    QWidget* window_;
    QString programFile_;
};

}  // namespace wizard
