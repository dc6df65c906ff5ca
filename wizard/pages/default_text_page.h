#pragma once
// Page 10, "Menu - Default Text": what the menu shows while no button's
// description is shown.

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace wizard {

class DefaultTextPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(10)).
    DefaultTextPage(QWidget* frame, float twipp);

    // The default text as the box holds it, lines as LF.
    QString text() const;
    void setText(const QString& text);

  private:
    QPlainTextEdit* Text7 = nullptr;
};

}  // namespace wizard
