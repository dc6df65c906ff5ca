/*
 * Burns a menu's CD folder to a disc, or to a file named after "stdio:", from a dialog. The
 * window's thread gathers the choices; a background job does the slow work and hands its answer
 * back through a shared object that the finishing function reads. The constructor starts a chain:
 * the folder survey, then the drive list, then, if there is an address, a look at its medium,
 * which decides whether Burn may be pressed. As one job runs at a time, a look asked for meanwhile
 * is kept in inspectWaiting_ and run by lookAgain when a job ends.
 */
#include "preview/road/burn_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTextStream>

#include "disc/burn_drives.h"
#include "disc/disc_burner.h"
#include "disc/disc_kind.h"
#include "disc/temporary_image.h"
#include "disc/volume_label.h"
#include "preview/check/image_command.h"

namespace preview {

namespace {

const QString kStdio = QStringLiteral("stdio:");

QString Text(const std::string& s) { return QString::fromStdString(s); }

struct BurnAsked {
    ImageRequest image;
    std::string drive;
    bool verify = true;
    bool eject = false;
};

struct BurnTold {
    QString findings;
    QString status;
    bool burnt = false;
};

using StageProgress = std::function<void(const QString& stage, int percent)>;

// Why a file standing in for a drive cannot be burnt to: inside the CD
// folder the disc would be burnt onto itself.
QString StandInRefusal(const QString& drive, const QString& cdFolder) {
    if (!drive.startsWith(kStdio)) return {};
    const QString target = QFileInfo(drive.mid(kStdio.size())).absoluteFilePath();
    // The added slash keeps the match to whole folder names: with the folder /cd,
    // stdio:/cd/out.iso is refused while stdio:/cd2/out.iso passes.
    if (target.startsWith(QDir(cdFolder).absolutePath() + QLatin1Char('/')))
        return QStringLiteral("the file is inside the CD folder");
    return {};
}

QString BurnStatus(const disc::BurnResult& r, bool verify) {
    // Complete is tested before touched, so a disc fully written and then cancelled during the
    // reading back is reported as written but not verified, not as incomplete.
    const QString state = r.complete  ? QStringLiteral("the disc is written but not verified")
                          : r.touched ? QStringLiteral("the disc is incomplete")
                                      : QStringLiteral("nothing was written");
    switch (r.outcome) {
        case disc::BurnOutcome::Burnt:
            return QStringLiteral("Burnt %1 bytes, %2.")
                .arg(Text(disc::GroupedNumber(r.bytes)),
                     verify ? QStringLiteral("read back and the same as the image")
                            : QStringLiteral("not verified"));
        case disc::BurnOutcome::Refused:
            return QStringLiteral("Not burnt: %1").arg(Text(r.reason));
        case disc::BurnOutcome::Cancelled:
            return QStringLiteral("Cancelled: %1.").arg(state);
        case disc::BurnOutcome::Failed:
            return QStringLiteral("The burn failed: %1; %2.").arg(Text(r.reason), state);
        case disc::BurnOutcome::VerifyFailed:
            return QStringLiteral("VERIFY FAILED: %1. The disc is not a good copy of the image.")
                .arg(Text(r.reason));
    }
    return {};
}

// The image made in the temporary folder and burnt; what the dialog shows.
BurnTold Burn(const BurnAsked& asked, BackgroundJob* job, const StageProgress& progress) {
    BurnTold told;
    // Must outlive the burn, which reads through this object's descriptor; hence it is a local of
    // the whole function.
    disc::TemporaryImage image;
    if (!image.error().empty()) {
        told.status = QStringLiteral("Nothing burnt: %1").arg(Text(image.error()));
        return told;
    }
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    PreparedImage prepared = PrepareImage(asked.image, Text(image.path().string()),
                                          QStringLiteral("nothing burnt"), outStream, errStream);
    outStream.flush();
    errStream.flush();
    // Taken before the status is tested, so a refusal still shows its lines; the check's output
    // comes first, then the errors without the command's name.
    told.findings = out + err.replace(QStringLiteral("plinthar-preview: "), QString());
    // A negative status means the preparation went through and the request is ready; zero or more
    // ends the work here.
    if (prepared.status >= 0) {
        told.status = QStringLiteral("Refused: nothing burnt (see the findings).");
        return told;
    }
    const QString drive = Text(asked.drive);
    // Tested after the preparation, since the CD folder's path comes from its result.
    if (const QString why = StandInRefusal(drive, prepared.cdFolder); !why.isEmpty()) {
        told.status = QStringLiteral("Not burnt: %1.").arg(why);
        return told;
    }
    // Looked at afresh, as the disc may have been changed since the dialog's own look. The size
    // passed to MediumRefusal is 0 because no image exists yet.
    const disc::MediumInfo medium = disc::InspectMedium(asked.drive);
    if (const std::string why = disc::MediumRefusal(medium, 0, asked.verify); !why.empty()) {
        told.status = QStringLiteral("Not burnt: %1").arg(Text(why));
        return told;
    }
    disc::ImageRequest& request = prepared.request;
    // The smaller of the two limits holds, with 0 in the request meaning none was set: 700,000,000
    // asked and 650,000,000 free gives 650,000,000, so the image is held to what the medium can
    // take.
    if (request.capacity == 0 || medium.space < request.capacity) request.capacity = medium.space;
    request.progress = PostedPercent(job, [progress](int p) { progress("Making the image", p); });
    request.cancel = job->cancelFlag();
    const disc::ImageResult made = image.Write(request);
    if (!made.written) {
        told.status = made.cancelled ? QStringLiteral("Cancelled: nothing was written.")
                                     : QStringLiteral("Not burnt: %1").arg(Text(made.error));
        return told;
    }
    disc::BurnRequest burn;
    burn.drive = asked.drive;
    burn.image = image.fd();
    burn.verify = asked.verify;
    burn.eject = asked.eject;
    burn.cancel = job->cancelFlag();
    // One counter for each stage, so the percentage starts again under a new name when the reading
    // back begins. The callback below holds these by reference, so it must not be called once this
    // function has returned.
    PostedPercent writing(job, [progress](int p) { progress("Burning", p); });
    PostedPercent verifying(job, [progress](int p) { progress("Reading back", p); });
    burn.progress = [&](disc::BurnStage stage, std::uint64_t done, std::uint64_t total) {
        (stage == disc::BurnStage::Writing ? writing : verifying)(done, total);
    };
    const disc::BurnResult result = disc::BurnImage(burn);
    told.burnt = result.outcome == disc::BurnOutcome::Burnt;
    told.status = BurnStatus(result, asked.verify);
    if (told.burnt)
        told.status +=
            QStringLiteral(" Label \u201c%1\u201d.").arg(Text(disc::JolietLabel(request.label)));
    return told;
}

}  // namespace

BurnDialog::BurnDialog(const MenuDocument& doc, QWidget* parent)
    : RoadDialog(QStringLiteral("Burn"), QStringLiteral("&Burn"), parent),
      menuFile_(doc.path),
      root_(doc.directory) {
    setObjectName(QStringLiteral("BurnDialog"));
    top()->addWidget(RoadNote(
        QStringLiteral("intro"),
        QStringLiteral("The whole CD folder %1, checked first as --check does, burnt to the "
                       "disc in the drive, then read back and compared.")
            .arg(QDir::toNativeSeparators(root_)),
        this));
    options_ = new DiscOptions(doc, this);
    top()->addWidget(options_);

    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("drive"));
    drive_->setAccessibleName(QStringLiteral("Drive"));
    drive_->setEditable(true);
    // Typed text must not become an item: it would carry no address data, and ChosenAddress would
    // then return an empty address.
    drive_->setInsertPolicy(QComboBox::NoInsert);
    drive_->lineEdit()->setAccessibleName(QStringLiteral("Drive"));
    drive_->setToolTip(QStringLiteral("A drive, or stdio:PATH to burn to a file as if to a disc"));
    refresh_ = new QPushButton(QStringLiteral("&Refresh"), this);
    refresh_->setObjectName(QStringLiteral("refreshDrives"));
    refresh_->setAccessibleName(QStringLiteral("Look for drives again"));
    row->addWidget(drive_, 1);
    row->addWidget(refresh_);
    auto* driveLabel = new QLabel(QStringLiteral("Dri&ve:"), this);
    driveLabel->setBuddy(drive_);
    form->addRow(driveLabel, row);
    medium_ = RoadNote(QStringLiteral("medium"), QString(), this);
    medium_->setAccessibleName(QStringLiteral("Medium"));
    form->addRow(QStringLiteral("Medium:"), medium_);
    top()->addLayout(form);
    verify_ = new QCheckBox(QStringLiteral("Read the disc back and &compare it"), this);
    verify_->setObjectName(QStringLiteral("verify"));
    verify_->setChecked(true);
    eject_ = new QCheckBox(QStringLiteral("&Eject the disc at the end"), this);
    eject_->setObjectName(QStringLiteral("eject"));
    force_ = new QCheckBox(QStringLiteral("Burn it in spite of the &problems found"), this);
    force_->setObjectName(QStringLiteral("force"));
    for (QWidget* w : {static_cast<QWidget*>(verify_), static_cast<QWidget*>(eject_),
                       static_cast<QWidget*>(force_)})
        top()->addWidget(w);

