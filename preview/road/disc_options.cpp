/*
 * Lets the user choose the label, the autorun program and the disc kind, and shows what follows
 * from them. An edited label goes through showLabel, the other choices through judge; either way
 * changed() tells the owning dialog to test its start button again. Until setSurvey delivers the
 * folder's files and size, the bar says that the folder is being measured and the autorun box has
 * just its "nothing" entry. problem() holds the reason judge last found against the choices.
 */
#include "preview/road/disc_options.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "disc/autorun.h"
#include "disc/volume_label.h"

namespace preview {

namespace {

// The bar counts thousandths of the disc, as QProgressBar holds int values and the bytes of a
// large disc exceed that range.
constexpr int kBarSteps = 1000;
constexpr double kMegabyte = 1'000'000.0;

QString Text(const std::string& s) { return QString::fromStdString(s); }

QLabel* NoteLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Decimal megabytes: 12,345,678 bytes becomes "12.3 MB".
QString Megabytes(std::uint64_t bytes) {
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / kMegabyte, 0, 'f', 1);
}

AutorunBox::AutorunBox(const QString& nothing, QWidget* parent) : QComboBox(parent) {
    // This item stays at index 0 through a refill; its empty data is what makes command() empty.
    addItem(nothing, QString());
}

void AutorunBox::fill(const FolderSurvey& survey) {
    const QString chosen = command();
    while (count() > 1) removeItem(1);
    for (const QString& file : survey.startable) addItem(file, file);
    // findData gives -1 when the earlier choice is no longer listed, and the choice then falls
    // back to item 0.
    setCurrentIndex(std::max(0, findData(chosen)));
}

QString AutorunBox::command() const { return currentData().toString(); }

DiscOptions::DiscOptions(const MenuDocument& doc, QWidget* parent)
    : QWidget(parent), root_(doc.directory) {
    const QString caption =
        doc.ok() ? QString::fromStdString(doc.definition->menu.Caption) : QString();
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    label_ = new QLineEdit(caption, this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setAccessibleName(QStringLiteral("Label"));
    labelShown_ = NoteLabel(QStringLiteral("labelShown"), this);
    // Two lines of its own: a wrapped label in a form takes room it does not fill.
    labelShown_->setWordWrap(false);
    autorun_ = new AutorunBox(QStringLiteral("Nothing (no autorun.inf)"), this);
    autorun_->setObjectName(QStringLiteral("autorun"));
    autorun_->setAccessibleName(QStringLiteral("Program autorun starts"));
    autorunProblem_ = NoteLabel(QStringLiteral("autorunProblem"), this);
    disc_ = new QComboBox(this);
    disc_->setObjectName(QStringLiteral("discKind"));
    disc_->setAccessibleName(QStringLiteral("Disc"));
    // The kind is kept as the item's data and read back by disc(), so the order matters just for
    // the default, index 1 below.
    for (const disc::DiscKind kind :
         {disc::DiscKind::Cd74, disc::DiscKind::Cd80, disc::DiscKind::Dvd, disc::DiscKind::DvdDl,
          disc::DiscKind::Bd}) {
        const disc::DiscFacts& facts = disc::Facts(kind);
        disc_->addItem(QStringLiteral("%1 (%2)").arg(
                           QString::fromUtf8(facts.description.data(), facts.description.size()),
                           Megabytes(facts.bytes)),
                       static_cast<int>(kind));
    }
    disc_->setCurrentIndex(1);  // the CD of 80 minutes, as --disc takes it
    capacity_ = new QProgressBar(this);
    capacity_->setObjectName(QStringLiteral("capacity"));
    capacity_->setAccessibleName(QStringLiteral("Room on the disc"));
    capacity_->setRange(0, kBarSteps);
    capacity_->setTextVisible(true);

    form->addRow(QStringLiteral("&Label:"), label_);
    form->addRow(QString(), labelShown_);
    form->addRow(QStringLiteral("&Start from autorun:"), autorun_);
    form->addRow(QString(), autorunProblem_);
    form->addRow(QStringLiteral("&Disc:"), disc_);
    form->addRow(QString(), capacity_);

    connect(label_, &QLineEdit::textChanged, this, [this] {
        showLabel();
        emit changed();
    });
    connect(autorun_, &QComboBox::currentIndexChanged, this, &DiscOptions::judge);
    connect(disc_, &QComboBox::currentIndexChanged, this, &DiscOptions::judge);
    // Called by hand, since the first values were set before the signals were connected.
    showLabel();
    judge();
}

disc::DiscKind DiscOptions::disc() const {
    return static_cast<disc::DiscKind>(disc_->currentData().toInt());
}

void DiscOptions::setSurvey(const FolderSurvey& survey) {
    // Set before fill(), whose changes to the box can run judge at once.
    used_ = survey.bytes;
    surveyed_ = true;
    autorun_->fill(survey);
    // judge reads the disabled box as the sign that the folder's own file is kept; disabling it
    // does not run judge, hence the call at the end.
    autorun_->setEnabled(!survey.ownAutorun);
    if (survey.ownAutorun)
        autorun_->setToolTip(QStringLiteral("The folder's own autorun.inf is kept"));
    judge();
}

void DiscOptions::showLabel() {
    const std::string typed = label_->text().toStdString();
    const QString joliet = Text(disc::JolietLabel(typed));
    const QString iso = Text(disc::VolumeLabel(typed));
    QString text = QStringLiteral(
                       "Windows shows \u201c%1\u201d (at most %2 characters).\nOther "
                       "systems' plain names: \u201c%3\u201d (at most %4 of A\u2013Z, "
                       "0\u20139 and _).")
                       .arg(joliet)
                       .arg(disc::kJolietLabelLength)
                       .arg(iso)
                       .arg(disc::kIsoLabelLength);
    // Compared without the outer spaces, so these alone do not count as a cut; an empty label gets
    // no notice.
    if (joliet != label_->text().trimmed() && !label_->text().trimmed().isEmpty())
        text += QStringLiteral(" The label is cut for Windows.");
    labelShown_->setText(text);
}

void DiscOptions::judge() {
    problem_.clear();
    QStringList notes;
    if (!autorun_->isEnabled()) {
        notes << QStringLiteral("The folder's own autorun.inf is kept.");
    } else if (!autorun_->command().isEmpty()) {
        const disc::AutorunChoice choice =
            disc::ChooseAutorun(root_.toStdString(), autorun_->command().toStdString());
        // The problem counts when there is nothing to write; with bytes present it is passed over.
        if (choice.bytes.empty()) problem_ = Text(choice.problem);
    }
    if (!problem_.isEmpty()) notes << problem_;
    autorunProblem_->setText(notes.join(QLatin1Char(' ')));
    autorunProblem_->setVisible(!notes.isEmpty());

    const std::uint64_t whole = disc::Facts(disc()).bytes;
    if (!surveyed_) {
        capacity_->setValue(0);
        capacity_->setFormat(QStringLiteral("Measuring the CD folder\u2026"));
    } else if (used_ > whole) {
        // This branch also keeps whole - used_ below from wrapping round, as both are unsigned:
        // 800,000,000 on 700,000,000 reads "800.0 MB used: 100.0 MB more than the disc holds".
        capacity_->setValue(kBarSteps);
        capacity_->setFormat(QStringLiteral("%1 used: %2 more than the disc holds")
                                 .arg(Megabytes(used_), Megabytes(used_ - whole)));
    } else {
        // Multiplied first, because integer division first would give 0 for a part-filled disc:
        // 350,000,000 * 1000 / 700,000,000 = 500, half the bar.
        capacity_->setValue(static_cast<int>(used_ * kBarSteps / whole));
        capacity_->setFormat(
            QStringLiteral("%1 used, %2 free of %3")
                .arg(Megabytes(used_), Megabytes(whole - used_), Megabytes(whole)));
    }
    capacity_->setAccessibleDescription(capacity_->format());
    emit changed();
}

}  // namespace preview
