/*
 * Lets the author type one element's position and size, and the gap for the block, as text. Every
 * edit runs check(), which opens or blocks OK; once the dialog is accepted the caller fetches the
 * result from placement(). Nothing is applied here: the dialog only builds a new placement from
 * the one it was given.
 */
#include "preview/arranger/placement_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "model/menu_definition.h"
#include "model/menu_limits.h"
#include "model/number_text.h"

namespace preview {

namespace {

// Shared by check() and placement(), so what was judged is also what is used. Spaces around the
// number are ignored, and text that is no number gives an empty result.
std::optional<float> Read(const QLineEdit* field) {
    return model::ReadNumberText(field->text().trimmed().toStdString());
}

}  // namespace

PlacementDialog::PlacementDialog(const Arrangement& a, Element e, QWidget* parent)
    : QDialog(parent), arrangement_(a), element_(e) {
    setObjectName(QStringLiteral("PositionAndSize"));
    setWindowTitle(QStringLiteral("Position and Size of the %1").arg(ElementName(e).toLower()));
    const model::LayoutFit& f = a.placement.fit;
    const bool text = e == Element::TextArea;
    const QRect r = a.rect(e);
    float left = f.ButtonsLeft, top = f.ButtonsTop;
    float width = static_cast<float>(r.width()), height = static_cast<float>(r.height());
    // The areas take their numbers from the stored edges, not from the whole-pixel rectangle, so
    // fractions survive: edges at 10.5 and 200 show a width of 189.5. The block has no stored
    // right or bottom edge in use here, so its size comes from the rectangle.
    if (e != Element::Block) {
        left = text ? f.TextLeft : f.CornerLeft;
        top = text ? f.TextTop : f.CornerTop;
        width = (text ? f.TextRight : f.CornerRight) - left;
        height = static_cast<float>(text ? f.TextBottom : f.CornerBottom) - top;
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&X:"), x_ = field(QStringLiteral("PlaceX"), left, true));
    form->addRow(QStringLiteral("&Y:"), y_ = field(QStringLiteral("PlaceY"), top, true));
    const bool area = a.resizable(e);
    form->addRow(QStringLiteral("&Width:"),
                 width_ = field(QStringLiteral("PlaceWidth"), width, area));
    form->addRow(QStringLiteral("&Height:"),
                 height_ = field(QStringLiteral("PlaceHeight"), height, area));
    // gap_ exists for the block alone; check() and placement() test it for null.
    if (e == Element::Block)
        form->addRow(QStringLiteral("&Gap:"),
                     gap_ = field(QStringLiteral("PlaceGap"), static_cast<float>(f.Gap), true));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
    x_->setFocus();
    x_->selectAll();
}

QLineEdit* PlacementDialog::field(const QString& name, float value, bool editable) {
    auto* edit = new QLineEdit(
        QString::fromStdString(model::FormatNumber(value, arrangement_.separator)), this);
    edit->setObjectName(name);
    edit->setReadOnly(!editable);
    if (!editable) edit->setToolTip(QStringLiteral("The size of the buttons and the gap"));
    // Connected after the initial text is in place, so check() does not run while the other fields
    // and ok_ are still being set up.
    connect(edit, &QLineEdit::textChanged, this, &PlacementDialog::check);
    return edit;
}

// OK only while every field reads as a number the file can hold; the first
// that does not is marked.
void PlacementDialog::check() {
    bool all = true;
    for (QLineEdit* edit : {x_, y_, width_, height_, gap_}) {
        if (!edit) continue;
        const std::optional<float> v = Read(edit);
        const bool position = edit == x_ || edit == y_;
        // Positions may go down to kCoordinateMin, but a size must be at least 1: a width of 0
        // turns red and blocks OK. Read-only fields are judged as well.
        const float least = position       ? static_cast<float>(model::kCoordinateMin)
                            : edit == gap_ ? static_cast<float>(model::kGapMin)
                                           : 1.0f;
        const float most =
            static_cast<float>(edit == gap_ ? model::kGapMax : model::kCoordinateMax);
        const bool ok = v && *v >= least && *v <= most;
        edit->setStyleSheet(ok ? QString() : QStringLiteral("QLineEdit { color: #dc0000; }"));
        all = all && ok;
    }
    ok_->setEnabled(all);
}

// The fallbacks, 0 for a position and 1 for a size, stand in only for a field that does not read
// as a number. The gap is applied on top of the moved placement, so the caller receives both
// changes as one.
model::MenuPlacement PlacementDialog::placement() const {
    model::MenuPlacement p =
        Placed(arrangement_.placement, element_, Read(x_).value_or(0), Read(y_).value_or(0),
               Read(width_).value_or(1), Read(height_).value_or(1));
    if (gap_) p = WithGap(p, model::RoundToInt16(Read(gap_).value_or(0)));
    return p;
}

}  // namespace preview
