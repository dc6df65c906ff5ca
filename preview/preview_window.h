#pragma once
// The preview: the menu in a window placed and captioned as the file says,
// and under it a status line that tells what the player would do for a
// clicked button. A sub-menu opens in the same window; Back returns.

#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <QWidget>

#include "preview/arranged_menus.h"
#include "preview/menu_document.h"

namespace preview {

class MenuSurface;

// The preview's own name, where the menu gives none (a file that cannot be shown).
inline const QString kPreviewTitle = QStringLiteral("Plinthar Graphic Menu Preview");

// Controls: the menu "Menu" (see MenuSurface) or, for a file that cannot be
// shown, the message "Error"; then "Back", "Arrange" and "Status". While
// arranging, the menu is the arranger "Arranger" (see ArrangerPanel).
class PreviewWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewWindow(const MenuDocument& doc, QWidget* parent = nullptr);

    const MenuDocument& current() const { return history_.back(); }
    // Where line 4 puts a window of `frame` size on a screen of `available` area.
    static QPoint ScreenPosition(int position, QSize frame, const QRect& available);

    // Arranging: the elements of each menu shown are arranged by hand
    // instead of tried out ("Arrange" toggles it).
    void setArranging(bool on);
    bool arranging() const { return arranging_; }

  signals:
    // The window has been placed on the screen for good after it was first
    // shown (once the window manager's frame is known).
    void placedOnScreen();

  protected:
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;

  private:
    void showCurrent();
    void buttonClicked(int number);
    void back();
    void place();
    // The arranger for `doc`, or null (and the reason on the status line).
    QWidget* arrangerFor(const MenuDocument& doc);

    QVector<MenuDocument> history_;  // the first menu first, the one shown last
    QWidget* content_ = nullptr;
    QPushButton* back_ = nullptr;
    QLabel* status_ = nullptr;
    bool placedOnce_ = false;
    QPushButton* arrange_ = nullptr;
    bool arranging_ = false;
    ArrangedMenus arranged_;
};

}  // namespace preview
