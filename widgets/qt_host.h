#pragma once
// The host over Qt and this machine: the program's directory (or the CD
// folder given on the command line) as drive D:,
// the primary screen's metrics, Qt's message and input boxes, the beep and
// the desktop's handler for the help file.

#include <memory>
#include <string>

#include "model/file_system.h"
#include "widgets/host.h"

namespace platform {
class HostFileSystem;
}

namespace widgets {

class QtHost : public Host {
  public:
    // Builds the drive table: D: is `cdFolder` (native), or when it is empty
    // the folder that platform::DefaultCdFolder gives for the running
    // program and the working directory. The current drive is D: when the
    // working directory lies inside that folder; a CD folder given elsewhere
    // is also the current directory, as if the program had started there.
    // Needs the QApplication.
    explicit QtHost(const QString& cdFolder = QString());
    ~QtHost() override;

    QString programDirectory() const override;
    const platform::DriveTable& drives() const override;
    model::FileSystem& fileSystem() override;

    QSize screenSizeTwips() const override;
    float twipsPerPixel() const override;

    MsgAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                         MsgButtons buttons, MsgIcon icon) override;
    int choose(QWidget* parent, const QString& text, const QString& title,
               const QStringList& answers) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                     const QString& defaultAnswer) override;
    void beep() override;
    bool openHelp(const QString& nativePath) override;

    // Why the start did not act on the journal of an interrupted Finish in
    // the CD folder, for the author; empty when there was none to refuse.
    const QString& unusableJournal() const { return unusableJournal_; }
    // Keeps that journal under a visible name (`keptAs`, drive-letter form).
    model::FsResult setJournalAside(std::string& keptAs);

  private:
    std::unique_ptr<platform::DriveTable> drives_;
    std::unique_ptr<platform::HostFileSystem> files_;
    QString unusableJournal_;
};

}  // namespace widgets