    connect(refresh_, &QPushButton::clicked, this, &BurnDialog::listDrives);
    // activated comes from the user's choice, not from listDrives refilling the box, so a refill
    // starts no looks of its own.
    connect(drive_, &QComboBox::activated, this, &BurnDialog::inspect);
    connect(drive_->lineEdit(), &QLineEdit::editingFinished, this, &BurnDialog::inspect);
    // Whether a medium is accepted depends on the verify choice too, so a change needs a new look.
    connect(verify_, &QCheckBox::toggled, this, &BurnDialog::inspect);
    startButton()->setEnabled(false);

    auto survey = std::make_shared<FolderSurvey>();
    // The drives are listed once the survey is in, which lets the look that follows compare the
    // medium with the folder's size.
    job()->start([survey, root = root_.toStdString()] { *survey = SurveyFolder(root); },
                 [this, survey] {
                     options_->setSurvey(*survey);
                     listDrives();
                 });
    connect(options_, &DiscOptions::changed, this, [this] {
        // Needs no work under way, a medium accepted by the last look and no problem among the
        // options; mediumTakes_ starts false, so the survey's own signal leaves the button off.
        startButton()->setEnabled(!busy() && mediumTakes_ && options_->problem().isEmpty());
    });
}

QString BurnDialog::mediumText() const { return medium_->text(); }

