#pragma once
// The preview: the menu in a window placed and captioned as the file says,
// and under it a status line that tells what the player would do for a
// clicked button. A sub-menu opens in the same window; Back returns.

#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <QWidget>

#include "preview/menu_document.h"

namespace preview {

class MenuSurface;

// The preview's own name, where the menu gives none (a file that cannot be shown).
inline const QString kPreviewTitle = QStringLiteral("Plinthar Graphic Menu Preview");

// Controls: the menu "Menu" (see MenuSurface) or, for a file that cannot be
// shown, the message "Error"; then "Back" and "Status".
class PreviewWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewWindow(const MenuDocument& doc, QWidget* parent = nullptr);

    const MenuDocument& current() const { return history_.back(); }
    // Where line 4 puts a window of `frame` size on a screen of `available` area.
    static QPoint ScreenPosition(int position, QSize frame, const QRect& available);

  signals:
    // The window has been placed on the screen for good after it was first
    // shown (once the window manager's frame is known).
    void placedOnScreen();

  protected:
    void showEvent(QShowEvent*) override;

  private:
    void showCurrent();
    void buttonClicked(int number);
    void back();
    void place();

    QVector<MenuDocument> history_;  // the first menu first, the one shown last
    QWidget* content_ = nullptr;
    QPushButton* back_ = nullptr;
    QLabel* status_ = nullptr;
    bool placedOnce_ = false;
};

}  // namespace preview
