/*
 * Copies a menu's CD folder to a stick or any other folder, off the window's thread. The
 * constructor builds the controls and starts a survey of the folder, whose result fills the
 * autorun choices and the size shown by describe(). startWork() then gathers the controls' values
 * into a CopyAsked, locks the controls and runs Copy() on the job; Copy() touches no widget and
 * leaves its answer in a CopyTold, which the job's second function shows. Survey and copy share
 * the one job of RoadDialog, so the start button stays disabled while either runs.
 */
#include "preview/road/stick_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextStream>

#include "disc/stick_copy.h"
#include "disc/volume_label.h"
#include "preview/check/copy_command.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// What a run of Copy() brings back: filled by the work, read by the window when the work is over.
struct CopyTold {
    QString findings;
    QString status;
    bool copied = false;
};

using Progress = std::function<void(const QString& stage, int percent)>;

// Turns the copier's outcome into one line. It quotes the first reason at most; Copy() puts the
// full list in the findings. A cancel without a reason gets a sentence of its own, so that no
// empty reason is quoted.
QString StatusOf(const disc::StickCopyResult& r) {
    const QString first = r.reasons.empty() ? QString() : Text(r.reasons.front());
    switch (r.outcome) {
        case disc::StickOutcome::Copied:
            return QStringLiteral("Copied %1 files, %2 bytes; flushed, read back and the same.")
                .arg(r.files)
                .arg(Text(disc::GroupedNumber(r.bytes)));
        case disc::StickOutcome::Refused:
            return QStringLiteral("Refused: nothing was copied (see the findings).");
        case disc::StickOutcome::Cancelled:
            return first.isEmpty() ? QStringLiteral("Cancelled: what was copied is removed again.")
                                   : QStringLiteral("Cancelled: %1.").arg(first);
        case disc::StickOutcome::Failed:
            return QStringLiteral("The copy failed: %1; what was copied is removed again.")
                .arg(first);
        case disc::StickOutcome::VerifyFailed:
            return QStringLiteral("VERIFY FAILED: %1. The copy is not a good one.").arg(first);
    }
    return {};
}

// The stick's autorun.inf: what starts the program (which Windows ignores
// on a stick, but its icon it shows), and the label Windows shows.
std::string WithLabel(std::string autorun, const QString& label) {
    // The label line must fall inside the [autorun] section, so an empty text gets that heading
    // first: a label "Tools", if JolietLabel keeps it as it is, gives "[autorun]", then
    // "label=Tools". A text passed in must already end in a line break, as the label is appended
    // directly.
    if (autorun.empty()) autorun = "[autorun]\r\n";
    return autorun + "label=" + disc::JolietLabel(label.toStdString()) + "\r\n";
}

// The controls' values, taken before the job starts and handed over by copy, so that the work
// never has to read a widget.
struct CopyAsked {
    CopyCommand command;
    QString fileSystem;    // in place of the mount table's; empty: the mount table's
    bool autorun = false;  // write an autorun.inf
    QString label;
};

// Prepares the copy and, if nothing stands against it, carries it out; it runs as the job's work.
// A negative status from PrepareCopy means go ahead. Otherwise 2 is a menu that cannot be read,
// and any other value is reported as a refusal. The messages of both steps gather in two strings
// and become the findings.
CopyTold Copy(const CopyAsked& asked, BackgroundJob* job, const Progress& progress) {
    const CopyCommand& command = asked.command;
    const QString& fileSystem = asked.fileSystem;
    CopyTold told;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    PreparedCopy prepared = PrepareCopy(command, outStream, errStream);
    if (prepared.status < 0) {
        disc::StickCopyRequest& request = prepared.request;
        if (!fileSystem.isEmpty()) request.fileSystem = fileSystem.toStdString();
        // An autorun.inf of the folder's own wins over the request, whatever the controls said.
        if (asked.autorun && !prepared.ownAutorun)
            request.autorun = WithLabel(request.autorun, asked.label);
        // One counter for each pass, since copying and reading back both report through the same
        // callback and differ in its first argument alone.
        PostedPercent copying(job, [progress](int p) { progress(QStringLiteral("Copying"), p); });
        PostedPercent reading(job,
                              [progress](int p) { progress(QStringLiteral("Reading back"), p); });
        // Holds the two counters by reference, which is sound because they outlive the CopyToStick
        // call below.
        request.progress = [&](bool verifying, std::uint64_t done, std::uint64_t total) {
            (verifying ? reading : copying)(done, total);
        };
        // The copier watches the job's own flag, so that a cancel from reject() reaches a copy
        // under way.
        request.cancel = job->cancelFlag();
        const disc::StickCopyResult result = disc::CopyToStick(request);
        for (const std::string& reason : result.reasons)
            errStream << Text(reason) << QLatin1Char('\n');
        told.copied = result.outcome == disc::StickOutcome::Copied;
        told.status = StatusOf(result);
    } else {
        told.status = prepared.status == 2
                          ? QStringLiteral("The menu cannot be read: nothing was copied.")
                          : QStringLiteral("Refused: nothing was copied (see the findings).");
    }
    outStream.flush();
    errStream.flush();
    // The messages are worded for the command line; here the program's name in front of them is
    // noise and is taken out.
    told.findings = out + err.replace(QStringLiteral("plinthar-preview: "), QString());
    return told;
}

}  // namespace

