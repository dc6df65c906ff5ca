/*
 * Lays out the shell that the disc dialogs fill in and walks it through a run of work. The start
 * button calls the subclass's startWork(), which uses begin() to lock its controls and turn Close
 * into Cancel; setProgress() and setStatus() report meanwhile, and end() lifts the lock. reject()
 * is the shared way out: it closes an idle dialog, but on a busy one it cancels the job and leaves
 * the closing to end().
 */
#include "preview/road/road_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>

namespace preview {

QLabel* RoadNote(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

RoadDialog::RoadDialog(const QString& title, const QString& startText, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setAccessibleName(title);
    // Wide enough for the notes to wrap in a few lines, whatever the font.
    constexpr int kCharacters = 72;
    setMinimumWidth(fontMetrics().averageCharWidth() * kCharacters);
    auto* layout = new QVBoxLayout(this);
    top_ = new QVBoxLayout;
    layout->addLayout(top_);
    findings_ = new QPlainTextEdit(this);
    findings_->setObjectName(QStringLiteral("findings"));
    findings_->setAccessibleName(QStringLiteral("Findings"));
    findings_->setReadOnly(true);
    findings_->setTabChangesFocus(true);
    findings_->setPlaceholderText(QStringLiteral("What the check finds shows here."));
    findings_->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    layout->addWidget(findings_, 1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(QStringLiteral("Progress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    layout->addWidget(progress_);
    status_ = RoadNote(QStringLiteral("status"), QString(), this);
    status_->setAccessibleName(QStringLiteral("Status"));
    layout->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(startText, QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("start"));
    start_->setDefault(true);
    close_ = buttons->addButton(QDialogButtonBox::Close);
    close_->setObjectName(QStringLiteral("close"));
    // Otherwise Close would become the default button on taking the focus, and Enter would press
    // it instead of the start button.
    close_->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(start_, &QPushButton::clicked, this, [this] {
        if (!busy()) startWork();
    });
    connect(close_, &QPushButton::clicked, this, &RoadDialog::reject);
}

void RoadDialog::reject() {
    if (!busy()) {
        QDialog::reject();
        return;
    }
    // Cancel first; the dialog closes once the work has left things in order.
    job_.cancel();
    // The Cancel button leaves the dialog open to show how the work ended. Escape or the window's
    // own close control arrives without close_ as the sender, so end() then closes the dialog too.
    closeWhenDone_ = sender() != close_;
    setStatus(QStringLiteral("Cancelling\u2026"));
}

void RoadDialog::begin(const QString& status, QList<QWidget*> lock) {
    locked_ = std::move(lock);
    // The start button joins the list so that end() frees it with the rest.
    locked_ << start_;
    for (QWidget* w : locked_) w->setEnabled(false);
    close_->setText(QStringLiteral("Cancel"));
    close_->setToolTip(QStringLiteral("Stop (Escape); nothing half-made is left"));
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%p%"));
    closeWhenDone_ = false;
    setStatus(status);
}

void RoadDialog::end(const QString& status) {
    // Every locked control comes out enabled, whatever it was before begin(); a subclass that
    // wants one disabled must set that after end().
    for (QWidget* w : locked_) w->setEnabled(true);
    locked_.clear();
    close_->setText(QStringLiteral("Close"));
    close_->setToolTip(QString());
    setStatus(status);
    // Sent before the dialog may close, with the controls already free again.
    emit workEnded();
    if (closeWhenDone_) QDialog::reject();
}

void RoadDialog::showFindings(const QString& findings) {
    findings_->setPlainText(findings.trimmed());
}

void RoadDialog::setProgress(const QString& stage, int percent) {
    progress_->setValue(percent);
    // arg() fills %1 and leaves %p to the bar: stage "Copying" at 40 reads "Copying: 40%".
    progress_->setFormat(QStringLiteral("%1: %p%").arg(stage));
    progress_->setAccessibleDescription(progress_->text());
}

void RoadDialog::setStatus(const QString& status) {
    status_->setText(status);
    status_->setAccessibleDescription(status);
}

}  // namespace preview
