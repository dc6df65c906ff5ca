#include "wizard/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <algorithm>
#include <iterator>

#include "model/ini_name.h"
#include "model/windows_name.h"
#include "platform/drive_table.h"
#include "platform/listing.h"
#include "widgets/artwork.h"
#include "widgets/controls.h"
#include "widgets/help_key.h"
#include "widgets/help_window.h"
#include "widgets/host.h"
#include "widgets/line_breaks.h"
#include "wizard/file_lists.h"
#include "wizard/help_guide.h"
#include "wizard/highlight_strip.h"
#include "wizard/pages/add_new_page.h"
#include "wizard/pages/background_page.h"
#include "wizard/pages/bitmap_picker.h"
#include "wizard/pages/caption_page.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/default_text_page.h"
#include "wizard/pages/description_page.h"
#include "wizard/pages/finishing_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/images_page.h"
#include "wizard/pages/location_page.h"
#include "wizard/pages/settings_page.h"
#include "wizard/pages/termination_page.h"
#include "wizard/pages/welcome_page.h"

namespace wizard {

namespace {

// The window's inner height and the Cancel button, whose right edge the
// window's width follows.
constexpr float kClientHeight = 5295.0f;
constexpr float kCommand2Left = 3720.0f;
constexpr float kCommand2Width = 1215.0f;
constexpr float kFrameLeft = 840.0f;
constexpr float kFrameTop = 120.0f;
constexpr float kFrameWidth = 4095.0f;
constexpr float kFrameHeight = 4455.0f;
constexpr int kMaxButtons = 20;

const char* const kPageCaptions[13] = {
    "Welcome",
    "Menu - Background",
    "Menu - Location",
    "Menu - Caption",
    "Button - Images",
    "Button - Command",
    "Button - Description",
    "Button - Termination",
    "Buttons - Add New",
    "Buttons - Settings",
    "Menu - Default Text",
    "Menu - Accessory Text Format",
    "Finishing and Saving",
};

// Suffixes of the button pages' captions, which name the button.
const char* const kButtonPageSuffix[4] = {" - Images", " - Command", " - Description",
                                          " - Termination"};

const QString kCancelCaption = QStringLiteral("&Cancel");

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

Form1::Form1(Host& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      host_(host),
      twipp_(host.twipsPerPixel()) {
    // The pages' four drive lists all start in the current directory: one
    // read of it fills them all, which counts with ten thousand bitmaps.
    const platform::ListingScope listOnce;
    // The pages are built in the host's unit; start-up's step 2 reads the
    // same value again.
    state.Twipp = twipp_;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Setup Wizard - Step x of x"));
    // The program's icon; drawn only when the application has not set it for
    // every window already.
    if (QApplication::windowIcon().isNull()) setWindowIcon(ProgramIcon());
    resize(TwipsToPixels(kCommand2Left + kCommand2Width + 16.0f * twipp_, twipp_),
           TwipsToPixels(kClientHeight, twipp_));

    // The banner first, the pages in their order, the window's buttons last:
    // creation order is the tab order.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The fixed single border of the design: two pixels, sunken, around the
    // 43 x 350 banner.
    Image1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAccessibleName(QStringLiteral("Plinthar Graphic Setup Wizard"));
    PlaceInTwips(Image1, 0, 0, 705, 5310, twipp_);
    // The banner fills its border at every resolution, as at 96 dots per
    // inch, where it is drawn at its own size.
    QImage banner = SideBanner();
    const QSize inside = Image1->contentsRect().size();
    if (std::abs(inside.width() - banner.width()) > 2)
        banner = banner.scaled(inside, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(QPixmap::fromImage(banner));

    for (int i = 0; i < 13; ++i) {
        StageF[i] = new QGroupBox(QString::fromLatin1(kPageCaptions[i]), this);
        StageF[i]->setObjectName(Indexed("StageF", i));
        PlaceInTwips(StageF[i], kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight, twipp_);
    }

    buildPages();
    buildWindow();
}

Form1::~Form1() = default;

void Form1::buildPages() {
    welcomePage = new WelcomePage(StageF[0], twipp_);
    HLBack[0] = welcomePage->HLBack;

    backgroundPage = new BackgroundPage(StageF[1], twipp_, host_, this);
    Text1 = backgroundPage->bitmaps->text;
    File1 = backgroundPage->bitmaps->files;
    Drive1 = backgroundPage->bitmaps->drive;
    Dir1 = backgroundPage->bitmaps->dir;

    locationPage = new LocationPage(StageF[2], twipp_);
    Shape1 = locationPage->Shape1;
    std::copy(std::begin(locationPage->Shape2), std::end(locationPage->Shape2), Shape2);
    std::copy(std::begin(locationPage->Line2), std::end(locationPage->Line2), Line2);
    std::copy(std::begin(locationPage->Option1), std::end(locationPage->Option1), Option1);
    PosiLabel = locationPage->PosiLabel;

    captionPage = new CaptionPage(StageF[3], twipp_);
    Text2 = captionPage->Text2;

    // The same directory and pattern as File1: it shares File1's listing.
    imagesPage = new ImagesPage(StageF[4], twipp_, host_, this, File1);
    Text3 = imagesPage->bitmaps->text;
    File2 = imagesPage->bitmaps->files;
    Drive2 = imagesPage->bitmaps->drive;
    Dir2 = imagesPage->bitmaps->dir;

    commandPage = new CommandPage(StageF[5], state, host_, this);
    Text4 = commandPage->Text4;

    descriptionPage = new DescriptionPage(StageF[6], twipp_);
    Text6 = descriptionPage->Text6;

    terminationPage = new TerminationPage(StageF[7], twipp_);
    std::copy(std::begin(terminationPage->Option3), std::end(terminationPage->Option3), Option3);

    addNewPage = new AddNewPage(StageF[8], twipp_);
    Label1[31] = addNewPage->Total;
    Check1 = addNewPage->Check1;

    settingsPage = new SettingsPage(StageF[9], state);

    defaultTextPage = new DefaultTextPage(StageF[10], twipp_);
    Text7 = defaultTextPage->Text7;

    formatPage = new FormatPage(StageF[11], twipp_, host_);

    finishingPage = new FinishingPage(StageF[12], twipp_);
    Text9 = finishingPage->Text9;
    Command7 = finishingPage->Command7;
    HLBack[1] = finishingPage->HLBack;
    // The name check and Finish read every page: the window's.
    Text9->installEventFilter(this);
    Command7->installEventFilter(this);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
}

void Form1::buildWindow() {
    Line1[0] =
        new LineWidget(this, Indexed("Line1", 0), 840, 4680, 4920, 4680, twipp_, ShadowColor());
    Line1[1] =
        new LineWidget(this, Indexed("Line1", 1), 840, 4695, 4920, 4695, twipp_, HighlightColor());

    Command1[0] = MakeControl<QPushButton>(this, Indexed("Command1", 0), 960, 4800, 1215, 375,
                                           twipp_, QStringLiteral("< &Back"));
    Command1[1] = MakeControl<QPushButton>(this, Indexed("Command1", 1), 2280, 4800, 1215, 375,
                                           twipp_, QStringLiteral("&Next >"));
    Command2 = MakeControl<QPushButton>(this, QStringLiteral("Command2"), kCommand2Left, 4800,
                                        kCommand2Width, 375, twipp_, kCancelCaption);
    // Enter presses a focused Back or Next as Space does; the Cancel button
    // answers to Space and Alt+C only, so a stray Enter never ends the wizard.
    Command1[0]->setAutoDefault(true);
    Command1[1]->setAutoDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] { TurnPage(Direction::Back); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { TurnPage(Direction::Next); });
    connect(Command2, &QPushButton::clicked, this, &Form1::onCommand2Click);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    PlaceInTwips(Image2, 1800, 4200, 375, 375, twipp_);
    Image2->hide();

    Timer1 = new HighlightSweep({HLBack[0], HLBack[1]}, state);
    Timer1->setParent(this);

    // A mnemonic moves the focus to its button as it presses it, so that a
    // following Enter or Space presses the same button.
    for (QPushButton* button : {Command1[0], Command1[1], Command2, Command7})
        button->installEventFilter(this);

    new HelpKey(this, [this](QWidget* from) { ShowHelp(from); });
}

void Form1::Load() {
    // 1. The help file, bound for F1.
    helpFile_ = host_.programDirectory() + QStringLiteral("\\Plinhelp.hlp");
    // 2.
    state.Twipp = host_.twipsPerPixel();
    // 3.
    state.StageAt = -1;
    state.MenuCnt = 12;
    state.ButtNo = 1;
    state.MaxButt = -1;
    state.AlignVal = 0;
    // 4. and 5. The lists on the program's directory; their Change lists the
    // files. Four lists, one read of the directory.
    {
        const platform::ListingScope listOnce;
        Dir1->setPath(host_.programDirectory());
        Text1->clear();
        Dir2->setPath(host_.programDirectory());
        Text3->clear();
    }
    // 6. and 7. Sixteen pixels beyond the Cancel button; a quarter of the free
    // screen space to the left and above.
    const float width = kCommand2Left + kCommand2Width + 16.0f * state.Twipp;
    const float height = kClientHeight;
    setFixedSize(TwipsToPixels(width, state.Twipp), TwipsToPixels(height, state.Twipp));
    const QSize screen = host_.screenSizeTwips();
    move(TwipsToPixels((static_cast<float>(screen.width()) - width) / 4.0f, state.Twipp),
         TwipsToPixels((static_cast<float>(screen.height()) - height) / 4.0f, state.Twipp));
    // 8.
    for (int i = 0; i <= state.MenuCnt; ++i) {
        StageF[i]->hide();
        StageF[i]->move(TwipsToPixels(kFrameLeft, state.Twipp),
                        TwipsToPixels(kFrameTop, state.Twipp));
    }
    // 9. "Vertical"; its Click sets AlignVal and lays out the preview.
    settingsPage->Option4[0]->setChecked(true);
    // 10. The sizes 4 to 72, "10" selected.
    formatPage->FillSizes();
    // 11. and 12. The first bitmaps proposed.
    if (File1->listCount() > 0) File1->setListIndex(0);
    if (File2->listCount() > 0) File2->setListIndex(0);
    // 13. The background: the first entry, in list order, that starts with
    // one of the three words.
    if (const int proposed = File1->firstStartingWith({"logo", "back", "main"}); proposed >= 0)
        File1->setListIndex(proposed);
    // 14.
    QCoreApplication::processEvents();
    // 15. and 16. The Welcome page, which the author has not turned yet.
    TurnPage(Direction::Next);
    state.Dirty = false;
}

void Form1::TurnPage(Direction direction) {
    WizardState& s = state;
    s.Dirty = true;
    if (direction == Direction::Back) {
        if (s.StageAt == 4) {
            SaveButtonPages(s.ButtNo);
            if (s.ButtNo > 1) {
                RestoreButtonPages(s.ButtNo - 1);
                s.ButtNo = static_cast<std::int16_t>(s.ButtNo - 1);
                s.StageAt = 9;
            }
        }
        s.StageAt = static_cast<std::int16_t>(s.StageAt - 1);
    } else {
        if (s.StageAt == 8) {
            SaveButtonPages(s.ButtNo);
            if (Check1->isChecked()) {
                RestoreButtonPages(s.ButtNo + 1);
                s.ButtNo = static_cast<std::int16_t>(s.ButtNo + 1);
                s.StageAt = 3;
            }
        }
        s.StageAt = static_cast<std::int16_t>(s.StageAt + 1);
    }

    for (int i = 0; i <= s.MenuCnt; ++i) StageF[i]->setVisible(i == s.StageAt);
    setWindowTitle(QStringLiteral("Setup Wizard - Step %1 of %2").arg(s.StageAt).arg(s.MenuCnt));
    Command1[0]->setEnabled(s.StageAt != 0);
    if (s.StageAt == s.MenuCnt) {
        Command1[1]->setEnabled(false);
        Command7->setFocus(Qt::OtherFocusReason);
    } else {
        Command1[1]->setEnabled(true);
    }

    switch (s.StageAt) {
        case 0:
            if (isVisible()) {
                s.HLTarget = 0;
                Timer1->arm(50);
            }
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            StageF[s.StageAt]->setTitle(QStringLiteral("Button %1%2")
                                            .arg(s.ButtNo)
                                            .arg(QLatin1String(kButtonPageSuffix[s.StageAt - 4])));
            break;
        case 8:
            if (s.ButtNo == kMaxButtons) {
                Check1->setChecked(false);
                Check1->setEnabled(false);
            } else {
                Check1->setChecked(s.ButtNo != s.MaxButt);
            }
            Label1[31]->setText(
                QStringLiteral("You now have a total of %1 of buttons on this menu.")
                    .arg(s.ButtNo));
            break;
        case 9:
            s.MaxButt = s.ButtNo;
            break;
        case 12:
            s.HLTarget = 1;
            Timer1->arm(50);
            break;
        default:
            break;
    }
}

void Form1::SaveButtonPages(int n) {
    model::ButtonEntry& entry = state.ButtonTable.at(static_cast<std::size_t>(n));
    entry.ImageDir = imagesPage->imageFolder().toStdString();
    entry.ImageFile = Text3->text().toStdString();
    entry.Command = Text4->text().toStdString();
    entry.Reserved.clear();
    entry.ExitFlag = Option3[0]->isChecked() ? 0 : 1;
    entry.Description = ToRecordText(Text6->toPlainText());
}

void Form1::RestoreButtonPages(int n) {
    const model::ButtonEntry& entry = state.ButtonTable.at(static_cast<std::size_t>(n));
    const QString dir = QString::fromStdString(entry.ImageDir);
    if (!imagesPage->showImageFolder(dir)) {
        host_.messageBox(
            this,
            QStringLiteral("The folder %1 of button %2's image no longer exists or cannot be "
                           "read.\rThe button keeps it until you choose another folder.")
                .arg(dir)
                .arg(n),
            kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    }
    if (!entry.ImageFile.empty()) Text3->setText(QString::fromStdString(entry.ImageFile));
    Text4->setText(QString::fromStdString(entry.Command));
    Option3[entry.ExitFlag == 0 ? 0 : 1]->setChecked(true);
    Text6->setPlainText(ToBoxText(entry.Description));
}

bool Form1::confirmExit() {
    const MsgAnswer answer = host_.messageBox(
        this, QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?"),
        kProgramTitle, MsgButtons::YesNo, MsgIcon::Question);
    return answer == MsgAnswer::Yes;
}

void Form1::onCommand2Click() {
    if (Command2->text() != kCancelCaption) {
        leave();
    } else if (state.Dirty) {
        if (confirmExit()) leave();
    } else {
        leave();
    }
}

void Form1::leave() {
    leaving_ = true;
    close();
    leaving_ = false;
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing by the frame or Alt+F4 while work is unsaved asks as Cancel does.
    if (!leaving_ && Command2->text() == kCancelCaption && state.Dirty && !confirmExit()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && button->isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    if (watched == Text9 && event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window counts: a message box
        // or another window taking the activation does not, or the check's own
        // question would run the check again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int asked = nameQuestions_;
            onText9LostFocus();
            noteNameCheck(reason, nameQuestions_ != asked);
        }
    }
    if (finishFilter(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void Form1::onText9LostFocus() {
    if (checkingName_) return;
    checkingName_ = true;
    const std::string checked = model::CheckIniName(Text9->text().toStdString(), [this] {
        ++nameQuestions_;
        return host_.messageBox(this, QString::fromUtf8(model::kIniNameQuestion), kProgramTitle,
                                MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes;
    });
    Text9->setText(QString::fromStdString(checked));
    // A name that matches the mask may still be one that Windows, where the
    // menu runs, cannot hold ("plin*.ini"). Finish refuses it with its own
    // message, so the author hears of it here only when not on the way there.
    const std::string problem =
        checked.empty() ? std::string() : model::WindowsNameProblem(checked);
    if (!problem.empty() && focusWidget() != Command7) {
        host_.messageBox(this,
                         QString::fromStdString(problem) +
                             QStringLiteral("\rPlease enter another name for the menu file."),
                         kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    }
    checkingName_ = false;
}

void Form1::ShowHelp(QWidget* from) {
    const std::optional<std::filesystem::path> native =
        host_.drives().toNative(helpFile_.toStdString());
    const QString nativePath = native ? QString::fromStdString(native->string()) : QString();
    if (!nativePath.isEmpty() && QFileInfo(nativePath).isFile() && host_.openHelp(nativePath))
        return;

    // Over the window the key came from; a modal box or dialog would block
    // any window that is not its own.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = from ? from->window() : this;
    if (helpWindow_ && helpWindow_->parentWidget() != owner) delete helpWindow_.data();
    if (!helpWindow_) helpWindow_ = new HelpWindow(owner, HelpGuideTitle(), HelpGuideHtml());
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

}  // namespace wizard
