// The preview window's check: the pane of findings to the right of the
// menu, kept up to date while the CD folder changes.
#include <QDir>
#include <QFileInfo>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/window/check_pane.h"
#include "preview/window/folder_check.h"
#include "preview/window/preview_window.h"
#include "widgets/announcement.h"

namespace preview {

// A floor of 300 pixels under a width of 44 average characters: at 8 pixels a character the pane
// gets 352, at 6 the product is 264 and 300 wins.
int PreviewWindow::paneWidth() const {
    return std::max(300, 44 * fontMetrics().averageCharWidth());
}

void PreviewWindow::checkFolder() {
    // The check starts from the first menu in the history, so with no path or an unreadable file
    // there it has nowhere to begin.
    if (history_.front().path.isEmpty() || !history_.front().readable) return;
    // Made on the first check and kept after that, so the signals are connected once and a later
    // check does not report twice.
    if (!pane_) {
        pane_ = new CheckPane(this);
        check_ = new FolderCheck(this);
        connect(pane_, &CheckPane::findingChosen, this, &PreviewWindow::chooseFinding);
        connect(pane_, &CheckPane::closeRequested, this, &PreviewWindow::hideFindings);
        connect(check_, &FolderCheck::started, pane_, &CheckPane::showChecking);
        connect(check_, &FolderCheck::finished, this,
                [this](const CheckReport& report, const QDateTime& when, qint64) {
                    pane_->showReport(report, when);
                    widgets::Announce(*this, pane_->status());
                    emit checked();
                });
    }
    // Read before show() changes it. A pane just made counts as hidden too, so the first check
    // also lays the window out again.
    const bool shown = !pane_->isHidden();
    pane_->show();
    if (!shown) {
        layOut(true);
        orderTabs();
    }
    // The whole tree from its first menu, as --check does.
    check_->start(history_.front().path);
    pane_->findChild<QWidget*>(QStringLiteral("Problems"))->setFocus(Qt::OtherFocusReason);
}

void PreviewWindow::hideFindings() {
    // No pane exists until the first check has been asked for.
    if (!pane_ || pane_->isHidden()) return;
    check_->stop();
    pane_->hide();
    layOut(true);
    orderTabs();
}

void PreviewWindow::chooseFinding(const Finding& f) {
    // A finding of a sub-menu opens it, as its button would; Back returns.
    if (!f.file.isEmpty() && f.file.compare(current().fileName, Qt::CaseInsensitive) != 0) {
        const QString sub = QDir(current().directory).filePath(f.file);
        // Only an existing .ini can be opened as a menu; a finding about another file is told in
        // the status line and the window stays where it is.
        if (!f.file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) ||
            !QFileInfo(sub).isFile()) {
            status_->setText(QStringLiteral("%1: %2").arg(FindingPlace(f), f.what));
            return;
        }
        history_.append(LoadMenuDocument(sub));
        showCurrent(true);
    }
    // While arranging, the block is looked up by its one fixed name; otherwise button 3 is sought
    // as "Button(3)".
    const QString target =
        arranger_ ? QStringLiteral("ArrangeBlock") : QStringLiteral("Button(%1)").arg(f.button);
    QWidget* w = f.button > 0 && content_ ? content_->findChild<QWidget*>(target) : nullptr;
    status_->setText(QStringLiteral("%1: %2").arg(FindingPlace(f), f.what));
    if (w) {
        w->setFocus(Qt::OtherFocusReason);
        widgets::Announce(*this, status_->text());
    }
}

}  // namespace preview
