#pragma once
// Page 6, "Button - Description": what the menu tells the user of the button
// shown.

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace wizard {

class DescriptionPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(6)).
    DescriptionPage(QWidget* frame, float twipp);

    // The description as the box holds it, lines as LF.
    QString description() const;
    void setDescription(const QString& text);

  private:
    QPlainTextEdit* Text6 = nullptr;
};

}  // namespace wizard
