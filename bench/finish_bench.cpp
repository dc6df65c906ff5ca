// Finish for a menu of 20 buttons, each with its down and over images, every
// bitmap 5 MB, chosen from another directory: the whole Finish against `cp`
// of the same 61 files followed by `sync` of the copies and their directory,
// in the same run. Finish reads only the bitmaps' headers and syncs what it
// wrote before and after putting it in place, so it should cost little more
// than copying and syncing the same files; plain `cp` is shown too, to tell
// what the syncing costs.
//
//   finish_bench [repetitions]   (default 7; prints the medians and the ratios)
//
// The bench does not take the syncing on trust: it defines fsync and
// fdatasync itself, so that every call of the program's code in this process
// comes here first, and counts them by the file they name (device and
// inode). After the last Finish each file in the folder and the folder
// itself must have been flushed, or the bench fails. The reference's calls
// are counted by strace (when it is installed) over one untimed run.

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "tests/support/named.h"
#include "widgets/host.h"
#include "wizard/controls/file_lists.h"
#include "wizard/form1.h"
#include "wizard/pages/settings_page.h"

using test_support::Named;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The flushes asked of the kernel, by file, and the time spent in them.
struct Flushes {
    std::mutex lock;
    std::map<std::pair<dev_t, ino_t>, int> byFile;
    int calls = 0;
    double seconds = 0;

    void clear() {
        const std::lock_guard<std::mutex> hold(lock);
        byFile.clear();
        calls = 0;
        seconds = 0;
    }
};

Flushes& TheFlushes() {
    static Flushes flushes;
    return flushes;
}

int CountedFlush(long call, int fd) {
    struct stat st {};
    const bool named = ::fstat(fd, &st) == 0;
    const Clock::time_point start = Clock::now();
    const int r = static_cast<int>(::syscall(call, fd));
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    Flushes& f = TheFlushes();
    const std::lock_guard<std::mutex> hold(f.lock);
    ++f.calls;
    f.seconds += took;
    if (named && r == 0) ++f.byFile[{st.st_dev, st.st_ino}];
    return r;
}

}  // namespace

extern "C" int fsync(int fd) { return CountedFlush(SYS_fsync, fd); }
extern "C" int fdatasync(int fd) { return CountedFlush(SYS_fdatasync, fd); }

namespace {

constexpr int kButtons = 20;
// 1024 x 1707 pixels at 24 bits: 3072-byte rows, 5,243,904 bytes of pixels.
constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 1707;

// A host that answers every message with OK and remembers the last one.
class BenchHost : public widgets::Host {
  public:
    BenchHost(const fs::path& c, const fs::path& d)
        : drives_({{'C', c}, {'D', d}}, 'D', d), files_(drives_) {}

    QString lastMessage;
    int messages = 0;

