/*
 * Shows a menu's background in a scrolling view with three movable elements on top, and turns
 * zoom, key and menu commands into changes of the arrangement. The panel owns one SurfaceScale
 * that the surface and the elements hold by reference, so after writing to it the panel must tell
 * them to follow or repaint. Edits go out through menu_.change(); the menu's changed signal comes
 * back to follow(), which refreshes the elements and sends a new status text. Saving runs through
 * questions first and may loop back through a reload when the file on disk has changed.
 */
#include "preview/arranger/arranger_panel.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "preview/arranger/placement_dialog.h"
#include "preview/drawing/menu_surface.h"

namespace preview {

namespace {

// The zooms a step goes through.
constexpr double kZooms[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
// Room around the background while it does not fit the view, so that an
// element partly off the background can still be taken at its edge.
constexpr int kMargin = 24;

// The background the elements are arranged on, zoomed, and the margin around it.
class ArrangeSurface : public QWidget {
  public:
    // Keeps references to the document and the scale, so a later zoom or margin needs no setter
    // here, only a resize or update from layOut(). background_ stays null when the document has no
    // image, which is what paintEvent tests.
    ArrangeSurface(const MenuDocument& doc, const SurfaceScale& scale, QWidget* parent)
        : QWidget(parent), doc_(doc), scale_(scale) {
        setObjectName(QStringLiteral("ArrangeSurface"));
        setAccessibleName(QStringLiteral("Menu background"));
        // Drawn once in the screen's own format, so that a drag repaints by copying.
        if (doc.background.image)
            background_ = doc.background.image->convertToFormat(QImage::Format_RGB32);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // With no margin the background covers the widget exactly and the dark fill is skipped,
        // since it would be painted over at once.
        const QRect back = scale_.toView(QRect(QPoint(0, 0), doc_.size));
        if (back != rect()) p.fillRect(e->rect(), palette().color(QPalette::Dark));
        if (background_.isNull()) {
            PaintMissingBackground(p, back, doc_.background);
            return;
        }
        if (scale_.zoom == 1.0) {
            // At zoom 1 only the exposed part is copied, without scaling. The shift turns view
            // coordinates into image coordinates: with a margin of 24, a dirty area starting at
            // (30, 40) is read from (6, 16) of the image.
            const QRect shown = e->rect() & back;
            p.drawImage(shown, background_, shown.translated(-back.topLeft()));
        } else {
            // Smoothing is for shrinking only; enlarged pixels keep their hard edges, so that
            // single pixels can be told apart while arranging.
            p.setRenderHint(QPainter::SmoothPixmapTransform, scale_.zoom < 1.0);
            p.drawImage(back, background_);
        }
        paintGuides(p);
    }

  public:
    // Lines in background pixels, drawn across the background while a drag
    // snaps to them; only the rows and columns they pass are drawn again.
    void setGuides(const QVector<int>& xs, const QVector<int>& ys) {
        // A drag may report the same lines at many mouse moves, and those cost no repaint. The old
        // strips must be marked before xs_ and ys_ are replaced, because guideRects() works from
        // these fields; otherwise the former lines would stay on the screen. Two empty lists clear
        // the guides.
        if (xs == xs_ && ys == ys_) return;
        for (const QRect& r : guideRects()) update(r);
        xs_ = xs;
        ys_ = ys;
        for (const QRect& r : guideRects()) update(r);
    }

  protected:
    void paintGuides(QPainter& p) {
        const QColor colour(255, 0, 200);
        for (const QRect& r : guideRects()) p.fillRect(r, colour);
    }

  private:
    // One strip, one view pixel thick, for each guide, used both to paint and to invalidate, so
    // the two cannot disagree. A guide on the right or bottom edge would fall just outside the
    // background and is pulled in: on a background 640 wide at zoom 1 without margin, x = 640 is
    // drawn in column 639.
    QVector<QRect> guideRects() const {
        const QRect back = scale_.toView(QRect(QPoint(0, 0), doc_.size));
        QVector<QRect> out;
        for (int x : xs_) {
            const int at = scale_.toView(QRect(x, 0, 0, 0)).left();
            out << QRect(std::min(at, back.right()), back.top(), 1, back.height());
        }
        for (int y : ys_) {
            const int at = scale_.toView(QRect(0, y, 0, 0)).top();
            out << QRect(back.left(), std::min(at, back.bottom()), back.width(), 1);
        }
        return out;
    }

    const MenuDocument& doc_;
    const SurfaceScale& scale_;
    QImage background_;
    QVector<int> xs_, ys_;
};

}  // namespace

ArrangerPanel::ArrangerPanel(ArrangedMenu& menu, QWidget* parent)
    : QScrollArea(parent), menu_(menu) {
    setObjectName(QStringLiteral("Arranger"));
    setAccessibleName(QStringLiteral("Arranging %1").arg(menu_.document().fileName));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    // The focus goes round the elements alone.
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    surface_ = new ArrangeSurface(menu_.document(), scale_, this);
    setWidget(surface_);
    // The text area lies lowest, as the player draws it first; Tab goes
    // from the block to the text area to the corner box.
    for (Element e : {Element::TextArea, Element::Block, Element::CornerBox}) {
        // The order of creation fixes the indices: 0 is the text area, 1 the block, 2 the corner
        // box. The tab order below and keyPressEvent() rely on them, so a change here must be made
        // there too.
        auto* element = new ArrangerElement(menu_, e, scale_, surface_);
        connect(element, &ArrangerElement::selected, this, &ArrangerPanel::select);
        connect(element, &ArrangerElement::buttonOpened, this, &ArrangerPanel::buttonOpened);
        connect(element, &ArrangerElement::placeAsked, this, &ArrangerPanel::placeExactly);
        connect(
            element, &ArrangerElement::guides, surface_,
            [surface = static_cast<ArrangeSurface*>(surface_)](
                const QVector<int>& xs, const QVector<int>& ys) { surface->setGuides(xs, ys); });
        elements_.append(element);
    }
    setTabOrder(elements_[1], elements_[0]);
    setTabOrder(elements_[0], elements_[2]);
    layOut();
    connect(&menu_, &ArrangedMenu::changed, this, &ArrangerPanel::follow);
    // The star in the status text depends on whether there are unsaved steps, so the text is also
    // sent again when the undo stack becomes clean or stops being so.
    connect(&menu_.steps(), &QUndoStack::cleanChanged, this,
            [this] { emit statusChanged(status()); });
}

// Sizes the surface for the current zoom and places the elements anew. A background of 800 x 600
// at zoom 1.5 becomes 1200 x 900; in a view of 1000 x 800 it does not fit, so the margin of 24 on
// each side makes the surface 1248 x 948. The origin has to be set before follow(), since the
// elements read it through the shared scale.
void ArrangerPanel::layOut() {
    const QSize back = menu_.document().size;
    const QSize zoomed(static_cast<int>(std::lround(back.width() * scale_.zoom)),
                       static_cast<int>(std::lround(back.height() * scale_.zoom)));
    // No margin while the whole background is in view: the menu then stands
    // exactly where it stands while it is tried out.
    const QSize view = maximumViewportSize();
    // The view is measured as if no scroll bars were shown, so their coming and going cannot flip
    // this choice back and forth.
    const bool fits = zoomed.width() <= view.width() && zoomed.height() <= view.height();
    const int margin = fits ? 0 : kMargin;
    scale_.origin = QPoint(margin, margin);
    surface_->resize(zoomed + QSize(2 * margin, 2 * margin));
    for (ArrangerElement* e : elements_) e->follow();
    surface_->update();
}

// A new view size can change whether the background fits, and with it the margin and the origin of
// the elements.
void ArrangerPanel::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    layOut();
}

// Clamps to the ends of the ladder but accepts values between its steps, as zoomToFit() needs. The
// centre is worked out in background pixels with the old zoom and origin, and turned back with the
// new ones after layOut(), which may have changed the margin. In a view 800 wide with margin 24
// and scrolled to 124, the centre is 124 + 400 - 24 = 500; at zoom 2 it lies at 1024, so the bar
// goes to 624.
void ArrangerPanel::setZoom(double zoom) {
    zoom = std::clamp(zoom, kZooms[0], std::end(kZooms)[-1]);
    if (zoom == scale_.zoom) return;
    // The point at the view's centre stays there.
    const QPointF centre =
        (QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) +
         QPointF(viewport()->width(), viewport()->height()) / 2 - scale_.origin) /
        scale_.zoom;
    scale_.zoom = zoom;
    layOut();
    const QPointF now = centre * zoom + scale_.origin;
    // The scroll bars limit these values to their range, so near a border the centre may shift.
    horizontalScrollBar()->setValue(static_cast<int>(now.x() - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(static_cast<int>(now.y() - viewport()->height() / 2.0));
    emit zoomChanged(zoom);
    emit statusChanged(status());
}

void ArrangerPanel::zoomBy(int steps) {
    const double* at = std::lower_bound(std::begin(kZooms), std::end(kZooms), scale_.zoom - 1e-9);
    // Between two steps, the first step down is the lower one.
    if (steps < 0 && (at == std::end(kZooms) || *at > scale_.zoom + 1e-9)) ++steps;
    // Steps beyond either end stay on the last zoom there: at 8.0 a further step up gives index 10
    // again, and setZoom() then returns without a signal. From exactly 1.0, index 4, a step up
    // gives 1.5 and a step down 2/3.
    const auto index =
        std::clamp<std::ptrdiff_t>(at - std::begin(kZooms) + steps, 0, std::size(kZooms) - 1);
    setZoom(kZooms[index]);
}

// The tighter of the two ratios decides: 1600 x 1200 in a view of 800 x 700 gives 0.5 and about
// 0.58, so 0.5. A small background is not enlarged beyond 1, and an empty one is left alone
// because its size is the divisor. setZoom() still holds the result at 0.25 or more.
void ArrangerPanel::zoomToFit() {
    const QSize back = menu_.document().size;
    const QSize view = maximumViewportSize();
    if (back.isEmpty()) return;
    const double fit = std::min(static_cast<double>(view.width()) / back.width(),
                                static_cast<double>(view.height()) / back.height());
    setZoom(std::min(1.0, fit));
}

void ArrangerPanel::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(e);
        return;
    }
    // One step for each wheel event, whatever the size of its delta. The event is accepted even
    // without vertical travel, so Ctrl with the wheel does not scroll.
    if (e->angleDelta().y() != 0) zoomBy(e->angleDelta().y() > 0 ? 1 : -1);
    e->accept();
}

