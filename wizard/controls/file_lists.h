#pragma once
// The drive, directory and file lists that the background page, the images
// page and the file location dialog share. They behave as the platform's own
// lists do: setting a value from code raises the same signal as the user's
// choice, and the pages chain them Drive -> Dir -> File through `changed()`.
// All paths are in drive-letter form ("D:\", "D:\ART").
//
// The directory and file lists are views over models: a file list's model
// holds its names as the directory read gave them, in one block of bytes, and
// makes a text of a name only when a row is shown or asked for. Two lists that
// list the same directory with the same pattern in one listing scope share one
// model.

#include <QComboBox>
#include <QIcon>
#include <QString>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/row_list.h"

class QFocusEvent;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;
class QMouseEvent;

namespace platform {
class DriveTable;
}

namespace wizard {

class DirEntries;
class FileNames;

// Drive1 / Drive2: the drives of the table, shown as "c:" with the root's name.
// The arrow keys on the closed box only browse: the drive is chosen by Enter,
// by a pick in the open list or when that list closes, so browsing past a
// drive without a medium reaches the drives after it.
class DriveList : public QComboBox {
    Q_OBJECT
  public:
    DriveList(const platform::DriveTable& drives, QWidget* parent);

    // The drive chosen, as a drive designation ("C:"). A fresh list shows the
    // current drive.
    QString drive() const;
    // Any text whose first letter names a drive ("d", "D:", "D:\"). Raises
    // changed() when the drive differs from the one shown. False for a letter
    // the table does not know (nothing changes).
    bool setDrive(const QString& text);

    void showPopup() override;
    void hidePopup() override;

  signals:
    void changed();  // Change: the user or code chose another drive

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void choose(int index);  // the drive shown becomes the one chosen

    const platform::DriveTable& drives_;
    int chosen_ = -1;
    bool browsing_ = false;  // the shown drive moves without being chosen
};

// What the directory and file lists have in common: a single-selection list
// of rows of text, reached by row.
class EntryList : public widgets::RowList {
    Q_OBJECT
  public:
    explicit EntryList(QWidget* parent);

    int count() const;
    QString text(int row) const;  // empty for a row out of range
    QIcon icon(int row) const;
    int findRow(const QString& text) const;  // -1 when no row reads so
    // The highlighted row (the keyboard's focus), selected or not; -1 for none.
    int currentRow() const;
    // Highlights and selects `row`, as a click on it does.
    void setCurrentRow(int row);
    QRect rowRect(int row) const;

  protected:
    // Scrolls to `row`; a hidden list does it when it is shown, when it
    // knows how many rows it shows.
    void bringIntoView(int row);
    void showEvent(QShowEvent* event) override;

  private:
    bool scrollPending_ = false;
};

// Dir1 / Dir2: the path's ancestors from the drive's root down, then the
// subdirectories of the directory open. A double-click on an entry opens it;
// so does Enter, unless the list leaves Enter to a dialog's default button.
class DirList : public EntryList {
    Q_OBJECT
  public:
    DirList(const platform::DriveTable& drives, QWidget* parent);
    ~DirList() override;

    // The directory open; a fresh list opens the current drive's current
    // directory.
    QString path() const { return path_; }
    // A directory, or a drive designation alone ("E:"), which opens that
    // drive's current directory. Raises changed() when the path differs.
    // False, and nothing changes, when the drive is not ready or the
    // directory cannot be read.
    bool setPath(const QString& path);

    // In a dialog, Enter presses the default button and only a double-click
    // opens a directory.
    void setEnterOpens(bool opens) { enterOpens_ = opens; }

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

  private:
    bool open(const QString& path);         // lists `path` without raising changed()
    void openEntry(const QString& target);  // reports a refusal
    QString entryPath(int row) const;

    const platform::DriveTable& drives_;
    DirEntries* entries_;  // the list's model, owned by the list
    QString path_;
    mutable QIcon openIcon_;
    mutable QIcon closedIcon_;
    bool enterOpens_ = true;
};

// File1 / File2: the files of one directory that match the pattern,
// regardless of letter case.
class FileList : public EntryList {
    Q_OBJECT
  public:
    // The pattern can be given at once, so that a large directory is not
    // listed twice, first unfiltered. `sameStart`, a list made together with
    // this one, lends its model when it starts in the same directory with the
    // same pattern, and whenever later both list one directory with one
    // pattern in one listing scope: the two lists of start-up hold one
    // listing of the program's directory.
    FileList(const platform::DriveTable& drives, QWidget* parent,
             const QString& pattern = QString(), const FileList* sameStart = nullptr);
    ~FileList() override;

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
    // Whether the selected entry's name, as the file system holds it, is
    // text (UTF-8) that the wizard can carry to the copy. A name holding
    // other bytes is shown with replacement characters but names no file.
    bool fileNameIsText() const;

    // The first entry, in list order, whose name begins with one of `words`
    // (lower-case ASCII) regardless of letter case; -1 when none does. Reads
    // the names as the directory gave them, making no text of any.
    int firstStartingWith(std::initializer_list<std::string_view> words) const;

    // Whether `other` shows the very same listing (for tests and benches).
    bool sharesListingWith(const FileList& other) const { return names_ == other.names_; }

  signals:
    void clicked();        // Click: an entry was selected, by the user or by code
    void doubleClicked();  // DblClick: raised after the Click of the same entry

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void relist();
    void showNames(std::shared_ptr<FileNames> names);  // replaces the model, raising no Click

    const platform::DriveTable& drives_;
    const FileList* sameStart_;
    std::shared_ptr<FileNames> names_;
    QString path_;
    QString pattern_;
    bool relisting_ = false;    // a relist clears the selection without a Click
    bool clickRaised_ = false;  // the current press has raised its Click already
};

// The message for a file whose name, as the file system holds it, is not
// text (`shown` is the name as the list shows it): such a name cannot be
// carried to the menu or to the copy, so choosing it is refused.
QString UnusableNameMessage(const QString& shown);

}  // namespace wizard
