#pragma once
// GetFile, the modal file location dialog. Every use loads a fresh dialog:
// construct, prepare, showModal(), then read GetCancel, GF_Path and GF_FileN
// from the wizard state; the dialog is discarded afterwards.

#include <QDialog>

#include "wizard/wizard_state.h"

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
    GetFile(widgets::Host& host, WizardState& state, QWidget* owner);

    // What the author looks for: a program or document, a directory (the
    // name box and the file list give way to wider lists) or a sub-menu in
    // the program's directory (the lists of drives and directories give way
    // to a wider file list of menus).
    enum class Use { File, Directory, SubMenu };
    // Titles, prompts and lays out the dialog for `use`, before it is shown.
    void prepare(Use use);
    // How many files the file list shows.
    int listedFiles() const;

    // Shown modally; returns once OK, Cancel or the window frame closed it.
    void showModal();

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
    WizardState& state_;
    bool done_ = false;  // OK or Cancel already answered this showing
};

}  // namespace wizard
