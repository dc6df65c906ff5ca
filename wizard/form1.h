#pragma once
// Form1, the wizard window: thirteen page frames, Back / Next / Cancel, the
// wizard state and the page turn that walks the menu pages and the button loop.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "wizard/wizard_namespace.h"
#include "wizard/wizard_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class HelpWindow;
class Host;
class LineWidget;
class ShapeWidget;
}  // namespace widgets

namespace wizard {

class AddNewPage;
class BackgroundPage;
class CaptionPage;
class CommandPage;
class DefaultTextPage;
class DescriptionPage;
class DirList;
class DriveList;
class FileList;
class FinishingPage;
class FormatPage;
class HighlightStrip;
class HighlightSweep;
class ImagesPage;
class LocationPage;
class SettingsPage;
class TerminationPage;
class WelcomePage;

enum class Direction { Back, Next };

class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(Host& host, QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up sequence; runs once, before the window is shown.
    void Load();

    void TurnPage(Direction direction);
    void SaveButtonPages(int n);
    void RestoreButtonPages(int n);

    // The help file as start-up bound it, in drive-letter form.
    const QString& helpFile() const { return helpFile_; }
    // F1, from any window of the program: opens the help file, or the help
    // window built into the program when the file is absent or nothing
    // opens it. `from` is the widget that had the focus.
    void ShowHelp(QWidget* from = nullptr);

    // --- Finish (wizard/finish_flow.cpp) ---
    // The Click of Command7: tests, measures, fits, copies and writes the menu,
    // or leads the author back to the page of a bitmap that cannot be used.
    void Command7_Click();

    Host& host() { return host_; }
    WizardState state;

    // The window's own controls.
    QLabel* Image1 = nullptr;  // the side banner
    QLabel* Image2 = nullptr;  // never visible; the Finish flow measures bitmaps with it
    QGroupBox* StageF[13] = {};
    QPushButton* Command1[2] = {};    // "< &Back", "&Next >"
    QPushButton* Command2 = nullptr;  // "&Cancel", later "E&xit"
    LineWidget* Line1[12] = {};       // the etched rules; null where a page builds them
    QLabel* Label1[33] = {};          // the pages' labels; null where a page builds them
    HighlightSweep* Timer1 = nullptr;

    // The pages, one class each, and the window's names for the controls of
    // theirs that the page turn, Finish and the menu's answers use.

    // Page 0, Welcome; HLBack(1) is the Finishing page's.
    WelcomePage* welcomePage = nullptr;
    HighlightStrip* HLBack[2] = {};

    // Page 1, Menu - Background.
    BackgroundPage* backgroundPage = nullptr;
    QLineEdit* Text1 = nullptr;
    FileList* File1 = nullptr;
    DriveList* Drive1 = nullptr;
    DirList* Dir1 = nullptr;

    // Page 2, Menu - Location: the drawn monitor with the five options on it.
    LocationPage* locationPage = nullptr;
    ShapeWidget* Shape1 = nullptr;
    ShapeWidget* Shape2[8] = {};
    LineWidget* Line2[10] = {};
    QRadioButton* Option1[5] = {};
    QLabel* PosiLabel = nullptr;

    // Page 3, Menu - Caption.
    CaptionPage* captionPage = nullptr;
    QLineEdit* Text2 = nullptr;

    // Page 4, Button - Images.
    ImagesPage* imagesPage = nullptr;
    QLineEdit* Text3 = nullptr;
    FileList* File2 = nullptr;
    DriveList* Drive2 = nullptr;
    DirList* Dir2 = nullptr;

    // Page 5, Button - Command.
    CommandPage* commandPage = nullptr;
    QLineEdit* Text4 = nullptr;  // the command page's command box

    // Page 6, Button - Description.
    DescriptionPage* descriptionPage = nullptr;
    QPlainTextEdit* Text6 = nullptr;

    // Page 7, Button - Termination.
    TerminationPage* terminationPage = nullptr;
    QRadioButton* Option3[2] = {};

    // Page 8, Buttons - Add New; the page turn writes Label1(31).
    AddNewPage* addNewPage = nullptr;
    QCheckBox* Check1 = nullptr;

    // Page 9, Buttons - Settings.
    SettingsPage* settingsPage = nullptr;

    // Page 10, Menu - Default Text.
    DefaultTextPage* defaultTextPage = nullptr;
    QPlainTextEdit* Text7 = nullptr;

    // Page 11, Menu - Accessory Text Format.
    FormatPage* formatPage = nullptr;

    // Page 12, Finishing and Saving.
    FinishingPage* finishingPage = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command7 = nullptr;  // "&Finish"

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPages();
    void buildWindow();

    void onCommand2Click();
    // Asks the exit question; true when the author agrees to leave.
    bool confirmExit();
    void leave();
    void onText9LostFocus();

    Host& host_;
    float twipp_;
    QString helpFile_;
    QPointer<widgets::HelpWindow> helpWindow_;
    bool leaving_ = false;
    bool checkingName_ = false;

    // --- Finish (wizard/finish_flow.cpp) ---
    // The name check asked its question while a mouse press on Command7 took
    // the focus from Text9: the box swallowed that click's release, so the
    // press itself runs the Finish flow.
    void noteNameCheck(Qt::FocusReason reason, bool asked);
    bool finishFilter(QObject* watched, QEvent* event);
    // Leads the author to button k's page 4, showing its own answers.
    void restartAtButton(int k);
    // Leads the author to page 1, as the missing background asks.
    void restartAtBackground();
    int nameQuestions_ = 0;
    bool finishOnPress_ = false;
    bool finishing_ = false;
};

}  // namespace wizard
