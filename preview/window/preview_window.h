#pragma once
// The preview: the menu in a window placed and captioned as the file says,
// and under it a status line that tells what the player would do for a
// clicked button. A sub-menu opens in the same window; Back returns.

#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVector>
#include <QWidget>

#include "preview/arranger/arranged_menus.h"
#include "preview/arranger/arranger_panel.h"
#include "preview/document/menu_document.h"
#include "preview/document/preview_title.h"
#include "preview/window/button_try.h"
#include "preview/window/check_findings.h"

namespace preview {

class MenuSurface;
class CheckPane;
class FolderCheck;

// Controls: the menu bar "MenuBar" with the File menu (see file_menu.h);
// the menu "Menu" (see MenuSurface) or, for a file that cannot be shown, the
// message "Error", in the scrolling "MenuView" when it is larger than the
// screen; then "Back", "Arrange" and "Status". While arranging, the menu is
// the arranger "Arranger" (see ArrangerPanel), with the Arrange and View
// menus (see arrange_menus.h). Without a menu, the start page "StartPage"
// (see start_page.h). In the File menu also "OpenCdFolder", "OpenSample" and
// "ExportPicture"; the Check menu "CheckMenu" with "CheckFolder" (F7) shows
// the findings "CheckPane" (see check_pane.h) to the right. By the keyboard: Tab goes over the
// menu's buttons in their order, Enter or Space presses one, Backspace is Back and Escape closes
// the window.
class PreviewWindow : public QWidget {
    Q_OBJECT
  public:
    // `arranging`: the window opens arranging the menu, made once as the
    // arranger rather than first tried out.
    explicit PreviewWindow(const MenuDocument& doc, QWidget* parent = nullptr,
                           bool arranging = false);

    const MenuDocument& current() const { return history_.back(); }
    // Shows the menu of `path` in place of every menu shown so far, and
    // remembers it among the recent menus when it can be read.
    void openFile(const QString& path);
    void setVisible(bool visible) override;
    // Reads the menu shown again from its file (File > Reload).
    void reload();
    // Where line 4 puts a window of `frame` size on a screen of `available` area.
    static QPoint ScreenPosition(int position, QSize frame, const QRect& available);

    // Arranging: the elements of each menu shown are arranged by hand
    // instead of tried out ("Arrange" toggles it).
    void setArranging(bool on);
    bool arranging() const { return arranging_; }

    // The arranger shown, or null while the menu is tried out.
    ArrangerPanel* arranger() const { return arranger_; }

    // Checks the CD folder of the menu shown, as --check does, shows the
    // findings beside the menu and checks again whenever the folder changes.
    void checkFolder();
    void hideFindings();
    CheckPane* checkPane() const { return pane_; }
    // What opens a button's document or web address for real.
    ButtonTry& buttonTry() { return try_; }
    // Selects what `f` concerns: its button, or the block while arranging.
    void chooseFinding(const Finding& f);

  signals:
    // The check shown in the pane is done.
    void checked();
    // The menu shown was made anew (another menu, the other mode).
    void contentChanged();
    // The window has been placed on the screen for good after it was first
    // shown (once the window manager's frame is known).
    void placedOnScreen();

  protected:
    void showEvent(QShowEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;

  private:
    void addKeys();
    void orderTabs();
    // `keepPlace`: the window stays where it is (a switch of mode), else it
    // goes where the menu's file puts it.
    void showCurrent(bool keepPlace = false);
    // The most of the screen the menu may take, below the menu bar and
    // above the status line; empty before the window has a screen.
    QSize roomForMenu() const;
    // Places the window's controls for its font; `keepPlace` as above.
    void layOut(bool keepPlace = false);
    int statusHeight() const;
    // The most the buttons and the status line take under the menu.
    int controlsHeight() const;
    void buttonClicked(int number);
    void back();
    void place();
    // The arranger for `doc`, or null (and the reason on the status line).
    QWidget* arrangerFor(const MenuDocument& doc);
    // In place of a menu that is not there.
    QWidget* startPage(const MenuDocument& doc);
    void addWindowActions();
    void openFolder();
    void openSample();
    void exportPicture();
    // A button of the menu tried out, opened for real where the desktop can.
    void tryForReal(const ButtonCommand& command);
    int paneWidth() const;

    QVector<MenuDocument> history_;  // the first menu first, the one shown last
    QMenuBar* menuBar_ = nullptr;
    QWidget* content_ = nullptr;
    QSize inner_;                 // the menu's, the arranger's or the message's size
    bool arrangerShown_ = false;  // the arranger, with its taller status line
    QPushButton* back_ = nullptr;
    QLabel* status_ = nullptr;
    bool placedOnce_ = false;
    bool framed_ = false;  // placed again for the window manager's frame
    QPushButton* arrange_ = nullptr;
    bool arranging_ = false;
    ArrangedMenus arranged_;
    QPointer<ArrangerPanel> arranger_;
    CheckPane* pane_ = nullptr;
    FolderCheck* check_ = nullptr;
    ButtonTry try_;
};

}  // namespace preview
