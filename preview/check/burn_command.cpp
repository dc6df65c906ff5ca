#include "preview/check/burn_command.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>

#include "disc/burn_drives.h"
#include "disc/disc_burner.h"
#include "disc/disc_kind.h"
#include "disc/temporary_image.h"
#include "disc/volume_label.h"
#include "preview/check/stop_on_signals.h"

namespace preview {

namespace {

constexpr std::uint64_t kMegabyte = 1'000'000;
const QString kStdio = QStringLiteral("stdio:");

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Returns the status it is given so that a caller can print and leave in one statement.
int Say(QTextStream& err, const QString& line, int status = 1) {
    err << QStringLiteral("plinthar-preview: ") << line << '\n';
    err.flush();
    return status;
}

// One line on the terminal, rewritten as the percentage grows.
class ProgressLine {
  public:
    ProgressLine(QTextStream& err, bool shown) : err_(err), shown_(shown) {}
    // Closes an unfinished line on an early return too, so later output does not continue behind
    // the percentage.
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const QString& what, std::uint64_t done, std::uint64_t total) {
        if (!shown_ || total == 0) return;
        const int percent = static_cast<int>(done * 100 / total);
        // Callbacks may come far more often than the percentage moves: with a total of
        // 700,000,000, some 7,000,000 bytes pass between two redraws.
        if (what == what_ && percent == percent_) return;
        // A new stage starts below the old one, whose last percentage stays on the terminal.
        if (what != what_) end();
        what_ = what;
        percent_ = percent;
        // The carriage return goes back to the start of the line, and the number is padded to
        // three places so that the text keeps its length: 7 MB of 200 MB gives 3, with two spaces
        // before it.
        err_ << QStringLiteral("\rplinthar-preview: %1: %2% of %3 MB")
                    .arg(what)
                    .arg(percent, 3)
                    .arg(static_cast<double>(total) / kMegabyte, 0, 'f', 1);
        err_.flush();
    }
    void end() {
        // An empty what_ means that no line is open, so a second call, as the destructor makes
        // after an explicit one, prints nothing.
        if (what_.isEmpty()) return;
        err_ << '\n';
        err_.flush();
        what_.clear();
        percent_ = -1;
    }

  private:
    QTextStream& err_;
    bool shown_;
    QString what_;
    int percent_ = -1;
};

// The drive asked for, or the system's only one; empty after saying why not.
QString ChosenDrive(const QString& given, QTextStream& err) {
    if (!given.isEmpty()) return given;
    const disc::DriveList list = disc::ListDrives();
    if (!list.error.empty()) {
        Say(err, QStringLiteral("the drives cannot be listed: %1").arg(Text(list.error)));
        return {};
    }
    if (list.drives.size() == 1) return Text(list.drives.front().address);
    QStringList addresses;
    for (const disc::DriveInfo& d : list.drives) addresses << Text(d.address);
    Say(err, list.drives.empty()
                 ? QStringLiteral("no drive found; nothing burnt (--drive stdio:PATH burns to a "
                                  "file)")
                 : QStringLiteral("several drives: give --drive with one of %1; nothing burnt")
                       .arg(addresses.join(QStringLiteral(", "))));
    return {};
}

// Why a file that stands in for a drive cannot be burnt to: inside the CD
// folder it would be burnt onto itself.
QString StandInRefusal(const QString& drive, const QString& cdFolder) {
    if (!drive.startsWith(kStdio)) return {};
    const QString target = QFileInfo(drive.mid(kStdio.size())).absoluteFilePath();
    // The slash at the end limits the match to the folder's contents: with /home/cd,
    // stdio:/home/cd/a.iso is refused while stdio:/home/cd2/a.iso passes.
    const QString folder = QDir(cdFolder).absolutePath() + QLatin1Char('/');
    if (target.startsWith(folder)) return QStringLiteral("the file is inside the CD folder");
    return {};
}

// The image made for the burn; false after saying why not.
bool MadeImage(disc::TemporaryImage& image, disc::ImageRequest& request, const QString& drive,
               ProgressLine& progress, QTextStream& err) {
    request.progress = [&progress](std::uint64_t written, std::uint64_t total) {
        progress.show(QStringLiteral("making the image"), written, total);
    };
    const disc::ImageResult result = image.Write(request);
    progress.end();
    if (result.written) return true;
    Say(err, QStringLiteral("%1: not burnt: %2").arg(drive, Text(result.error)));
    return false;
}

int Told(const disc::BurnResult& r, const QString& drive, const QString& label, bool verify,
         QTextStream& out, QTextStream& err) {
    const QString reason = Text(r.reason);
    // complete wins over touched, so a cancelled or failed verification of a fully written disc is
    // not reported as an incomplete disc.
    const QString state = r.complete  ? QStringLiteral("the disc is written but not verified")
                          : r.touched ? QStringLiteral("the disc is incomplete")
                                      : QStringLiteral("nothing was written");
    switch (r.outcome) {
        case disc::BurnOutcome::Burnt:
            out << QStringLiteral("Burnt %1: %2 bytes, label %3, %4.\n")
                       .arg(drive, Text(disc::GroupedNumber(r.bytes)), label,
                            verify ? QStringLiteral("read back and the same as the image")
                                   : QStringLiteral("not verified"));
            out.flush();
            return 0;
        case disc::BurnOutcome::Refused:
            return Say(err, QStringLiteral("%1: not burnt: %2").arg(drive, reason));
        case disc::BurnOutcome::Cancelled:
            return Say(err, QStringLiteral("%1: cancelled; %2").arg(drive, state));
        case disc::BurnOutcome::Failed:
            return Say(err,
                       QStringLiteral("%1: the burn failed: %2; %3").arg(drive, reason, state));
        case disc::BurnOutcome::VerifyFailed:
            return Say(err, QStringLiteral("%1: VERIFY FAILED: %2; the disc is not a good copy of "
                                           "the image")
                                .arg(drive, reason));
    }
    return 1;
}

// The medium in `drive`, said on `out`; false after saying why it cannot
// be burnt.
bool MediumTakes(const QString& drive, bool verify, disc::MediumInfo& medium, QTextStream& out,
                 QTextStream& err) {
    medium = disc::InspectMedium(drive.toStdString());
    if (medium.state != disc::MediumState::NoDrive) {
        out << QStringLiteral("Drive %1 (%2): %3.\n")
                   .arg(drive, Text(medium.model), Text(disc::MediumSummary(medium)));
        out.flush();
    }
    const std::string refusal = disc::MediumRefusal(medium, 0, verify);
    if (refusal.empty()) return true;
    Say(err, QStringLiteral("%1: not burnt: %2").arg(drive, Text(refusal)));
    return false;
}

}  // namespace

