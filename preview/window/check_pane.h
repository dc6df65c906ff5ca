#pragma once
// The findings of the check beside the menu: the problems and the notes in
// two lists, each finding with its file, its line, what is wrong and what to
// do, and under them when the folder was checked last and what came of it.

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "preview/window/check_findings.h"

namespace preview {

// Controls: "CheckPane" with the lists "Problems" and "Notes" (Enter or a
// double click chooses a finding), the line "CheckStatus" and the button
// "CloseFindings".
class CheckPane : public QWidget {
    Q_OBJECT
  public:
    explicit CheckPane(QWidget* parent = nullptr);

    void showChecking();
    void showReport(const CheckReport& report, const QDateTime& when);
    QString status() const { return status_->text(); }
    const QVector<Finding>& findings() const { return findings_; }

  signals:
    void findingChosen(const preview::Finding& finding);
    void closeRequested();

  private:
    QListWidget* addList(const QString& name, const QString& heading, int stretch);
    void fill(QListWidget* list, bool problems);

    QListWidget* problems_ = nullptr;
    QListWidget* notes_ = nullptr;
    QLabel* problemsHeading_ = nullptr;
    QLabel* notesHeading_ = nullptr;
    QLabel* status_ = nullptr;
    QVector<Finding> findings_;
};

}  // namespace preview
