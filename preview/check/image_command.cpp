/*
 * Turns a menu file into a checked image request and has a separate process write the image.
 * PrepareImage reads the menu, settles the output, the fixed time and the autorun, runs the check
 * and fills the request; it is also the first stage of a burn, which passes its own output path
 * and its own wording for refusals. RunImage adds the progress and the writer program, then
 * reports. AutorunToAdd stands apart because the copy command uses it too.
 */
#include "preview/check/image_command.h"

#include <QFileInfo>
#include <algorithm>

#include "disc/autorun.h"
#include "disc/cd_path.h"
#include "disc/disc_rules.h"
#include "disc/image_output.h"
#include "disc/image_writer.h"
#include "disc/image_writer_process.h"
#include "preview/check/bitmap_measures.h"
#include "preview/check/image_writer_program.h"
#include "preview/check/menu_check.h"
#include "preview/document/menu_document.h"
#include "preview/document/own_files.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

constexpr std::uint64_t kProgressFrom = 50'000'000;
constexpr std::uint64_t kMegabyte = 1'000'000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Progress in steps of a tenth, one line each, so that a log shows it too.
std::function<void(std::uint64_t, std::uint64_t)> Progress(const QString& image, QTextStream& err) {
    // The last tenth shown lives in the closure, so every call of Progress starts again from 0.
    return [&err, image, shown = 0](std::uint64_t written, std::uint64_t total) mutable {
        // Images up to the limit print nothing, which also keeps a total of 0 out of the division.
        if (total <= kProgressFrom) return;
        // 130 MB of 650 MB gives tenth 2, printed as 20%; further calls stay silent until 195 MB.
        const int tenth = static_cast<int>(written * 10 / total);
        if (tenth <= shown) return;
        shown = tenth;
        err << QStringLiteral("plinthar-preview: %1: %2% of %3 MB written\n")
                   .arg(image)
                   .arg(tenth * 10)
                   .arg(total / kMegabyte);
        err.flush();
    };
}

// SOURCE_DATE_EPOCH, as the builds that must give the same bytes on every
// run set it: whole seconds since 1970. False when it is set to anything
// else.
bool FixedTime(std::optional<std::int64_t>& time, QTextStream& err) {
    const QByteArray text = qgetenv("SOURCE_DATE_EPOCH");
    // Unset and empty are alike: no fixed time, and no error.
    if (text.isEmpty()) return true;
    constexpr qsizetype kMostDigits = 18;  // far beyond any time, within 64 bits
    // Signs, spaces and fractions are refused, and 18 digits stay below the 64-bit limit of about
    // 9.2e18, so the conversion below cannot overflow.
    const bool digits =
        text.size() <= kMostDigits &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        err << QStringLiteral(
                   "plinthar-preview: SOURCE_DATE_EPOCH \"%1\" is not a number of "
                   "seconds since 1970\n")
                   .arg(QString::fromLocal8Bit(text));
        return false;
    }
    time = text.toLongLong();
    return true;
}

// Why the image cannot go to `output`: one of the menu's own files, or
// what the disc's rules refuse; empty when it can.
QString OutputProblem(const MenuDocument& doc, const QString& output) {
    // The menu's own files come first, so their message is the one told when both rules object.
    QString own = OwnFileProblem(doc, output);
    if (!own.isEmpty()) return own;
    return Text(disc::ImageOutputProblem(widgets::NativePath(output), doc.directory.toStdString()));
}

}  // namespace

bool AutorunToAdd(const ImageRequest& o, const QString& root, std::string& bytes,
                  QTextStream& err) {
    if (o.autorun.isEmpty()) return true;
    // Nor when it is nothing the disc can start.
    disc::AutorunChoice choice = disc::ChooseAutorun(root.toStdString(), o.autorun.toStdString());
    // The choice is judged before the folder's own autorun.inf is looked for, so an unusable
    // --autorun fails even where it would not have been used.
    if (choice.bytes.empty()) {
        err << QStringLiteral("plinthar-preview: --autorun: %1\n").arg(Text(choice.problem));
        return false;
    }
    // True with bytes left empty tells the caller to go on without adding one.
    if (disc::ResolveOnCd(root.toStdString(), "autorun.inf").found) {
        err << "plinthar-preview: the folder's own autorun.inf is kept; --autorun is not used\n";
        return true;
    }
    bytes = std::move(choice.bytes);
    return true;
}

