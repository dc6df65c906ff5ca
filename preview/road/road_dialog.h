#pragma once
// What the disc's dialogs share: the findings of the check, a progress bar,
// a status line, the button that starts the work and the one that cancels
// it or closes the dialog. The work runs off the window's thread; closing
// the dialog while it runs cancels it first.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "preview/road/background_job.h"

namespace preview {

// Controls: "findings", "progress", "status", the start button "start"
// and "close" (Cancel while the work runs).
class RoadDialog : public QDialog {
    Q_OBJECT
  public:
    RoadDialog(const QString& title, const QString& startText, QWidget* parent);

    BackgroundJob* job() { return &job_; }
    bool busy() const { return job_.running(); }

  public slots:
    void reject() override;

  signals:
    // The work started by the start button has ended, done or not.
    void workEnded();

  protected:
    // The layout the dialog's own controls go in, above the findings.
    QVBoxLayout* top() const { return top_; }
    QPushButton* startButton() const { return start_; }
    // The work begins: the controls `lock` are disabled until it ends.
    void begin(const QString& status, QList<QWidget*> lock);
    // It ended: `findings` shown (replacing the check's), `status` said.
    void end(const QString& status);
    void showFindings(const QString& findings);
    void setProgress(const QString& stage, int percent);
    void setStatus(const QString& status);

    // Runs the dialog's work; called by the start button.
    virtual void startWork() = 0;

  private:
    BackgroundJob job_;
    QVBoxLayout* top_;
    QPlainTextEdit* findings_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton* start_;
    QPushButton* close_;
    QList<QWidget*> locked_;
    bool closeWhenDone_ = false;
};

// A label for a dialog's notes: wrapped, plain, selectable.
QLabel* RoadNote(const QString& name, const QString& text, QWidget* parent);

}  // namespace preview
