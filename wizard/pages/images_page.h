#pragma once
// Page 4, "Button - Images": the bitmap of the button shown, picked from the
// file lists, and the button's image folder.

#include <QObject>
#include <QString>

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class BitmapPicker;
class FileList;

class ImagesPage : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls into `frame` (StageF(4)). `window` is the
    // wizard window, over which the lists' messages stand. `background` is
    // the background page's file list, which starts in the same directory
    // with the same pattern and lends its listing.
    ImagesPage(QWidget* frame, float twipp, widgets::Host& host, QWidget* window,
               const FileList* background);

    // The button's image folder: the one listed, or a folder kept while it
    // cannot be listed.
    QString imageFolder() const;
    // Shows a button's image folder. A folder that cannot be listed is kept
    // as the button's until the author picks another: false then. No folder
    // proposes the first bitmap of the folder listed.
    bool showImageFolder(const QString& folder);

    // The bitmap's name, Text3.
    QString file() const;
    void setFile(const QString& name);

    // Start-up, as the background page's.
    void start(const QString& folder);
    void proposeFirst();
    void focusName();

  private:
    BitmapPicker* bitmaps = nullptr;
    QString keptFolder_;
};

}  // namespace wizard
