#pragma once
// Page 12, "Finishing and Saving": the name of the Menu Definition File, the
// Finish button and the note on placing the elements later. Leaving the name
// box checks the name; the window runs Finish, which reads every page.

#include <QObject>
#include <QString>

class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class HighlightStrip;

class FinishingPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(12)). The name check's
    // questions stand over `window`.
    FinishingPage(QWidget* frame, float twipp, widgets::Host& host, QWidget* window);

    // The Menu Definition File's name, Text9.
    QString iniName() const;
    void setIniName(const QString& name);
    void focusFinish();

    // HLBack(1), which the window's sweep paints.
    HighlightStrip* strip() const { return HLBack; }

  signals:
    // Command7 was clicked, or pressed right after the name check asked.
    void finishClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onText9LostFocus();
    // The name check asked its question while a mouse press on Command7 took
    // the focus from Text9: the box swallowed that click's release, so the
    // press itself runs Finish.
    void noteNameCheck(Qt::FocusReason reason, bool asked);
    bool finishFilter(QObject* watched, QEvent* event);

    QLineEdit* Text9 = nullptr;
    QPushButton* Command7 = nullptr;  // "&Finish"
    HighlightStrip* HLBack = nullptr;
    widgets::Host& host_;
    QWidget* window_;
    bool checkingName_ = false;
    int nameQuestions_ = 0;
    bool finishOnPress_ = false;
};

}  // namespace wizard