int RunBurn(const BurnCommand& c, QTextStream& out, QTextStream& err) {
    // Made before anything is prepared, as its path is the output that PrepareImage checks. It has
    // to live until the burn ends, since the burn reads from its descriptor.
    disc::TemporaryImage image;
    if (!image.error().empty())
        return Say(err, QStringLiteral("nothing burnt: %1").arg(Text(image.error())));
    PreparedImage prepared = PrepareImage(c.image, Text(image.path().string()),
                                          QStringLiteral("nothing burnt"), out, err);
    // Below zero means go on; 1 and 2 have been explained on err already.
    if (prepared.status >= 0) return prepared.status;
    const QString drive = ChosenDrive(c.drive, err);
    if (drive.isEmpty()) return 1;
    if (const QString why = StandInRefusal(drive, prepared.cdFolder); !why.isEmpty())
        return Say(err, QStringLiteral("%1: not burnt: %2").arg(drive, why));
    disc::MediumInfo medium;
    if (!MediumTakes(drive, c.verify, medium, out, err)) return 1;
    disc::ImageRequest& request = prepared.request;
    // The smaller of the chosen disc's size and the medium's space is the limit. --force leaves a
    // capacity of 0, which the medium's space replaces, so forcing lifts the first limit but not
    // the second: 700 MB chosen and 650 MB of space gives 650 MB, and so does 0.
    if (request.capacity == 0 || medium.space < request.capacity) request.capacity = medium.space;

    ProgressLine progress(err, c.progress);
    if (!MadeImage(image, request, drive, progress, err)) return 1;
    disc::BurnRequest burn;
    burn.drive = drive.toStdString();
    burn.image = image.fd();
    burn.verify = c.verify;
    // Created after the image is made and kept in scope until Told has returned, so a cancelled
    // burn is reported before this object goes.
    const StopOnSignals stopping;
    burn.cancel = &StopOnSignals::Stop();
    burn.progress = [&](disc::BurnStage stage, std::uint64_t done, std::uint64_t total) {
        progress.show(stage == disc::BurnStage::Writing ? QStringLiteral("burning")
                                                        : QStringLiteral("verifying"),
                      done, total);
    };
    const disc::BurnResult result = disc::BurnImage(burn);
    progress.end();
    return Told(result, drive, Text(disc::JolietLabel(request.label)), c.verify, out, err);
}

int RunListDrives(const QString& drive, QTextStream& out, QTextStream& err) {
    std::vector<disc::DriveInfo> drives;
    if (drive.isEmpty()) {
        const disc::DriveList list = disc::ListDrives();
        if (!list.error.empty())
            return Say(err,
                       QStringLiteral("the drives cannot be listed: %1").arg(Text(list.error)));
        drives = list.drives;
        if (drives.empty())
            out << "No drive found. (--burn --drive stdio:PATH burns to a file as if to a disc.)\n";
    } else {
        // A given address is listed without asking for the system's drives, so a stdio: path can
        // be named here as well. The model is left empty, as the one printed comes from the
        // medium.
        drives.push_back({drive.toStdString(), {}});
    }
    int status = 0;
    for (const disc::DriveInfo& d : drives) {
        const disc::MediumInfo medium = disc::InspectMedium(d.address);
        if (medium.state == disc::MediumState::NoDrive) {
            // A drive that does not answer is reported and passed over. The status stays 1 from
            // then on, even when later drives are listed.
            status = Say(err, QStringLiteral("%1: %2").arg(Text(d.address), Text(medium.error)));
            continue;
        }
        out << QStringLiteral("%1\t%2\t%3\n")
                   .arg(Text(d.address), Text(medium.model), Text(disc::MediumSummary(medium)));
    }
    out.flush();
    return status;
}

}  // namespace preview