void ArrangerPanel::keyPressEvent(QKeyEvent* e) {
    // The arrows move the selection, never the view, wherever the focus came to rest.
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The key is passed on as a new event with the same type, key and modifiers, after the
            // selected element has taken the focus. Without a selection the arrows go to the
            // scroll area like other keys.
            if (anySelected_) {
                QWidget* element = elements_[selected_ == Element::TextArea ? 0
                                             : selected_ == Element::Block  ? 1
                                                                            : 2];
                element->setFocus(Qt::OtherFocusReason);
                QKeyEvent again(e->type(), e->key(), e->modifiers());
                QCoreApplication::sendEvent(element, &again);
                return;
            }
            break;
        default:
            break;
    }
    QScrollArea::keyPressEvent(e);
}

// The elements read the flag through the shared scale, so a repaint is enough and no geometry
// changes.
void ArrangerPanel::setShowingStates(bool on) {
    scale_.states = on;
    for (ArrangerElement* e : elements_) e->update();
}

void ArrangerPanel::select(Element which) {
    // Selecting the same element again must not scroll the view, for instance when keyPressEvent()
    // hands the focus back. selected_ starts as the block but means nothing until anySelected_ is
    // set.
    if (anySelected_ && selected_ == which) return;
    selected_ = which;
    anySelected_ = true;
    for (ArrangerElement* e : elements_) e->setSelected(e->element() == which);
    for (ArrangerElement* e : elements_)
        if (e->element() == which) ensureWidgetVisible(e, kMargin, kMargin);
    emit statusChanged(status());
}

