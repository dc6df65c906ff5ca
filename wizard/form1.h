#pragma once
// Form1, the wizard window: thirteen page frames, Back / Next / Cancel, the
// wizard state and the page turn that walks the menu pages and the button
// loop. The pages own their controls; the window asks them for their answers.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

#include "wizard/finish.h"
#include "wizard/page_walk.h"
#include "wizard/wizard_state.h"

class QGroupBox;

namespace model {
struct MenuSetup;
}  // namespace model

namespace widgets {
class HelpWindow;
class Host;
}  // namespace widgets

namespace wizard {

class Form1 : public QWidget {
    Q_OBJECT
  public:
    // How the window's first frame is drawn. Controls: by its controls,
    // made with the window. Painted: by the window itself, which makes its
    // controls once that frame is out, or at once when anything needs them
    // before (a key, a page turn, the answers); they draw the same pixels.
    enum class FirstFrame { Controls, Painted };

    explicit Form1(widgets::Host& host, QWidget* parent = nullptr,
                   FirstFrame firstFrame = FirstFrame::Controls);
    ~Form1() override;

    // The start-up sequence; runs once, before the window is shown.
    void Load();

    // Back or Next: the page PageAfter leads to, round the button loop when
    // the turn leaves a button's pages towards another button.
    void TurnPage(Direction direction);
    void SaveButtonPages(int n);
    void RestoreButtonPages(int n);

    // The answers of every page and of the button table, as Finish takes them.
    // A page not built yet is built first and answers as start-up left it.
    WizardAnswers answers();
    // An existing menu's answers into the pages, after Load: the buttons into
    // their slots as the button loop would have left them, button 1's on its
    // pages. `menu.IniName` goes onto the Finishing page.
    void setAnswers(const model::MenuSetup& menu);
    // After an edit refused the Menu Definition File `nativePath`: its name
    // goes onto the last page, and Finish asks before it replaces that file.
    void keepUnreadableMenu(const QString& nativePath);
    // The file an edited menu was read from: Finish keeps its placement and
    // the spelling of its numbers where nothing they depend on changed.
    void setEditedFile(EditedMenu edited) { edited_ = std::move(edited); }

    // The help file as start-up bound it, in drive-letter form.
    const QString& helpFile() const { return helpFile_; }
    // F1, from any window of the program: opens the help file, or the help
    // window built into the program when the file is absent or nothing
    // opens it. `from` is the widget that had the focus.
    void ShowHelp(QWidget* from = nullptr);

    // The Click of Command7: runs Finish over the answers, then shows where
    // it leads the author.
    void Command7_Click();

    widgets::Host& host() { return host_; }
    // Where the walk stands, for a look only: the window alone changes it.
    const WizardState& state() const { return state_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Parts;

    // The banner, the Welcome page and the window's own controls, shown in
    // their places with the state the walk stands in; once.
    void buildControls();
    void buildWindow();
    // A page is built when it is first shown or asked for, with the steps
    // of start-up that concern it. The background and images pages are
    // built together, from one read of the program's directory.
    void buildPage(Page page);
    // The frame StageF(page), made when first asked for.
    QGroupBox* frameOf(Page page);
    void buildListingPages();
    Parts& built(std::initializer_list<Page> pages);
    Parts& builtAll();
    bool isBuilt(Page page) const;
    // The answers setAnswers gave, onto a page that is built.
    void giveAnswers(Page page);
    // Button n's answers from its slot onto one of its four pages.
    void restoreButtonPage(Page page, int n);
    void showPage();

    void onCommand2Click();
    // Asks the exit question; true when the author agrees to leave.
    bool confirmExit();
    void leave();

    // Leads the author to button k's page 4, showing its own answers.
    void restartAtButton(int k);
    // Leads the author to page 1, as the missing background asks.
    void restartAtBackground();

    widgets::Host& host_;
    float twipp_;
    WizardState state_;
    QString helpFile_;
    QPointer<widgets::HelpWindow> helpWindow_;
    QString unreadableMenu_;  // native; the file an edit could not read
    std::unique_ptr<Parts> parts_;
    bool leaving_ = false;
    bool finishing_ = false;
    bool firstExposeWatched_ = false;
    bool controlsBuilt_ = false;
    bool loaded_ = false;
    QPixmap banner_;  // Image1's picture, fitted to its border
    std::optional<EditedMenu> edited_;
    // The answers setAnswers gave; a page built later takes its own from them.
    std::optional<model::MenuSetup> given_;
};

}  // namespace wizard