    QString programDirectory() const override { return QStringLiteral("D:\\"); }
    const platform::DriveTable& drives() const override { return drives_; }
    model::FileSystem& fileSystem() override { return files_; }
    QSize screenSizeTwips() const override { return {15360, 11520}; }
    float twipsPerPixel() const override { return 15.0f; }
    widgets::MsgAnswer messageBox(QWidget*, const QString& text, const QString&,
                                  widgets::MsgButtons, widgets::MsgIcon) override {
        lastMessage = text;
        ++messages;
        return widgets::MsgAnswer::Ok;
    }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return 0; }
    QString inputBox(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void beep() override {}
    bool openHelp(const QString&) override { return false; }

  private:
    platform::DriveTable drives_;
    platform::HostFileSystem files_;
};

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A valid 24-bit bitmap of 5 MB whose pixels are noise, so that no layer
// below can shortcut the copy.
void WriteBitmap(const fs::path& file, std::mt19937& random) {
    const std::uint32_t pixels = static_cast<std::uint32_t>(kWidth) * 3u * kHeight;
    std::string data = "BM";
    Put32(data, 54 + pixels);
    Put32(data, 0);
    Put32(data, 54);
    Put32(data, 40);
    Put32(data, kWidth);
    Put32(data, kHeight);
    Put16(data, 1);
    Put16(data, 24);
    Put32(data, 0);
    Put32(data, pixels);
    for (int i = 0; i < 4; ++i) Put32(data, 0);
    data.resize(54 + pixels);
    for (std::size_t i = 54; i + 4 <= data.size(); i += 4) {
        const std::uint32_t r = random();
        std::memcpy(&data[i], &r, 4);
    }
    std::ofstream(file, std::ios::binary)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
}

void Empty(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The answers of a whole menu, entered page by page with the real page turns.
void WalkToFinish(wizard::Form1& form) {
    using wizard::Direction;
    form.TurnPage(Direction::Next);
    Named<wizard::DirList>(form, QStringLiteral("Dir1"))->setPath(QStringLiteral("C:\\art"));
    Named<QLineEdit>(form, QStringLiteral("Text1"))->setText(QStringLiteral("back.bmp"));
    for (int page = 1; page <= 3; ++page) form.TurnPage(Direction::Next);
    for (int k = 1; k <= kButtons; ++k) {
        Named<wizard::DirList>(form, QStringLiteral("Dir2"))->setPath(QStringLiteral("C:\\art"));
        Named<QLineEdit>(form, QStringLiteral("Text3"))
            ->setText(QStringLiteral("b%1u.bmp").arg(k, 2, 10, QChar('0')));
        form.TurnPage(Direction::Next);
        Named<QLineEdit>(form, QStringLiteral("Text4"))
            ->setText(QStringLiteral("\\PROG%1.EXE").arg(k));
        for (int page = 5; page <= 7; ++page) form.TurnPage(Direction::Next);
        Named<QCheckBox>(form, QStringLiteral("Check1"))->setChecked(k < kButtons);
        form.TurnPage(Direction::Next);
    }
    for (int page = 9; page <= 11; ++page) form.TurnPage(Direction::Next);
}

// The menu's 61 bitmaps in `art`: the background, then each button's three.
std::vector<fs::path> WriteSources(const fs::path& art, std::uintmax_t& bytes) {
    std::mt19937 random(4001);
    std::vector<fs::path> sources;
    sources.push_back(art / "back.bmp");
    for (int k = 1; k <= kButtons; ++k) {
        char stem[8];
        std::snprintf(stem, sizeof stem, "b%02d", k);
        for (const char* variant : {"u", "d", "o"})
            sources.push_back(art / (std::string(stem) + variant + ".bmp"));
    }
    bytes = 0;
    for (const fs::path& file : sources) {
        WriteBitmap(file, random);
        bytes += fs::file_size(file);
    }
    return sources;
}

// The timed runs: Finish, cp with and without sync, and the host file
// system's copies alone.
struct Runs {
    fs::path d;
    fs::path cpTarget;
    const std::vector<fs::path>& sources;
    BenchHost& host;
    wizard::Form1& form;
    std::vector<double>& flushedSeconds;  // of each Finish, in fsync and fdatasync

    std::string cp() const {
        std::string command = "cp";
        for (const fs::path& file : sources) command += " '" + file.string() + "'";
        return command + " '" + cpTarget.string() + "/'";
    }
    std::string cpSync() const {
        std::string command = cp() + " && sync '" + cpTarget.string() + "'";
        for (const fs::path& file : sources)
            command += " '" + (cpTarget / file.filename()).string() + "'";
        return command;
    }

    double finish() const {
        Empty(d);
        TheFlushes().clear();
        const Clock::time_point start = Clock::now();
        form.Command7_Click();
        const double elapsed = Seconds(start);
        flushedSeconds.push_back(TheFlushes().seconds);
        const std::size_t files = static_cast<std::size_t>(
            std::distance(fs::directory_iterator(d), fs::directory_iterator()));
        if (host.lastMessage != QStringLiteral("Menu successfully created and saved.") ||
            files != sources.size() + 1) {
            std::fprintf(stderr, "Finish did not save the menu: \"%s\", %zu files\n",
                         host.lastMessage.toStdString().c_str(), files);
            std::exit(1);
        }
        host.lastMessage.clear();
        return elapsed;
    }

    double shell(const std::string& command) const {
        Empty(cpTarget);
        const Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(1);
        }
        return Seconds(start);
    }

    // The host file system's copies alone, without the rest of Finish: tells
    // the flow's own cost from the copying's.
    double hostCopies() const {
        Empty(d);
        model::FileSystem& files = host.fileSystem();
        const Clock::time_point start = Clock::now();
        for (const fs::path& file : sources) {
            const std::string name = file.filename().string();
            if (!files.CopyFile("C:\\art\\" + name, "D:\\" + name).ok) {
                std::fprintf(stderr, "copy of %s failed\n", name.c_str());
                std::exit(1);
            }
        }
        return Seconds(start);
    }
};

struct Medians {
    double finish = 0, cp = 0, cpSync = 0, hostCopies = 0, flushing = 0;
};

// Whether the last Finish flushed every file in `d` and `d` itself, each
// after its last write; said either way.
bool FlushedEverything(const fs::path& d) {
    Flushes& f = TheFlushes();
    const std::lock_guard<std::mutex> hold(f.lock);
    int files = 0;
    int flushed = 0;
    bool folder = false;
    std::vector<fs::path> paths{d};
    for (const fs::directory_entry& e : fs::directory_iterator(d)) paths.push_back(e.path());
    for (const fs::path& path : paths) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) continue;
        const bool done = f.byFile.count({st.st_dev, st.st_ino}) > 0;
        if (path == d) {
            folder = done;
        } else {
            ++files;
            flushed += done ? 1 : 0;
        }
        if (!done) std::printf("not flushed by Finish: %s\n", path.c_str());
    }
    std::printf(
        "Finish flushed %d of the %d files it wrote and %s (%d fsync and fdatasync "
        "calls)\n",
        flushed, files, folder ? "the folder" : "NOT the folder", f.calls);
    return flushed == files && folder;
}