void ArrangerPanel::stepGap(int by) {
    const model::MenuPlacement& p = menu_.arrangement().placement;
    menu_.change(WithGap(p, p.fit.Gap + by), QStringLiteral("Change gap"));
}

void ArrangerPanel::placeExactly() {
    // Without a selection the block is chosen first, so that the dialog, the step's name and the
    // frame on the surface agree on the element.
    if (!anySelected_) select(Element::Block);
    PlacementDialog dialog(menu_.arrangement(), selected_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    menu_.change(dialog.placement(),
                 QStringLiteral("Place %1").arg(ElementName(selected_).toLower()));
}

// Orientation 0 becomes 1, and any other value becomes 0.
void ArrangerPanel::turn() {
    const model::MenuPlacement& p = menu_.arrangement().placement;
    menu_.change(WithOrientation(p, p.Orientation == 0 ? 1 : 0),
                 QStringLiteral("Change orientation"));
}

void ArrangerPanel::follow() {
    for (ArrangerElement* e : elements_) e->follow();
    emit statusChanged(status());
}

// Built afresh from the current state at each call, for example "main.ini* (67 %): " at zoom 2/3
// with unsaved steps, followed by the selected element's description. Problems take the second
// line before the note of the last save, and that note shows only while nothing is modified.
QString ArrangerPanel::status() const {
    const Arrangement& a = menu_.arrangement();
    QString text = menu_.document().fileName;
    if (menu_.modified()) text += QLatin1Char('*');  // steps not saved yet
    if (scale_.zoom != 1.0)
        text += QStringLiteral(" (%1 %)").arg(static_cast<int>(std::lround(scale_.zoom * 100)));
    text += QStringLiteral(": ");
    text += anySelected_ ? a.describe(selected_)
                         : QStringLiteral("click an element or press Tab to select one.");
    const QStringList problems = a.problems();
    if (!problems.isEmpty())
        text += QStringLiteral("\nWarning: ") + problems.join(QStringLiteral("; ")) + '.';
    else if (!lastSaved_.isEmpty() && !menu_.modified())
        text += '\n' + lastSaved_;
    return text;
}

// Returns true when saving may go on: nothing lies outside, or the author chose Save. Cancel is
// the default button, so a hasty Enter does not save.
bool ArrangerPanel::askToSaveOutside() {
    const QVector<Element> outside = menu_.arrangement().outside();
    if (outside.isEmpty()) return true;
    QStringList names;
    for (Element e : outside) names << ElementName(e).toLower();
    // The texts are filled in by one arg() call with several arguments, so a percent sign in the
    // file name is not taken for a place marker.
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("In %1 the %2 %3 not wholly on the background: the player "
                                   "would cut %4 off. Save all the same?")
                        .arg(menu_.document().fileName, names.join(QStringLiteral(" and the ")),
                             outside.size() == 1 ? QStringLiteral("lies") : QStringLiteral("lie"),
                             outside.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
                    QMessageBox::Save | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SaveOutside"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

void ArrangerPanel::save() {
    if (!askToSaveOutside()) return;
    const ArrangedMenu::Saved done = menu_.save();
    // This case comes before the general error because it carries an error text too, but offers
    // ways out instead of a mere message.
    if (done.changedOnDisk) {
        saveRefused(done.error);
        return;
    }
    if (!done.error.isEmpty()) {
        QMessageBox box(
            QMessageBox::Critical, windowTitle(),
            QStringLiteral("%1 could not be saved.\n%2").arg(menu_.document().fileName, done.error),
            QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("SaveFailed"));
        box.exec();
        return;
    }
    // Set before the signals, because status() reads it.
    lastSaved_ = QStringLiteral("Saved %1.").arg(menu_.document().fileName);
    emit saved(menu_.document().fileName);
    emit statusChanged(status());
}

// The file changed since it was read: nothing is lost, whichever the author picks.
void ArrangerPanel::saveRefused(const QString& why) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("%1\nSave the arrangement under another name, or read the "
                                   "file again and apply this arrangement to it?")
                        .arg(why),
                    QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SaveRefused"));
    QPushButton* saveAs = box.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
    saveAs->setObjectName(QStringLiteral("SaveAs"));
    QPushButton* reload =
        box.addButton(QStringLiteral("&Reload and Apply"), QMessageBox::ApplyRole);
    reload->setObjectName(QStringLiteral("ReloadAndApply"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // Compared by pointer, since both buttons are added by hand; Cancel or closing the box matches
    // neither and leaves everything as it was.
    if (box.clickedButton() == reload) {
        const QString failed = menu_.reloadKeepingArrangement();
        if (!failed.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), failed);
            return;
        }
        // Goes through the whole of save() again, so the question about elements outside is asked
        // anew for the reloaded file, and another change on disk would lead back here.
        save();
    } else if (box.clickedButton() == saveAs) {
        const QString other = QFileDialog::getSaveFileName(
            this, QStringLiteral("Save the Arrangement As"),
            QFileInfo(menu_.document().path).absolutePath(),
            QStringLiteral("Menu Definition Files (*.ini);;All Files (*)"), nullptr,
            QFileDialog::DontUseNativeDialog);
        // An empty name means that the file dialog was cancelled.
        if (other.isEmpty()) return;
        const QString failed = menu_.saveAs(other);
        if (!failed.isEmpty())
            QMessageBox::critical(this, windowTitle(), failed);
        else
            lastSaved_ = QStringLiteral("Saved as %1.").arg(QFileInfo(other).fileName());
        emit statusChanged(status());
    }
}

}  // namespace preview
