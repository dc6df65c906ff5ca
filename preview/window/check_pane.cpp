/*
 * Shows a check report as two lists, with a status line under them. showReport turns the report
 * into findings_, and fill draws each list from that one vector. A row keeps only its finding's
 * index, which the activation handler uses to emit findingChosen. The vector and both lists must
 * therefore change together, or a row would lead to the wrong finding.
 */
#include "preview/window/check_pane.h"

#include <QLocale>
#include <QVBoxLayout>

namespace preview {

namespace {

// Holds a row's index in findings_, or -1 for the row that stands in for an empty list.
constexpr int kFindingRole = Qt::UserRole;

QString Count(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

CheckPane::CheckPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CheckPane"));
    setAccessibleName(QStringLiteral("Findings of the check"));
    // Has to exist before the first addList, which fetches it through layout() and casts it to
    // QVBoxLayout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    problems_ = addList(QStringLiteral("Problems"), QStringLiteral("&Problems"), 3);
    // addList returns the list alone, so its label is found by the name given there: "Problems"
    // plus "Heading".
    problemsHeading_ = findChild<QLabel*>(QStringLiteral("ProblemsHeading"));
    notes_ = addList(QStringLiteral("Notes"), QStringLiteral("&Notes"), 2);
    notesHeading_ = findChild<QLabel*>(QStringLiteral("NotesHeading"));
    status_ = new QLabel(QStringLiteral("Not checked yet."), this);
    status_->setObjectName(QStringLiteral("CheckStatus"));
    status_->setWordWrap(true);
    // Findings quote file names and lines of files; as plain text, a "<" in them is shown and not
    // taken for markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    auto* close = new QPushButton(QStringLiteral("&Hide the Findings"), this);
    close->setObjectName(QStringLiteral("CloseFindings"));
    close->setToolTip(QStringLiteral("Hide this pane; F7 checks again and shows it"));
    connect(close, &QPushButton::clicked, this, &CheckPane::closeRequested);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QListWidget* CheckPane::addList(const QString& name, const QString& heading, int stretch) {
    auto* label = new QLabel(heading, this);
    label->setObjectName(name + QStringLiteral("Heading"));
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    list->setAccessibleName(QString(heading).remove(QLatin1Char('&')));
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setAlternatingRowColors(true);
    // The heading's "&" letter now moves the focus to the list, as a label has no use for it
    // itself.
    label->setBuddy(list);
    connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int index = item->data(kFindingRole).toInt();
        // Drops the -1 of the "No problems." and "No notes." rows, which can be activated like
        // others.
        if (index >= 0 && index < findings_.size()) emit findingChosen(findings_[index]);
    });
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(label);
    column->addWidget(list, stretch);
    return list;
}

void CheckPane::showChecking() { status_->setText(QStringLiteral("Checking the CD folder...")); }

void CheckPane::fill(QListWidget* list, bool problems) {
    list->clear();
    for (qsizetype i = 0; i < findings_.size(); ++i) {
        const Finding& f = findings_[i];
        if (f.problem != problems) continue;
        const QString text =
            QStringLiteral("%1: %2\nWhat to do: %3").arg(FindingPlace(f), f.what, f.todo);
        auto* item = new QListWidgetItem(text, list);
        // The index counts through all findings, not the rows of this list: after two problems the
        // first note is row 0 in its list but carries 2.
        item->setData(kFindingRole, static_cast<int>(i));
        item->setToolTip(text);
    }
    if (list->count() == 0) {
        auto* none = new QListWidgetItem(
            problems ? QStringLiteral("No problems.") : QStringLiteral("No notes."), list);
        none->setData(kFindingRole, -1);
    }
    // Row 0 exists in every case, thanks to the line added for an empty list, so the keyboard has
    // a place to start.
    list->setCurrentRow(0);
}

void CheckPane::showReport(const CheckReport& report, const QDateTime& when) {
    // Must come before both fill calls, which read findings_ and not the report.
    findings_ = FindingsOf(report);
    fill(problems_, true);
    fill(notes_, false);
    // Exit code 2 counts as one problem whatever the report's list holds, and the status line then
    // gives the summary without counts.
    problemsHeading_->setText(
        QStringLiteral("&Problems (%1)").arg(report.exitCode == 2 ? 1 : report.problems.size()));
    notesHeading_->setText(QStringLiteral("&Notes (%1)").arg(report.notes.size()));
    const QString result =
        report.exitCode == 2
            ? report.summary
            : QStringLiteral("%1, %2. %3")
                  .arg(Count(report.problems.size(), "problem", "problems"),
                       Count(report.notes.size(), "note", "notes"), report.summary);
    status_->setText(
        QStringLiteral("Checked at %1: %2").arg(when.toString(QStringLiteral("HH:mm:ss")), result));
}

}  // namespace preview
