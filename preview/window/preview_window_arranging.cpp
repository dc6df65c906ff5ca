// The preview window's arranging: the toggle, the arranger in place of the
// menu, and the question before a window with unsaved arrangements closes.
#include <QCloseEvent>

#include "preview/arranger/arranger_panel.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "preview/window/preview_window.h"

namespace preview {

void PreviewWindow::setArranging(bool on) {
    // Nothing to arrange until a menu is open (the start page).
    if (arranging_ == on || (on && !current().ok())) {
        arrange_->setChecked(arranging_);
        return;
    }
    arranging_ = on;
    arrange_->setChecked(on);
    showCurrent(true);
}

QWidget* PreviewWindow::arrangerFor(const MenuDocument& doc) {
    QString why;
    ArrangedMenu* menu = arranged_.open(doc, &why);
    if (!menu) {
        status_->setText(QStringLiteral("%1 cannot be arranged: %2").arg(doc.fileName, why));
        return nullptr;
    }
    auto* panel = new ArrangerPanel(*menu, this);
    connect(panel, &ArrangerPanel::statusChanged, status_, &QLabel::setText);
    connect(panel, &ArrangerPanel::buttonOpened, this, &PreviewWindow::buttonClicked);
    // The menu tried out after arranging shows what was saved.
    connect(panel, &ArrangerPanel::saved, this,
            [this] { history_.back() = LoadMenuDocument(current().path); });
    status_->setText(panel->status());
    arranger_ = panel;
    return panel;
}

void PreviewWindow::closeEvent(QCloseEvent* e) {
    if (!arranged_.mayClose(this)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace preview
