#pragma once
// The disc's choices that the image and the burn share: the label, shown
// live as each tree and Windows will show it; the program autorun.inf
// starts, chosen among the disc's files; the disc kind, with a bar of what
// the folder takes of it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "disc/disc_kind.h"
#include "preview/document/menu_document.h"
#include "preview/road/folder_survey.h"

namespace preview {

// A combo box of what autorun.inf can start: "Nothing" first, then the
// disc's files once the survey is in.
class AutorunBox : public QComboBox {
    Q_OBJECT
  public:
    AutorunBox(const QString& nothing, QWidget* parent);
    void fill(const FolderSurvey& survey);
    // The command chosen ("\SETUP\SETUP.EXE"); empty for nothing.
    QString command() const;
};

// Controls: "label" with "labelShown" under it, "autorun" with
// "autorunProblem", "discKind" and its bar "capacity".
class DiscOptions : public QWidget {
    Q_OBJECT
  public:
    // For the CD folder of `doc`, its caption the label unless changed.
    explicit DiscOptions(const MenuDocument& doc, QWidget* parent = nullptr);

    void setSurvey(const FolderSurvey& survey);
    QString label() const { return label_->text(); }
    QString autorun() const { return autorun_->command(); }
    disc::DiscKind disc() const;
    // What the CD folder takes on a disc, about; 0 before the survey.
    std::uint64_t used() const { return used_; }
    // Why the disc cannot be made as chosen (an autorun that starts
    // nothing, a folder larger than the disc); empty when it can.
    QString problem() const { return problem_; }

  signals:
    void changed();

  private:
    void showLabel();
    void judge();

    QString root_;
    QLineEdit* label_;
    QLabel* labelShown_;
    AutorunBox* autorun_;
    QLabel* autorunProblem_;
    QComboBox* disc_;
    QProgressBar* capacity_;
    std::uint64_t used_ = 0;
    bool surveyed_ = false;
    QString problem_;
};

// "12.3 MB" and the like, for people.
QString Megabytes(std::uint64_t bytes);

}  // namespace preview
