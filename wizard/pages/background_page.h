#pragma once
// Page 1, "Menu - Background": the bitmap behind the menu, picked from the
// file lists.

#include <QObject>
#include <QString>

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class BitmapPicker;
class FileList;

class BackgroundPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(1)). `window` is the
    // wizard window, over which the lists' messages stand.
    BackgroundPage(QWidget* frame, float twipp, widgets::Host& host, QWidget* window);

    // The folder listed and the file named in the box, Text1.
    QString folder() const;
    QString file() const;
    // Names `name` in the box, selected in the list too when it is listed.
    void setFile(const QString& name);

    // Start-up: the lists on `folder`, the box empty; then the first bitmap,
    // then the first one whose name starts like a background's.
    void start(const QString& folder);
    void proposeFirst();
    void proposeBackground();
    void focusName();

    // The file list, which lends its listing to the images page's.
    const FileList* fileList() const;

  private:
    BitmapPicker* bitmaps = nullptr;
};

}  // namespace wizard
