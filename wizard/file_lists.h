#pragma once
// The drive, directory and file lists that the background page, the images
// page and the file location dialog share. They behave as the platform's own
// lists do: setting a value from code raises the same signal as the user's
// choice, and the pages chain them Drive -> Dir -> File through `changed()`.
// All paths are in drive-letter form ("D:\", "D:\ART").

#include <QComboBox>
#include <QIcon>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include "wizard/wizard_namespace.h"

class QKeyEvent;
class QShowEvent;
class QMouseEvent;

namespace platform {
class DriveTable;
}

namespace wizard {

// Drive1 / Drive2: the drives of the table, shown as "c:" with the root's name.
class DriveList : public QComboBox {
    Q_OBJECT
  public:
    DriveList(const platform::DriveTable& drives, QWidget* parent);

    // The drive shown, as a drive designation ("C:"). A fresh list shows the
    // current drive.
    QString drive() const;
    // Any text whose first letter names a drive ("d", "D:", "D:\"). Raises
    // changed() when the drive differs from the one shown. False for a letter
    // the table does not know (nothing changes).
    bool setDrive(const QString& text);

  signals:
    void changed();  // Change: the user or code chose another drive

  private:
    const platform::DriveTable& drives_;
};

// Dir1 / Dir2: the path's ancestors from the drive's root down, then the
// subdirectories of the directory open. A double-click or Enter on an entry
// opens it.
class DirList : public QListWidget {
    Q_OBJECT
  public:
    DirList(const platform::DriveTable& drives, QWidget* parent);

    // The directory open; a fresh list opens the current drive's current
    // directory.
    QString path() const { return path_; }
    // A directory, or a drive designation alone ("E:"), which opens that
    // drive's current directory. Raises changed() when the path differs.
    // False, and nothing changes, when the drive is not ready or the
    // directory cannot be read.
    bool setPath(const QString& path);

    // The style's folder icon, open or closed, looked up once it is needed.
    const QIcon& folderIcon(bool open) const;

  signals:
    void changed();  // Change: the directory open changed
    // The user opened an entry that could not be read (removed meanwhile, no
    // permission); the list stays where it was.
    void openFailed(const QString& path);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool open(const QString& path);         // lists `path` without raising changed()
    void openEntry(const QString& target);  // reports a refusal

    const platform::DriveTable& drives_;
    QString path_;
    mutable QIcon openIcon_;
    mutable QIcon closedIcon_;
    bool scrollPending_ = false;  // the open entry is brought into view on show
};

// File1 / File2: the files of one directory that match the pattern,
// regardless of letter case.
class FileList : public QListWidget {
    Q_OBJECT
  public:
    // The pattern can be given at once, so that a large directory is not
    // listed twice, first unfiltered. When `sameStart` lists the directory
    // this list starts in, with the same pattern, its entries are taken over
    // instead of reading the directory again: for lists made together, like
    // the two of start-up, which then share their names' texts.
    FileList(const platform::DriveTable& drives, QWidget* parent,
             const QString& pattern = QString(), const FileList* sameStart = nullptr);

    // The directory listed; a fresh list lists the current drive's current
    // directory.
    QString path() const { return path_; }
    // Lists `path` (the selection is cleared). False, and nothing changes,
    // when it cannot be read.
    bool setPath(const QString& path);

    // "*.bmp", "PLIN*.INI"; empty lists every file. Setting it lists again.
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);

    int listCount() const { return count(); }
    QString listItem(int index) const;
    // -1 when nothing is selected.
    int listIndex() const;
    // Selects entry `index` (-1 clears); a selection raises clicked().
    void setListIndex(int index);
    // The selected entry's name without directory; empty when none.
    QString fileName() const;

  signals:
    void clicked();        // Click: an entry was selected, by the user or by code
    void doubleClicked();  // DblClick: raised after the Click of the same entry

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void relist();
    void fill(const QStringList& names);  // replaces the entries, raising no Click

    const platform::DriveTable& drives_;
    QString path_;
    QString pattern_;
    bool relisting_ = false;    // a relist clears the selection without a Click
    bool clickRaised_ = false;  // the current press has raised its Click already
    bool scrollPending_ = false;  // the selected entry is brought into view on show
};

}  // namespace wizard