// Takes what it needs from the document by value, so the document may go before the dialog does.
// The caption becomes the stick's label and stays empty when the menu could not be read.
StickDialog::StickDialog(const MenuDocument& doc, QWidget* parent)
    : RoadDialog(QStringLiteral("Copy to USB Stick"), QStringLiteral("&Copy"), parent),
      menuFile_(doc.path),
      root_(doc.directory),
      caption_(doc.ok() ? QString::fromStdString(doc.definition->menu.Caption) : QString()) {
    setObjectName(QStringLiteral("StickDialog"));
    top()->addWidget(RoadNote(
        QStringLiteral("intro"),
        QStringLiteral("The whole CD folder %1, checked first, copied onto the stick, flushed "
                       "to it and read back to compare.")
            .arg(QDir::toNativeSeparators(root_)),
        this));
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    stick_ = new QComboBox(this);
    stick_->setObjectName(QStringLiteral("stick"));
    stick_->setAccessibleName(QStringLiteral("Stick"));
    stick_->setEditable(true);
    // A path typed by hand is used as it stands and does not join the list of sticks.
    stick_->setInsertPolicy(QComboBox::NoInsert);
    stick_->lineEdit()->setAccessibleName(QStringLiteral("Stick"));
    stick_->setToolTip(QStringLiteral("A removable drive, or any folder"));
    choose_ = new QPushButton(QStringLiteral("C&hoose\u2026"), this);
    choose_->setObjectName(QStringLiteral("chooseStick"));
    choose_->setAccessibleName(QStringLiteral("Choose a folder"));
    refresh_ = new QPushButton(QStringLiteral("&Refresh"), this);
    refresh_->setObjectName(QStringLiteral("refreshSticks"));
    refresh_->setAccessibleName(QStringLiteral("Look for sticks again"));
    row->addWidget(stick_, 1);
    row->addWidget(choose_);
    row->addWidget(refresh_);
    auto* stickLabel = new QLabel(QStringLiteral("&Stick:"), this);
    stickLabel->setBuddy(stick_);
    form->addRow(stickLabel, row);
    top()->addLayout(form);
    info_ = RoadNote(QStringLiteral("stickInfo"), QString(), this);
    info_->setAccessibleName(QStringLiteral("The stick"));
    top()->addWidget(info_);
    top()->addWidget(RoadNote(
        QStringLiteral("windowsNote"),
        QStringLiteral("Windows does not start programs from a stick's autorun.inf: it uses "
                       "only its label and icon. Whoever uses the stick opens it and starts "
                       "the menu by hand."),
        this));
    auto* autorunRow = new QHBoxLayout;
    writeAutorun_ = new QCheckBox(QStringLiteral("Write an &autorun.inf"), this);
    writeAutorun_->setObjectName(QStringLiteral("writeAutorun"));
    autorun_ = new AutorunBox(QStringLiteral("None: the label alone"), this);
    autorun_->setObjectName(QStringLiteral("autorun"));
    autorun_->setAccessibleName(QStringLiteral("Program autorun.inf names"));
    autorun_->setEnabled(false);
    auto* autorunLabel = new QLabel(QStringLiteral("with the &icon of:"), this);
    autorunLabel->setBuddy(autorun_);
    autorunRow->addWidget(writeAutorun_);
    autorunRow->addWidget(autorunLabel);
    autorunRow->addWidget(autorun_, 1);
    top()->addLayout(autorunRow);
    force_ = new QCheckBox(QStringLiteral("Copy it in spite of the &problems found"), this);
    force_->setObjectName(QStringLiteral("force"));
    top()->addWidget(force_);

    connect(writeAutorun_, &QCheckBox::toggled, autorun_, &QWidget::setEnabled);
    connect(choose_, &QPushButton::clicked, this, &StickDialog::chooseFolder);
    connect(refresh_, &QPushButton::clicked, this, &StickDialog::listSticks);
    connect(stick_, &QComboBox::currentTextChanged, this, &StickDialog::describe);

    // Shared by both functions below: the first fills it during the work, the second reads it
    // afterwards, and it lives until both are gone.
    auto survey = std::make_shared<FolderSurvey>();
    job()->start(
        [survey, root = root_.toStdString()] { *survey = SurveyFolder(root); },
        [this, survey] {
            autorun_->fill(*survey);
            fileBytes_ = survey->fileBytes;
            // startWork() asks for both checked and enabled, so either of these settings is enough
            // to keep it from requesting another autorun.inf.
            if (survey->ownAutorun) {
                writeAutorun_->setChecked(false);
                writeAutorun_->setEnabled(false);
                writeAutorun_->setToolTip(QStringLiteral("The folder's own autorun.inf is copied"));
            }
            // Shows the size now known and decides anew whether the start button may be used.
            describe();
        });
    listSticks();
}