// The flushes of one run of the reference, as strace counts them.
void CountReferenceFlushes(const std::string& command) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        std::printf("cp + sync: strace is not installed, its flushes are not counted\n");
        return;
    }
    const fs::path out = fs::temp_directory_path() / "plinthar-finish-bench-strace.txt";
    const std::string traced = "strace -f -qq -e trace=fsync,fdatasync,sync,syncfs -o '" +
                               out.string() + "' sh -c \"" + command + "\" >/dev/null";
    if (std::system(traced.c_str()) != 0) return;
    std::ifstream in(out);
    int calls = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("sync(") != std::string::npos && line.find("= 0") != std::string::npos)
            ++calls;
    fs::remove(out);
    std::printf("cp + sync: %d fsync and fdatasync calls (strace)\n", calls);
}

void PrintResults(std::size_t files, std::uintmax_t bytes, int repetitions, const Medians& m) {
    std::printf("%zu bitmaps, %.1f MB, %d repetitions\n", files, static_cast<double>(bytes) / 1e6,
                repetitions);
    std::printf("Finish median:       %8.1f ms\n", m.finish * 1e3);
    std::printf("cp + sync median:    %8.1f ms\n", m.cpSync * 1e3);
    std::printf("cp median:           %8.1f ms\n", m.cp * 1e3);
    std::printf("host file system copies alone, median: %.1f ms\n", m.hostCopies * 1e3);
    std::printf("Finish's time in fsync and fdatasync, median: %.1f ms\n", m.flushing * 1e3);
    std::printf("ratio to cp + sync:  %8.2f (target at most 1.20)\n", m.finish / m.cpSync);
    std::printf("ratio to cp:         %8.2f (what syncing costs)\n", m.finish / m.cp);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const fs::path base = fs::temp_directory_path() / "plinthar-finish-bench";
    const fs::path c = base / "c";
    const fs::path art = c / "art";
    const fs::path d = base / "d";
    const fs::path cpTarget = base / "cp";
    fs::remove_all(base);
    fs::create_directories(art);
    fs::create_directories(d);

    std::uintmax_t bytes = 0;
    const std::vector<fs::path> sources = WriteSources(art, bytes);

    BenchHost host(c, d);
    wizard::Form1 form(host);
    form.Load();
    WalkToFinish(form);
    const wizard::WizardState& state = form.state();
    if (state.StageAt != wizard::kLastPage || state.MaxButt != kButtons) {
        std::fprintf(stderr, "the walk ended on page %d with %d buttons\n",
                     wizard::PageIndex(state.StageAt), state.MaxButt);
        return 1;
    }

    std::vector<double> flushedSeconds;
    const Runs runs{d, cpTarget, sources, host, form, flushedSeconds};
    const auto runFinish = [&] { return runs.finish(); };
    const auto runCp = [&] { return runs.shell(runs.cp()); };
    const auto runCpSync = [&] { return runs.shell(runs.cpSync()); };
    const auto runHostCopies = [&] { return runs.hostCopies(); };

    // One of each first, so that all read the sources from the page cache.
    runCp();
    runCpSync();
    runFinish();
    std::vector<double> finishTimes;
    std::vector<double> cpTimes;
    std::vector<double> cpSyncTimes;
    std::vector<double> copyTimes;
    for (int i = 0; i < repetitions; ++i) {
        copyTimes.push_back(runHostCopies());
        cpTimes.push_back(runCp());
        // Alternating the order keeps either from always following the other's writes.
        if (i % 2) {
            cpSyncTimes.push_back(runCpSync());
            finishTimes.push_back(runFinish());
        } else {
            finishTimes.push_back(runFinish());
            cpSyncTimes.push_back(runCpSync());
        }
    }

    const bool flushed = FlushedEverything(d);
    Empty(cpTarget);
    CountReferenceFlushes(runs.cpSync());
    PrintResults(sources.size(), bytes, repetitions,
                 {Median(finishTimes), Median(cpTimes), Median(cpSyncTimes), Median(copyTimes),
                  Median(flushedSeconds)});

    fs::remove_all(base);
    return flushed ? 0 : 1;
}
