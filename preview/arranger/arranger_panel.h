#pragma once
// The arranger: a menu's background with its three elements to arrange, in
// a view that scrolls and zooms, so that a background larger than the
// screen can be arranged all the same. What is selected, where it stands and
// what is wrong is told through status(), for the window's status line; the
// window's Arrange and View menus call the steps below.

#include <QScrollArea>

#include "preview/arranger/arranged_menu.h"
#include "preview/arranger/arranger_element.h"

namespace preview {

// Controls: the view "Arranger", its surface "ArrangeSurface" with the
// elements "ArrangeTextArea", "ArrangeBlock" and "ArrangeCornerBox"; the
// questions "SaveOutside" and "SaveRefused", the message "SaveFailed".
class ArrangerPanel : public QScrollArea {
    Q_OBJECT
  public:
    // `menu` outlives the panel.
    ArrangerPanel(ArrangedMenu& menu, QWidget* parent = nullptr);

    QString status() const;
    ArrangedMenu& menu() { return menu_; }

    // The zoom: one pixel of the background is `zoom()` pixels of the view.
    double zoom() const { return scale_.zoom; }
    void setZoom(double zoom);
    // A step up or down the ladder of zooms (25 % to 800 %).
    void zoomBy(int steps);
    // The zoom at which the whole background fits the view.
    void zoomToFit();

    // The steps the window's menus offer.
    void stepGap(int by);
    // The selected element's exact numbers, typed in the question
    // "PositionAndSize"; one step.
    void placeExactly();
    void turn();
    void save();
    // Shows each button's over image under the pointer and its down image
    // while it is pressed, as the player would.
    void setShowingStates(bool on);
    bool showingStates() const { return scale_.states; }

  signals:
    void statusChanged(const QString& text);
    // A double click on a button of the block: the window may open its sub-menu.
    void buttonOpened(int number);
    void saved(const QString& fileName);
    void zoomChanged(double zoom);

  protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void follow();
    void layOut();
    void select(Element which);
    bool askToSaveOutside();
    void saveRefused(const QString& why);

    ArrangedMenu& menu_;
    QWidget* surface_ = nullptr;
    QVector<ArrangerElement*> elements_;
    SurfaceScale scale_;
    Element selected_ = Element::Block;
    bool anySelected_ = false;
    QString lastSaved_;
};

}  // namespace preview
