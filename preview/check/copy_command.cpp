/*
 * Copies a checked CD folder to a target folder in three steps: PrepareCopy reads and checks the
 * menu and fills a request, disc::CopyToStick carries it out, and TellCopy turns the result into
 * lines and an exit status. A status of 0 or more in PreparedCopy ends the run before the copy,
 * with the reason already printed. RunCopyTo joins the steps and adds the progress and the signal
 * handling, so a caller using the first and last alone supplies its own.
 */
#include "preview/check/copy_command.h"

#include "disc/cd_path.h"
#include "disc/disc_kind.h"
#include "preview/check/bitmap_measures.h"
#include "preview/check/menu_check.h"
#include "preview/check/stop_on_signals.h"
#include "preview/document/menu_document.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

constexpr std::uint64_t kMegabyte = 1'000'000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

int Say(QTextStream& err, const QString& line) {
    err << QStringLiteral("plinthar-preview: ") << line << '\n';
    err.flush();
    return 1;
}

}  // namespace

PreparedCopy PrepareCopy(const CopyCommand& c, QTextStream& out, QTextStream& err) {
    PreparedCopy prepared;
    // Measured, not decoded: the copy needs the bitmaps' names alone.
    BitmapMeasures measures;
    const MenuDocument doc = LoadMenuDocument(c.image.file, measures);
    if (!doc.ok()) {
        err << widgets::ProblemLine(QStringLiteral("plinthar-preview"), doc.error);
        err.flush();
        prepared.status = 2;
        return prepared;
    }
    std::string autorun;
    // Settled before the check, which has to know whether an autorun.inf will be added. True with
    // no bytes means that none is added.
    if (!AutorunToAdd(c.image, doc.directory, autorun, err)) {
        prepared.status = 1;
        return prepared;
    }
    CheckOptions check;
    // The largest disc: what the stick holds is the copy's to refuse.
    check.disc = disc::DiscKind::Bd;
    check.autorunAdded = !autorun.empty();
    const CheckReport report = CheckMenu(c.image.file, check);
    out << FindingLines(report);
    out.flush();
    // Findings are printed in either case; --force only keeps the problems from stopping the copy.
    if (!report.problems.isEmpty() && !c.image.force) {
        Say(err, QStringLiteral("nothing copied to %1: %2 (--force copies it anyway)")
                     .arg(c.target, report.summary));
        prepared.status = 1;
        return prepared;
    }
    prepared.cdFolder = doc.directory;
    prepared.ownAutorun = disc::ResolveOnCd(doc.directory.toStdString(), "autorun.inf").found;
    disc::StickCopyRequest& request = prepared.request;
    request.root = doc.directory.toStdString();
    request.target = widgets::NativePath(widgets::AbsolutePath(c.target));
    request.autorun = autorun;
    // Has to follow the target, as the request is all that the call is given.
    disc::DescribeTarget(request);
    return prepared;
}

// Failed and VerifyFailed must bring at least one reason, as front() is read without a test; a
// cancelled copy may bring none.
int TellCopy(const disc::StickCopyResult& r, const QString& target, QTextStream& out,
             QTextStream& err) {
    switch (r.outcome) {
        case disc::StickOutcome::Copied:
            out << QStringLiteral("Copied to %1: %2 files, %3 bytes, read back and the same.\n")
                       .arg(target)
                       .arg(r.files)
                       .arg(Text(disc::GroupedNumber(r.bytes)));
            out.flush();
            return 0;
        case disc::StickOutcome::Refused:
            // A refusal can have several reasons; each gets its line before the closing one.
            for (const std::string& reason : r.reasons)
                Say(err, QStringLiteral("%1: %2").arg(target, Text(reason)));
            return Say(err, QStringLiteral("nothing copied to %1").arg(target));
        case disc::StickOutcome::Cancelled:
            return Say(err, QStringLiteral("%1: cancelled; %2")
                                .arg(target, r.reasons.empty()
                                                 ? QStringLiteral("what was copied is removed")
                                                 : Text(r.reasons.front())));
        case disc::StickOutcome::Failed:
            return Say(err, QStringLiteral("%1: the copy failed: %2; what was copied is removed")
                                .arg(target, Text(r.reasons.front())));
        case disc::StickOutcome::VerifyFailed:
            return Say(err, QStringLiteral("%1: VERIFY FAILED: %2; the copy is not a good one")
                                .arg(target, Text(r.reasons.front())));
    }
    return 1;
}

int RunCopyTo(const CopyCommand& c, QTextStream& out, QTextStream& err) {
    PreparedCopy prepared = PrepareCopy(c, out, err);
    if (prepared.status >= 0) return prepared.status;
    disc::StickCopyRequest& request = prepared.request;
    // Starts below any percentage so that 0% is shown as well.
    int shown = -1;
    request.progress = [&](bool verifying, std::uint64_t done, std::uint64_t total) {
        if (!c.progress || total == 0) return;
        // Whole percents, rounded down: 25 MB of 200 MB gives 12.
        const int percent = static_cast<int>(done * 100 / total);
        // Both stages share this value: copying ends at 100, so the 0 of reading back differs and
        // starts afresh on the line below.
        if (percent == shown) return;
        shown = percent;
        err << QStringLiteral("\rplinthar-preview: %1: %2% of %3 MB")
                   .arg(verifying ? QStringLiteral("reading back") : QStringLiteral("copying"))
                   .arg(percent, 3)
                   .arg(static_cast<double>(total) / kMegabyte, 0, 'f', 1);
        if (percent == 100) err << '\n';
        err.flush();
    };
    // In scope through the copy and TellCopy, so the outcome of a cancelled copy is printed before
    // this object is destroyed.
    const StopOnSignals stopping;
    request.cancel = &StopOnSignals::Stop();
    const disc::StickCopyResult result = disc::CopyToStick(request);
    return TellCopy(result, c.target, out, err);
}

}  // namespace preview