void BurnDialog::listDrives() {
    // Asked for during another job, the listing is dropped rather than queued; unlike inspect it
    // leaves no note to run later.
    if (job()->running()) return;
    medium_->setText(QStringLiteral("Looking for drives\u2026"));
    refresh_->setEnabled(false);
    auto list = std::make_shared<disc::DriveList>();
    job()->start(
        [list] { *list = disc::ListDrives(); },
        [this, list] {
            refresh_->setEnabled(true);
            const QString typed = drive_->currentText();
            drive_->clear();
            // The text shown has the model added, so the bare address travels as the item's data.
            // Filling an empty box selects its first item, which becomes the drive looked at.
            for (const disc::DriveInfo& d : list->drives)
                drive_->addItem(QStringLiteral("%1 (%2)").arg(Text(d.address), Text(d.model)),
                                Text(d.address));
            // With no drive found the typed address is put back, so a stdio: path survives a
            // refresh.
            if (list->drives.empty()) drive_->setEditText(typed);
            if (!list->error.empty())
                medium_->setText(
                    QStringLiteral("The drives cannot be listed: %1").arg(Text(list->error)));
            else if (list->drives.empty() && typed.isEmpty())
                medium_->setText(QStringLiteral(
                    "No drive found. (stdio:PATH burns to a file as if to a disc.)"));
            inspectWaiting_ = !drive_->currentText().isEmpty();
            lookAgain();
        });
}

