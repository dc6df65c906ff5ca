/*
 * Builds the document of one menu file in stages. The bytes are read, parsed leniently and checked
 * for too many buttons; a failure in any of these returns early with error set and no definition,
 * so ok() is false. After that the bitmaps come through readBitmap and the commands through
 * lookups, and a bitmap that fails no longer stops the document. The buttons are placed last,
 * because each position depends on the sizes before it.
 */
#include "preview/document/menu_document.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <string_view>

#include "model/image_gathering.h"
#include "model/layout_fit.h"
#include "model/menu_definition_lenient.h"
#include "platform/regular_file.h"
#include "widgets/program_arguments.h"

namespace preview {

// Only the starting corner is rounded; the rest is whole-pixel sums. From left 10, top 20 with gap
// 5, sizes 80x24 and 60x30 stand in a column at (10,20) and (10,49), in a row at (10,20) and
// (95,20).
QVector<QRect> PlaceButtons(float top, float left, bool vertical, int gap,
                            const QVector<QSize>& sizes) {
    QVector<QRect> rects;
    QPoint at(model::RoundToInt16(left), model::RoundToInt16(top));
    for (const QSize& size : sizes) {
        rects.append(QRect(at, size));
        if (vertical)
            at.ry() += size.height() + gap;
        else
            at.rx() += size.width() + gap;
    }
    return rects;
}

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A rectangle from its edges, empty (never negative) when they cross.
QRect FromEdges(float left, float top, float right, float bottom) {
    // Each edge is rounded before the subtraction, so rectangles that share an edge still meet; a
    // width rounded by itself could be a pixel off.
    const int l = model::RoundToInt16(left);
    const int t = model::RoundToInt16(top);
    return QRect(l, t, std::max(0, model::RoundToInt16(right) - l),
                 std::max(0, model::RoundToInt16(bottom) - t));
}

// The placeholder's size also counts in the layout: in a column, a missing image moves the next
// button down by 24 plus the gap.
QSize ShownSize(const BitmapFile& b) { return b.ok() ? b.size : kPlaceholderSize; }

}  // namespace

MenuDocument ReadMenuDocument(const QString& path, const BitmapReader& readBitmap,
                              disc::CdLookups& lookups) {
    MenuDocument doc;
    // Cut by hand: a cleaned path would lose the ".." after a descriptor.
    doc.path = widgets::AbsolutePath(path);
    const qsizetype slash = doc.path.lastIndexOf(QLatin1Char('/'));
    doc.fileName = doc.path.mid(slash + 1);
    // For "/menu.ini" the slash is at 0 and the part before it is empty, so the root is named
    // outright.
    doc.directory = slash == 0 ? QStringLiteral("/") : doc.path.left(slash);

    // Never a FIFO or a device, and never more than a definition file can be.
    const platform::WholeFile read =
        platform::ReadRegularFile(doc.path.toStdString(), platform::kLargestDefinitionFile);
    if (!read.ok) {
        doc.error = QStringLiteral("%1 cannot be read: %2").arg(doc.path, Text(read.problem));
        doc.size = kPlaceholderSize;
        return doc;
    }
    const std::string& bytes = read.bytes;
    // Stays true when parsing fails below, which tells a bad menu from a file that could not be
    // read.
    doc.readable = true;
    model::LenientParseResult lenient =
        model::ParseHandEditedMenuDefinition(std::string_view(bytes));
    model::MenuParseResult& parsed = lenient.parsed;
    if (!parsed.ok()) {
        doc.error = QStringLiteral("%1 is not a menu definition file that can be shown.\n%2")
                        .arg(doc.path, Text(parsed.error.message()));
        doc.size = kPlaceholderSize;
        return doc;
    }
    // Thousands of buttons would cost the window a widget each.
    if (const std::string why = model::TooManyButtonsProblem(parsed.menu->menu.Buttons.size());
        !why.empty()) {
        doc.error = QStringLiteral("%1 is not a menu definition file that can be shown.\n%2")
                        .arg(doc.path, Text(why));
        doc.size = kPlaceholderSize;
        return doc;
    }
    // Moved only once the checks have passed, since ok() asks just whether definition is set. The
    // references menu and fit point into it, so it must not be replaced while they are in use.
    doc.definition = std::move(parsed.menu);
    for (const model::HandEditFinding& f : lenient.findings)
        doc.handEdited.append(Text(f.message()));
    const model::MenuSetup& menu = doc.definition->menu;
    const model::LayoutFit& fit = doc.definition->fit;

    const auto load = [&](const std::string& name) {
        return readBitmap(doc.directory, Text(name));
    };
    doc.background = load(menu.BackgroundFile);
    doc.size = doc.background.ok() ? doc.background.size : QSize(320, 240);

    QVector<QSize> sizes;
    sizes.reserve(static_cast<qsizetype>(menu.Buttons.size()));
    doc.buttons.reserve(static_cast<qsizetype>(menu.Buttons.size()));
    for (std::size_t i = 0; i < menu.Buttons.size(); ++i) {
        const model::ButtonEntry& entry = menu.Buttons[i];
        MenuButtonDocument b;
        b.number = static_cast<int>(i + 1);
        b.entry = entry;
        b.normal = load(entry.ImageFile);
        // Variants go with a name of a stem, one letter and ".bmp".
        if (entry.ImageFile.size() >= 5) {
            // A shorter name leaves both variants at their defaults, with found false but problem
            // empty, so found and not ok() tells whether there is a file.
            b.down = load(model::VariantName(entry.ImageFile, model::kDownSuffix));
            b.over = load(model::VariantName(entry.ImageFile, model::kOverSuffix));
        }
        b.command = LookUpCommand(Text(entry.Command), doc.directory, lookups);
        sizes.append(ShownSize(b.normal));
        doc.buttons.append(std::move(b));
    }
    const QVector<QRect> rects =
        PlaceButtons(fit.ButtonsTop, fit.ButtonsLeft, menu.Orientation == 0, fit.Gap, sizes);
    // sizes and buttons were filled in step, so rectangle i belongs to button i.
    for (int i = 0; i < rects.size(); ++i) doc.buttons[i].rect = rects[i];

    doc.textArea = FromEdges(fit.TextLeft, fit.TextTop, fit.TextRight, fit.TextBottom);
    doc.cornerBox = FromEdges(fit.CornerLeft, fit.CornerTop, fit.CornerRight, fit.CornerBottom);
    return doc;
}

}  // namespace preview