// Lists the sticks afresh. The first one found takes over the field; with none found, the text
// that was there is put back, so a folder typed by hand such as /tmp/stick survives a refresh.
void StickDialog::listSticks() {
    const QString typed = stick_->currentText();
    stick_->clear();
    for (const disc::Stick& s : disc::ListSticks())
        stick_->addItem(QString::fromStdString(s.mount.string()));
    if (stick_->count() == 0) stick_->setEditText(typed);
    // Called outright because an unchanged text sends no signal: at first, with no stick, the
    // field goes from empty to empty and the note would stay blank.
    describe();
}

void StickDialog::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("The folder to copy to"), stick_->currentText());
    // Empty means the chooser was cancelled. A new text reaches describe() through
    // currentTextChanged.
    if (!chosen.isEmpty()) stick_->setEditText(chosen);
}

// Refreshes the note about the target and the state of the start button; it runs on each change of
// the field's text, after a listing and after the survey. Until the survey is done the folder's
// size shows as that of 0 bytes.
void StickDialog::describe() {
    const QString target = stick_->currentText().trimmed();
    if (target.isEmpty()) {
        info_->setText(QStringLiteral("No stick found: put one in, or choose a folder."));
        startButton()->setEnabled(false);
        return;
    }
    disc::StickCopyRequest request;
    request.target = widgets::NativePath(target);
    // Fed the target alone; the file system and the free space are read back from the same
    // request.
    disc::DescribeTarget(request);
    const QString type = fileSystem_.isEmpty() ? Text(request.fileSystem) : fileSystem_;
    QString text = QStringLiteral("%1, %2 free; the CD folder's files take %3.")
                       .arg(type.isEmpty() ? QStringLiteral("unknown file system") : type,
                            Megabytes(request.available), Megabytes(fileBytes_));
    if (disc::IsFat(type.toStdString()))
        text += QStringLiteral(" FAT holds no file of 4 GiB or more.");
    info_->setText(text);
    info_->setAccessibleDescription(text);
    // The text can change while the survey still runs, and a second job must not be started then.
    startButton()->setEnabled(!busy());
}

void StickDialog::startWork() {
    CopyAsked asked;
    asked.command.image.file = menuFile_;
    asked.command.image.force = force_->isChecked();
    asked.command.target = stick_->currentText().trimmed();
    asked.fileSystem = fileSystem_;
    // Read before begin(), which disables this box: asked afterwards, isEnabled() would be false
    // and no autorun.inf would be written.
    asked.autorun = writeAutorun_->isChecked() && writeAutorun_->isEnabled();
    if (asked.autorun) asked.command.image.autorun = autorun_->command();
    asked.label = caption_;
    // Otherwise a copy that fails after a good one would still count as copied.
    copied_ = false;
    showFindings(QString());
    begin(QStringLiteral("Checking, then copying\u2026"),
          {stick_, choose_, refresh_, writeAutorun_, autorun_, force_});
    auto told = std::make_shared<CopyTold>();
    // This changes widgets, so Copy() does not call it directly but passes it to PostedPercent
    // together with the job.
    const Progress progress = [this](const QString& stage, int percent) {
        setProgress(stage, percent);
    };
    job()->start([asked, told, progress, job = job()] { *told = Copy(asked, job, progress); },
                 [this, told] {
                     // Set before end(), whose workEnded signal may lead a listener to ask
                     // copied().
                     copied_ = told->copied;
                     showFindings(told->findings);
                     end(told->status);
                     // end() has enabled all the locked controls; the program list must follow its
                     // check box again.
                     autorun_->setEnabled(writeAutorun_->isChecked());
                 });
}

}  // namespace preview
