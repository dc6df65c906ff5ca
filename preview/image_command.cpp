/*
 * Makes the disc image of a menu's folder, but only after the menu has loaded, the autorun program
 * has been found and the check's findings have been printed. A stage that fails ends the run with
 * its exit status, and WriteImage comes last. Findings and the closing line go to one stream,
 * refusals and progress to the other.
 */
#include "preview/image_command.h"

#include <QFileInfo>

#include "disc/autorun.h"
#include "disc/cd_path.h"
#include "disc/disc_rules.h"
#include "disc/image_writer.h"
#include "disc/volume_label.h"
#include "preview/menu_check.h"
#include "preview/menu_document.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

constexpr std::uint64_t kProgressFrom = 50'000'000;
constexpr std::uint64_t kMegabyte = 1'000'000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Progress in steps of a tenth, one line each, so that a log shows it too.
std::function<void(std::uint64_t, std::uint64_t)> Progress(const QString& image, QTextStream& err) {
    // The closure keeps the last tenth told, so a step is printed once and 0% never. With 75 MB of
    // 700 MB written, 75 * 10 / 700 gives 1 and the line says 10%. `err` is held by reference and
    // must outlive the writing.
    return [&err, image, shown = 0](std::uint64_t written, std::uint64_t total) mutable {
        if (total <= kProgressFrom) return;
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

// The autorun.inf to add: empty when none is asked for or the folder has
// its own, which is kept. False when PROGRAM is not on the CD.
bool AutorunToAdd(const PreviewOptions& o, const QString& root, std::string& bytes,
                  QTextStream& err) {
    if (o.autorun.isEmpty()) return true;
    const std::string program = o.autorun.toStdString();
    // Looked up before the folder's own autorun.inf, so a wrong PROGRAM is refused even where it
    // would not be used.
    if (!disc::ResolveOnCd(root.toStdString(), program).file) {
        err << QStringLiteral("plinthar-preview: --autorun: \"%1\" is not a file on the CD (%2)\n")
                   .arg(o.autorun, root);
        return false;
    }
    if (disc::ResolveOnCd(root.toStdString(), "autorun.inf").found) {
        err << "plinthar-preview: the folder's own autorun.inf is kept; --autorun is not used\n";
        return true;
    }
    // Forward slashes become backslashes: setup/run.exe is passed on as setup\run.exe. The
    // replacement works on a copy, as the options are const.
    bytes = disc::ComposeAutorun(
        QString(o.autorun).replace(QLatin1Char('/'), QLatin1Char('\\')).toStdString());
    return true;
}

}  // namespace

int RunImage(const PreviewOptions& o, QTextStream& out, QTextStream& err) {
    const MenuDocument doc = LoadMenuDocument(o.file);
    if (!doc.ok()) {
        err << doc.error << '\n';
        err.flush();
        return 2;
    }
    std::string autorun;
    if (!AutorunToAdd(o, doc.directory, autorun, err)) {
        err.flush();
        return 1;
    }
    const std::string output = widgets::NativePath(widgets::AbsolutePath(o.image));
    CheckOptions check;
    check.disc = o.disc;
    check.excluded = {output};
    check.autorunAdded = !autorun.empty();
    const CheckReport report = CheckMenu(o.file, check);
    out << FindingLines(report);
    out.flush();
    // --force gets past the problems found here, not past an unreadable menu or a missing autorun
    // program, which have returned already.
    if (!report.problems.isEmpty() && !o.force) {
        err << QStringLiteral("plinthar-preview: %1 not written: %2 (--force writes it anyway)\n")
                   .arg(o.image, report.summary);
        err.flush();
        return 1;
    }

    // Without a label in the options the menu's caption is used. Either goes through VolumeLabel,
    // and the closing line prints that result, not the text given.
    const std::string given =
        o.label.isEmpty() ? doc.definition->menu.Caption : o.label.toStdString();
    disc::ImageRequest request;
    request.root = doc.directory.toStdString();
    request.output = output;
    request.label = disc::VolumeLabel(given);
    request.autorun = autorun;
    request.capacity = o.force ? 0 : disc::Facts(o.disc).bytes;
    request.progress = Progress(o.image, err);
    const disc::ImageResult result = disc::WriteImage(request);
    if (!result.written) {
        err << QStringLiteral("plinthar-preview: %1 not written: %2\n")
                   .arg(o.image, Text(result.error));
        err.flush();
        return 1;
    }
    out << QStringLiteral("Wrote %1: %2 bytes, label %3.\n")
               .arg(o.image, Text(disc::GroupedNumber(result.bytes)), Text(request.label));
    out.flush();
    return 0;
}

}  // namespace preview
