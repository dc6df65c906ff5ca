#pragma once
// What the preview shows before any menu: the ways to one (a menu file, a
// CD folder, a recent menu, the sample menu), in place of an error.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace preview {

// Controls: "StartPage" with "StartHeading", the buttons "StartOpenMenu",
// "StartOpenFolder" and "StartOpenSample", and the list "StartRecent"
// (Enter or a double click opens one).
class StartPage : public QWidget {
    Q_OBJECT
  public:
    // `why`: what was asked for and is not there, or empty.
    explicit StartPage(const QString& why, QWidget* parent = nullptr);

    static constexpr QSize kSize{520, 340};

  signals:
    void openMenuRequested();
    void openFolderRequested();
    void openSampleRequested();
    void recentChosen(const QString& path);

  private:
    QPushButton* addButton(const QString& name, const QString& text, const QString& tip);
};

}  // namespace preview