PreparedImage PrepareImage(const ImageRequest& o, const QString& output, const QString& refused,
                           QTextStream& out, QTextStream& err) {
    PreparedImage prepared;
    // Measured, not decoded: the image copies the bitmaps as they are.
    BitmapMeasures measures;
    const MenuDocument doc = LoadMenuDocument(o.file, measures);
    if (!doc.ok()) {
        err << widgets::ProblemLine(QStringLiteral("plinthar-preview"), doc.error);
        err.flush();
        prepared.status = 2;
        return prepared;
    }
    std::optional<std::int64_t> fixedTime;
    std::string autorun;
    const QString problem = OutputProblem(doc, output);
    if (!problem.isEmpty())
        err << QStringLiteral("plinthar-preview: %1: %2\n").arg(refused, problem);
    // The tests run in this order and stop at the first that fails, so one reason is printed; each
    // writes its own message, leaving only the flush and the status to do here.
    if (!problem.isEmpty() || !FixedTime(fixedTime, err) ||
        !AutorunToAdd(o, doc.directory, autorun, err)) {
        err.flush();
        prepared.status = 1;
        return prepared;
    }
    CheckOptions check;
    check.disc = o.disc;
    check.excluded = {widgets::NativePath(output)};
    check.autorunAdded = !autorun.empty();
    const CheckReport report = CheckMenu(o.file, check);
    out << FindingLines(report);
    out.flush();
    if (!report.problems.isEmpty() && !o.force) {
        err << QStringLiteral("plinthar-preview: %1: %2 (--force writes it anyway)\n")
                   .arg(refused, report.summary);
        err.flush();
        prepared.status = 1;
        return prepared;
    }

    // The definition is read only past the doc.ok() test above. Without --label the menu's Caption
    // becomes the label.
    const std::string given =
        o.label.isEmpty() ? doc.definition->menu.Caption : o.label.toStdString();
    prepared.cdFolder = doc.directory;
    disc::ImageRequest& request = prepared.request;
    request.root = doc.directory.toStdString();
    request.output = widgets::NativePath(output);
    request.label = given;
    request.autorun = autorun;
    // With --force the chosen disc's size is no limit here; RunBurn then puts the medium's space
    // in place of the 0.
    request.capacity = o.force ? 0 : disc::Facts(o.disc).bytes;
    request.fixedTime = fixedTime;
    return prepared;
}

int RunImage(const ImageRequest& o, QTextStream& out, QTextStream& err, const std::string& writer) {
    PreparedImage prepared = PrepareImage(o, widgets::AbsolutePath(o.image),
                                          QStringLiteral("%1 not written").arg(o.image), out, err);
    if (prepared.status >= 0) return prepared.status;
    disc::ImageRequest& request = prepared.request;
    request.progress = Progress(o.image, err);
    // The check's toolkit and findings stay in this process; the writer's
    // holds only the image.
    const disc::ImageResult result =
        disc::WriteImageInProcess(request, writer.empty() ? ImageWriterProgram() : writer);
    // Warnings are told for a failed write too, ahead of the error.
    for (const std::string& warning : result.warnings)
        err << QStringLiteral("plinthar-preview: warning: %1\n").arg(Text(warning));
    if (!result.written) {
        err << QStringLiteral("plinthar-preview: %1 not written: %2\n")
                   .arg(o.image, Text(result.error));
        err.flush();
        return 1;
    }
    out << QStringLiteral("Wrote %1: %2 bytes, label %3.\n")
               .arg(o.image, Text(disc::GroupedNumber(result.bytes)), Text(result.label));
    out.flush();
    return 0;
}

}  // namespace preview
