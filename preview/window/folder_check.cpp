#include "preview/window/folder_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace preview {

namespace {

// inotify's watches are few: the folder and its folders (names come and
// go: a program put in place), the menus and the pictures at its root,
// which are edited in place.
constexpr int kMostWatchedFiles = 256;

}  // namespace

FolderCheck::FolderCheck(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FolderCheck::run);
    const auto changed = [this] {
        if (watching()) settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
}

FolderCheck::~FolderCheck() {
    if (thread_) {
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

void FolderCheck::start(const QString& menuPath) {
    path_ = QFileInfo(menuPath).absoluteFilePath();
    watch();
    settle_.stop();
    run();
}

void FolderCheck::stop() {
    path_.clear();
    settle_.stop();
    again_ = false;
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
}

void FolderCheck::watch() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    const QDir folder = QFileInfo(path_).absoluteDir();
    QStringList paths{folder.absolutePath()};
    const QStringList files =
        folder.entryList({QStringLiteral("*.ini"), QStringLiteral("*.bmp")},
                         QDir::Files | QDir::Readable | QDir::CaseSensitive, QDir::Name);
    for (const QString& f : files.mid(0, kMostWatchedFiles)) paths << folder.filePath(f);
    const QStringList folders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : folders.mid(0, kMostWatchedFiles)) paths << folder.filePath(d);
    // The menu under any name; the pictures in any letter case are at the root mostly.
    if (!paths.contains(path_)) paths << path_;
    watcher_.addPaths(paths);
}

void FolderCheck::run() {
    if (path_.isEmpty()) return;
    if (thread_) {
        again_ = true;
        return;
    }
    report_ = std::make_shared<CheckReport>();
    const QString path = path_;
    const std::shared_ptr<CheckReport> report = report_;
    startedAt_ = QDateTime::currentDateTime();
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    thread_ = QThread::create([path, report, timer, this] {
        *report = CheckMenu(path);
        elapsed_ = timer->elapsed();
    });
    connect(thread_, &QThread::finished, this, &FolderCheck::done);
    emit started();
    thread_->start();
}

void FolderCheck::done() {
    thread_->deleteLater();
    thread_ = nullptr;
    if (path_.isEmpty()) return;
    // A file replaced by a new one is no longer watched.
    watch();
    emit finished(*report_, startedAt_, elapsed_);
    if (again_) {
        again_ = false;
        run();
    }
}

}  // namespace preview
