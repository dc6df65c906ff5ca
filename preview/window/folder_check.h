#pragma once
// The check of the menu's CD folder from the window: the same check as
// --check, run off the window's thread, and again a moment after a file of
// the folder or of the menu changes.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <memory>

#include "preview/check/menu_check.h"

namespace preview {

class FolderCheck : public QObject {
    Q_OBJECT
  public:
    explicit FolderCheck(QObject* parent = nullptr);
    // Waits for a check under way: it cannot be stopped half-way.
    ~FolderCheck() override;

    // Checks `menuPath` now and whenever its folder changes, until stop().
    void start(const QString& menuPath);
    void stop();
    bool watching() const { return !path_.isEmpty(); }
    bool running() const { return thread_ != nullptr; }

    // How long to wait after a change for the next: a save is often
    // several writes.
    static constexpr int kSettleMs = 400;

  signals:
    void started();
    // `elapsedMs` is how long the check took.
    void finished(const preview::CheckReport& report, const QDateTime& when, qint64 elapsedMs);

  private:
    void run();
    void done();
    void watch();

    QString path_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QThread* thread_ = nullptr;
    bool again_ = false;  // a change came while checking
    std::shared_ptr<CheckReport> report_;
    QDateTime startedAt_;
    qint64 elapsed_ = 0;
};

}  // namespace preview
