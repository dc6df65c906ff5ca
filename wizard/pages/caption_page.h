#pragma once
// Page 3, "Menu - Caption": the menu window's caption.

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace wizard {

class CaptionPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(3)).
    CaptionPage(QWidget* frame, float twipp);

    QString caption() const;
    void setCaption(const QString& caption);

  private:
    QLineEdit* Text2 = nullptr;
};

}  // namespace wizard