// The address chosen: the item's own, or what was typed.
static QString ChosenAddress(const QComboBox* drive) {
    // The current index stays put while the user types, so the item counts only if its text is
    // still shown: "/dev/sr0 (Model)" gives its data "/dev/sr0", while " stdio:/tmp/a.img" typed
    // over it gives the trimmed text.
    const int index = drive->currentIndex();
    if (index >= 0 && drive->itemText(index) == drive->currentText())
        return drive->itemData(index).toString();
    return drive->currentText().trimmed();
}

void BurnDialog::inspect() {
    const QString address = ChosenAddress(drive_);
    if (address.isEmpty() || busy()) {
        // A look that meets a running job is remembered if there is an address; with the box
        // empty, an earlier note is dropped.
        inspectWaiting_ = busy() && !address.isEmpty();
        if (!busy()) startButton()->setEnabled(false);
        return;
    }
    medium_->setText(QStringLiteral("Looking at the medium in %1\u2026").arg(address));
    auto medium = std::make_shared<disc::MediumInfo>();
    const bool verify = verify_->isChecked();
    job()->start(
        [medium, address = address.toStdString()] { *medium = disc::InspectMedium(address); },
        [this, medium, verify] {
            QString text = medium->state == disc::MediumState::NoDrive
                               ? Text(medium->error)
                               : Text(disc::MediumSummary(*medium));
            // The image's size is known once it is made; the folder's tells
            // of a disc far too small at once.
            std::string why = disc::MediumRefusal(*medium, 0, verify);
            if (why.empty() && medium->space < options_->used())
                why = "the CD folder takes about " + disc::GroupedNumber(options_->used()) +
                      " bytes; the disc has " + disc::GroupedNumber(medium->space) + " free";
            mediumTakes_ = why.empty();
            if (!mediumTakes_) text += QStringLiteral("\nIt cannot be burnt: %1").arg(Text(why));
            medium_->setText(text);
            medium_->setAccessibleDescription(text);
            startButton()->setEnabled(mediumTakes_ && options_->problem().isEmpty());
            // Emitted before lookAgain, so a listener can read this result before a waiting look
            // overwrites the text.
            emit looked();
            lookAgain();
        });
}

void BurnDialog::lookAgain() {
    if (!inspectWaiting_) return;
    // Cleared first, because inspect sets it again if it still finds a job running.
    inspectWaiting_ = false;
    inspect();
}

void BurnDialog::startWork() {
    BurnAsked asked;
    asked.image.file = menuFile_;
    asked.image.label = options_->label();
    asked.image.autorun = options_->autorun();
    asked.image.disc = options_->disc();
    asked.image.force = force_->isChecked();
    asked.drive = ChosenAddress(drive_).toStdString();
    asked.verify = verify_->isChecked();
    asked.eject = eject_->isChecked();
    burnt_ = false;
    showFindings(QString());
    begin(QStringLiteral("Checking, making the image, then burning\u2026"),
          {options_, drive_, refresh_, verify_, eject_, force_});
    auto told = std::make_shared<BurnTold>();
    const StageProgress progress = [this](const QString& stage, int percent) {
        setProgress(stage, percent);
    };
    job()->start([asked, told, progress, job = job()] { *told = Burn(asked, job, progress); },
                 [this, told] {
                     burnt_ = told->burnt;
                     showFindings(told->findings);
                     end(told->status);
                     // A burn changes the medium, so it is looked at once more; the burn's status
                     // stays, as the look writes to the medium's line.
                     inspectWaiting_ = true;
                     lookAgain();
                 });
}

}  // namespace preview
