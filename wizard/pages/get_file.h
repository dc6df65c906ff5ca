#pragma once
// GetFile, the modal file location dialog. Every use loads a fresh dialog:
// construct, prepare, showModal(), which returns the answer; the dialog is
// discarded afterwards.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

class DirList;
class DriveList;
class FileList;

class GetFile : public QDialog {
    Q_OBJECT
  public:
    // Runs the load steps: the owner's icon, the lists on the program's
    // directory and then on the current drive's current directory, the file
    // list aligned at the bottom with the directory list, centred on screen.
    GetFile(widgets::Host& host, QWidget* owner);

    // What the author looks for: a program or document, a directory (the
    // name box and the file list give way to wider lists) or a sub-menu in
    // the program's directory (the lists of drives and directories give way
    // to a wider file list of menus).
    enum class Use { File, Directory, SubMenu };
    // Titles, prompts and lays out the dialog for `use`, before it is shown.
    void prepare(Use use);
    // How many files the file list shows.
    int listedFiles() const;

    // How the dialog ended. OK gives the file list's directory and the name
    // box; Cancel and a close by the window frame give GetCancel alone.
    struct Answer {
        bool GetCancel = true;
        QString GF_Path;   // drive-letter form
        QString GF_FileN;  // as typed or picked; may be empty
    };
    // Shown modally; returns once OK, Cancel or the window frame closed it.
    Answer showModal();

  private:
    QLineEdit* Text1 = nullptr;
    FileList* File1 = nullptr;
    DirList* Dir1 = nullptr;
    DriveList* Drive1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    QLabel* Label1 = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void prepareForDirectory();
    void prepareForSubMenu();
    void onDriveChange();  // the Change of Drive1
    void onFileClick();    // the Click of File1
    void onOk();           // the Click of Command1, also the DblClick of File1
    void onCancel();       // the Click of Command2, also a close by the frame

    widgets::Host& host_;
    Answer answer_;
    bool done_ = false;  // OK or Cancel already answered this showing
};

}  // namespace wizard
