/*
 * Writes the image of a menu's CD folder to a file the user names. The constructor has the folder
 * surveyed in a background job and holds the start button back until the result is in. startWork
 * then copies the choices into a request and runs MakeImage through the same job object; its
 * outcome comes back through a shared pointer and is shown when the work ends. MakeImage first
 * prepares and checks, and writes if that raised no refusal.
 */
#include "preview/road/image_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextStream>

#include "disc/disc_kind.h"
#include "disc/image_writer.h"
#include "preview/check/image_command.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// What the writing told, as the dialog shows it.
struct ImageOutcome {
    QString findings;  // the check's lines, then the refusal or failure
    QString status;
    bool written = false;
};

// The image command's work with the dialog's progress and cancel flag.
ImageOutcome MakeImage(const ImageRequest& asked, BackgroundJob* job,
                       const std::function<void(int)>& progress) {
    ImageOutcome outcome;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // Made absolute once, so the file prepared for and the one named in the status are the same.
    const QString output = widgets::AbsolutePath(asked.image);
    PreparedImage prepared =
        PrepareImage(asked, output, QStringLiteral("not written"), outStream, errStream);
    // Below zero the request is ready to write; otherwise the status tells why not, with 2 for a
    // menu that cannot be read.
    if (prepared.status < 0) {
        prepared.request.progress = PostedPercent(job, progress);
        prepared.request.cancel = job->cancelFlag();
        const disc::ImageResult result = disc::WriteImage(prepared.request);
        // Warnings join the error text, so they appear among the findings after the check's own
        // lines; the image may still be written.
        for (const std::string& warning : result.warnings)
            errStream << QStringLiteral("warning: %1\n").arg(Text(warning));
        outcome.written = result.written;
        if (result.written)
            outcome.status =
                QStringLiteral("Wrote %1: %2 bytes, label \u201c%3\u201d.")
                    .arg(output, Text(disc::GroupedNumber(result.bytes)), Text(result.label));
        else if (result.cancelled)
            outcome.status = QStringLiteral("Cancelled: no image was written.");
        else
            outcome.status = QStringLiteral("Not written: %1").arg(Text(result.error));
    } else {
        outcome.status = prepared.status == 2
                             ? QStringLiteral("The menu cannot be read: no image was written.")
                             : QStringLiteral("Refused: no image was written (see the findings).");
    }
    outStream.flush();
    errStream.flush();
    // Joined after the writing so that its warnings are included; replace() takes the command's
    // name out of the error lines.
    outcome.findings = out + err.replace(QStringLiteral("plinthar-preview: "), QString());
    return outcome;
}

}  // namespace

QString DefaultImageFile(const QString& cdFolder) {
    // The image goes beside the folder, not in it: /work/cd gives /work/cd.iso. cleanPath drops a
    // closing slash that would leave fileName() empty; for the root folder it is empty, and the
    // result is /disc.iso.
    const QFileInfo folder(QDir::cleanPath(QDir(cdFolder).absolutePath()));
    const QString name = folder.fileName().isEmpty() ? QStringLiteral("disc") : folder.fileName();
    return folder.dir().filePath(name + QStringLiteral(".iso"));
}

ImageDialog::ImageDialog(const MenuDocument& doc, QWidget* parent)
    : RoadDialog(QStringLiteral("Make Disc Image"), QStringLiteral("&Make Image"), parent),
      menuFile_(doc.path),
      root_(doc.directory) {
    setObjectName(QStringLiteral("ImageDialog"));
    top()->addWidget(RoadNote(
        QStringLiteral("intro"),
        QStringLiteral("The disc image of the whole CD folder %1, checked first as --check "
                       "does.")
            .arg(QDir::toNativeSeparators(root_)),
        this));
    options_ = new DiscOptions(doc, this);
    top()->addWidget(options_);

    auto* row = new QHBoxLayout;
    output_ = new QLineEdit(QDir::cleanPath(DefaultImageFile(root_)), this);
    output_->setObjectName(QStringLiteral("output"));
    output_->setAccessibleName(QStringLiteral("Image file"));
    chooseOutput_ = new QPushButton(QStringLiteral("C&hoose\u2026"), this);
    chooseOutput_->setObjectName(QStringLiteral("chooseOutput"));
    chooseOutput_->setAccessibleName(QStringLiteral("Choose the image file"));
    auto* outputLabel = new QLabel(QStringLiteral("&Image file:"), this);
    outputLabel->setBuddy(output_);
    row->addWidget(outputLabel);
    row->addWidget(output_, 1);
    row->addWidget(chooseOutput_);
    top()->addLayout(row);
    force_ = new QCheckBox(QStringLiteral("&Write it in spite of the problems found"), this);
    force_->setObjectName(QStringLiteral("force"));
    top()->addWidget(force_);
    connect(chooseOutput_, &QPushButton::clicked, this, &ImageDialog::chooseOutput);
    connect(options_, &DiscOptions::changed, this,
            [this] { startButton()->setEnabled(!busy() && options_->problem().isEmpty()); });

    // The folder measured and its files listed off the window's thread.
    auto survey = std::make_shared<FolderSurvey>();
    job()->start([survey, root = root_.toStdString()] { *survey = SurveyFolder(root); },
                 [this, survey] {
                     options_->setSurvey(*survey);
                     startButton()->setEnabled(options_->problem().isEmpty());
                     setStatus(QString());
                 });
    // Off until the survey's finishing function turns it on, if the options show no problem.
    startButton()->setEnabled(false);
    setStatus(QStringLiteral("Measuring the CD folder\u2026"));
}

void ImageDialog::chooseOutput() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Disc Image"), output_->text(), QStringLiteral("Disc images (*.iso)"));
    // Cancelling the file dialog gives an empty string, and the path already in the field is kept.
    if (!chosen.isEmpty()) output_->setText(chosen);
}

void ImageDialog::startWork() {
    // Tested before begin(), so an empty path leaves no started state to undo.
    if (output_->text().trimmed().isEmpty()) {
        setStatus(QStringLiteral("Give the image file first."));
        output_->setFocus();
        return;
    }
    ImageRequest asked;
    asked.file = menuFile_;
    asked.image = output_->text().trimmed();
    asked.label = options_->label();
    asked.autorun = options_->autorun();
    asked.disc = options_->disc();
    asked.force = force_->isChecked();
    // Cleared so that a failed second run does not keep the first one's success.
    written_ = false;
    showFindings(QString());
    begin(QStringLiteral("Checking, then writing the image\u2026"),
          {options_, output_, chooseOutput_, force_});
    // Shared by the work and the finishing function, so it lives until the later of them is done.
    auto outcome = std::make_shared<ImageOutcome>();
    // Handed to PostedPercent in MakeImage rather than called straight from the writing.
    const std::function<void(int)> progress = [this](int percent) {
        setProgress(QStringLiteral("Writing"), percent);
    };
    job()->start(
        [asked, outcome, progress, job = job()] { *outcome = MakeImage(asked, job, progress); },
        [this, outcome] {
            written_ = outcome->written;
            showFindings(outcome->findings);
            end(outcome->status);
        });
}

}  // namespace preview
