#include "preview/check/image_command.h"

#include <QFileInfo>

#include "disc/autorun.h"
#include "disc/cd_path.h"
#include "disc/disc_rules.h"
#include "disc/image_writer.h"
#include "disc/volume_label.h"
#include "preview/check/menu_check.h"
#include "preview/document/menu_document.h"

namespace preview {

namespace {

constexpr std::uint64_t kProgressFrom = 50'000'000;
constexpr std::uint64_t kMegabyte = 1'000'000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Progress in steps of a tenth, one line each, so that a log shows it too.
std::function<void(std::uint64_t, std::uint64_t)> Progress(const QString& image, QTextStream& err) {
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
bool AutorunToAdd(const ImageRequest& o, const QString& root, std::string& bytes,
                  QTextStream& err) {
    if (o.autorun.isEmpty()) return true;
    const std::string program = o.autorun.toStdString();
    if (!disc::ResolveOnCd(root.toStdString(), program).file) {
        err << QStringLiteral("plinthar-preview: --autorun: \"%1\" is not a file on the CD (%2)\n")
                   .arg(o.autorun, root);
        return false;
    }
    if (disc::ResolveOnCd(root.toStdString(), "autorun.inf").found) {
        err << "plinthar-preview: the folder's own autorun.inf is kept; --autorun is not used\n";
        return true;
    }
    bytes = disc::ComposeAutorun(
        QString(o.autorun).replace(QLatin1Char('/'), QLatin1Char('\\')).toStdString());
    return true;
}

}  // namespace

PreparedImage PrepareImage(const ImageRequest& o, const QString& output, const QString& refused,
                           QTextStream& out, QTextStream& err) {
    PreparedImage prepared;
    const MenuDocument doc = LoadMenuDocument(o.file);
    if (!doc.ok()) {
        err << doc.error << '\n';
        err.flush();
        prepared.status = 2;
        return prepared;
    }
    std::string autorun;
    if (!AutorunToAdd(o, doc.directory, autorun, err)) {
        err.flush();
        prepared.status = 1;
        return prepared;
    }
    CheckOptions check;
    check.disc = o.disc;
    check.excluded = {output.toStdString()};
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

    const std::string given =
        o.label.isEmpty() ? doc.definition->menu.Caption : o.label.toStdString();
    prepared.cdFolder = doc.directory;
    disc::ImageRequest& request = prepared.request;
    request.root = doc.directory.toStdString();
    request.output = output.toStdString();
    request.label = disc::VolumeLabel(given);
    request.autorun = autorun;
    request.capacity = o.force ? 0 : disc::Facts(o.disc).bytes;
    return prepared;
}

int RunImage(const ImageRequest& o, QTextStream& out, QTextStream& err) {
    PreparedImage prepared = PrepareImage(o, QFileInfo(o.image).absoluteFilePath(),
                                          QStringLiteral("%1 not written").arg(o.image), out, err);
    if (prepared.status >= 0) return prepared.status;
    disc::ImageRequest& request = prepared.request;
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
