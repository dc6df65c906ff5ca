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
#include "widgets/wrapped_buttons.h"
#include "wizard/file_lists.h"
#include "wizard/help_guide.h"
#include "wizard/highlight_strip.h"
#include "wizard/pages/command_page.h"
#include "wizard/pages/format_page.h"
#include "wizard/pages/settings_page.h"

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

const char* const kPositionTexts[5] = {"Middle of Screen", "Top Left Corner", "Top Right Corner",
                                       "Bottom Left Corner", "Bottom Right Corner"};

const QString kCancelCaption = QStringLiteral("&Cancel");

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, float left, float top, float width,
                       float height, float twipp) {
    return MakeControl<QLineEdit>(parent, name, left, top, width, height, twipp);
}

QPlainTextEdit* MakeMultiLineBox(QWidget* parent, const QString& name, float left, float top,
                                 float width, float height, float twipp) {
    auto* box = MakeControl<QPlainTextEdit>(parent, name, left, top, width, height, twipp);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the box, as in every other control; Enter types a line break.
    box->setTabChangesFocus(true);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, float left,
                        float top, float width, float height, float twipp) {
    return MakeControl<QPushButton>(parent, name, left, top, width, height, twipp, text);
}

void SetBackground(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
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

    buildWelcome();
    buildBackground();
    buildLocation();
    buildCaption();
    buildImages();
    commandPage = new CommandPage(StageF[5], state, host_, this);
    Text4 = commandPage->Text4;
    buildDescription();
    buildTermination();
    buildAddNew();
    settingsPage = new SettingsPage(StageF[9], state);
    buildDefaultText();
    formatPage = new FormatPage(StageF[11], twipp_, host_);
    buildFinishing();
    buildWindow();
}

Form1::~Form1() = default;

void Form1::buildWindow() {
    Line1[0] =
        new LineWidget(this, Indexed("Line1", 0), 840, 4680, 4920, 4680, twipp_, ShadowColor());
    Line1[1] =
        new LineWidget(this, Indexed("Line1", 1), 840, 4695, 4920, 4695, twipp_, HighlightColor());

    Command1[0] = MakeButton(this, Indexed("Command1", 0), QStringLiteral("< &Back"), 960, 4800,
                             1215, 375, twipp_);
    Command1[1] = MakeButton(this, Indexed("Command1", 1), QStringLiteral("&Next >"), 2280, 4800,
                             1215, 375, twipp_);
    Command2 = MakeButton(this, QStringLiteral("Command2"), kCancelCaption, kCommand2Left, 4800,
                          kCommand2Width, 375, twipp_);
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

void Form1::buildWelcome() {
    QWidget* f = StageF[0];
    Label1[30] = MakeLabel(f, Indexed("Label1", 30),
                           QStringLiteral("This wizard will help you create your menu in "
                                          "Plinthar Graphic quickly and easily."),
                           120, 480, 3855, 495, twipp_);
    HLBack[0] =
        new HighlightStrip(f, Indexed("HLBack", 0), 120, 1200, 3855, 255, 3825, 255, twipp_,
                           QStringLiteral("To begin setting up your menu, click next..."), false);
    Line1[8] = new LineWidget(f, Indexed("Line1", 8), 120, 2880, 3960, 2880, twipp_, ShadowColor());
    Line1[9] =
        new LineWidget(f, Indexed("Line1", 9), 120, 2895, 3960, 2895, twipp_, HighlightColor());
    Label1[5] = MakeLabel(f, Indexed("Label1", 5), QStringLiteral("Please note:"), 120, 3000, 3855,
                          255, twipp_);
    QFont bold = Label1[5]->font();
    bold.setBold(true);
    Label1[5]->setFont(bold);
    Label1[27] = MakeLabel(
        f, Indexed("Label1", 27),
        QStringLiteral("In order to complete the setup of your menu, you must specify a bitmap "
                       "for your menu background, as well as an image for each button you use. "
                       "You may wish to prepare your images before proceeding with this Wizard."),
        120, 3240, 3855, 1095, twipp_);
}

void Form1::buildBackground() {
    QWidget* f = StageF[1];
    Label1[0] = MakeLabel(f, Indexed("Label1", 0),
                          QStringLiteral("Please locate the bitmap you wish to use as the "
                                         "background image below. This will be copied to the "
                                         "current Plinthar Graphic Directory."),
                          120, 360, 3855, 735, twipp_);
    buildBitmapPicker(f, 1080, {"Text1", "File1", "Drive1", "Dir1"},
                      QStringLiteral("Background bitmap"), Text1, File1, Drive1, Dir1,
                      drive1Shown_);
}

// The name box, file list, drive list and directory list of the background
// and images pages: the same block, the images page's 120 twips lower.
void Form1::buildBitmapPicker(QWidget* f, float top, const PickerNames& names,
                              const QString& boxName, QLineEdit*& text, FileList*& files,
                              DriveList*& drive, DirList*& dir, QString& shownDrive,
                              const FileList* sameStart) {
    const platform::DriveTable& drives = host_.drives();
    text = MakeTextBox(f, QLatin1String(names.text), 120, top, 1815, 285, twipp_);
    text->setAccessibleName(boxName);
    files = new FileList(drives, f, QStringLiteral("*.bmp"), sameStart);
    files->setObjectName(QLatin1String(names.files));
    files->setAccessibleName(QStringLiteral("Bitmaps"));
    PlaceInTwips(files, 120, top + 360, 1815, 2790, twipp_);
    drive =
        MakeControl<DriveList>(f, QLatin1String(names.drive), 2040, top, 1935, 315, twipp_, drives);
    drive->setAccessibleName(QStringLiteral("Drive"));
    dir = MakeControl<DirList>(f, QLatin1String(names.dir), 2040, top + 420, 1935, 2730, twipp_,
                               drives);
    dir->setAccessibleName(QStringLiteral("Directories"));

    shownDrive = drive->drive();
    connect(drive, &DriveList::changed, this,
            [this, drive, dir, &shownDrive] { onDriveChange(drive, dir, shownDrive); });
    connect(dir, &DirList::changed, this, [files, dir] { files->setPath(dir->path()); });
    connect(dir, &DirList::openFailed, this, &Form1::onDirectoryOpenFailed);
    connect(files, &FileList::clicked, this, [this, text, files] {
        if (files->fileNameIsText()) {
            text->setText(files->fileName());
        } else if (isVisible()) {
            // The author's choice; start-up's proposal of such a name stays
            // silent and leaves the box as it is.
            host_.messageBox(this, UnusableNameMessage(files->fileName()), kProgramTitle,
                             MsgButtons::Ok, MsgIcon::None);
        }
    });
}

void Form1::buildLocation() {
    QWidget* f = StageF[2];
    Label1[1] = MakeLabel(f, Indexed("Label1", 1),
                          QStringLiteral("Where would you like the menu to appear?"), 240, 300,
                          3855, 255, twipp_);

    const QColor face(128, 128, 128);
    const QColor caseColour(66, 91, 90);
    const QColor lit(95, 199, 175);
    const QColor dark(0, 0, 0);
    Shape1 = new ShapeWidget(f, QStringLiteral("Shape1"), 480, 960, 3135, 2295, twipp_, face,
                             SystemColor(QPalette::WindowText));
    struct Box {
        float left, top, width, height;
    };
    const Box parts[8] = {{3600, 720, 255, 3015}, {240, 720, 255, 3015},  {480, 720, 3135, 255},
                          {480, 3240, 3135, 495}, {1560, 3960, 975, 135}, {1680, 3720, 735, 135},
                          {1920, 3840, 255, 135}, {840, 4080, 2415, 135}};
    for (int i = 0; i < 8; ++i) {
        const Box& b = parts[i];
        Shape2[i] = new ShapeWidget(f, Indexed("Shape2", i), b.left, b.top, b.width, b.height,
                                    twipp_, caseColour);
    }
    struct Segment {
        float x1, y1, x2, y2;
        QColor colour;
    };
    const Segment lines[10] = {{480, 3255, 3600, 3255, lit},   {240, 720, 3840, 720, lit},
                               {3615, 3240, 3615, 960, lit},   {240, 720, 240, 3720, lit},
                               {840, 4080, 2640, 4080, lit},   {1560, 3960, 2280, 3960, lit},
                               {3840, 3720, 3840, 720, dark},  {240, 3720, 3840, 3720, dark},
                               {1680, 3840, 2400, 3840, dark}, {1560, 4185, 3240, 4185, dark}};
    for (int i = 0; i < 10; ++i) {
        const Segment& s = lines[i];
        Line2[i] = new LineWidget(f, Indexed("Line2", i), s.x1, s.y1, s.x2, s.y2, twipp_, s.colour);
    }

    // Only the selection circles show, at the middle and the corners of the
    // drawn screen; the accessible names say which place each one stands for.
    const float optionPlace[5][2] = {
        {1920, 1920}, {600, 1080}, {3240, 1080}, {600, 2880}, {3240, 2880}};
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton(f);
        Option1[i]->setObjectName(Indexed("Option1", i));
        Option1[i]->setAccessibleName(QString::fromLatin1(kPositionTexts[i]));
        Option1[i]->setToolTip(QString::fromLatin1(kPositionTexts[i]));
        SetBackground(Option1[i], face);
        PlaceInTwips(Option1[i], optionPlace[i][0], optionPlace[i][1], 240, 255, twipp_);
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) PosiLabel->setText(QString::fromLatin1(kPositionTexts[i]));
        });
    }
    PosiLabel = new QLabel(QString::fromLatin1(kPositionTexts[0]), f);
    PosiLabel->setObjectName(QStringLiteral("PosiLabel"));
    PosiLabel->setAlignment(Qt::AlignCenter);
    {
        QPalette palette = PosiLabel->palette();
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
        PosiLabel->setPalette(palette);
        PosiLabel->setAutoFillBackground(true);
    }
    PlaceInTwips(PosiLabel, 1080, 2400, 1935, 255, twipp_);
    Option1[0]->setChecked(true);
    // Tab reaches the group at the option in the middle, then arrow keys move
    // around the corners.
    for (int i = 1; i < 5; ++i) QWidget::setTabOrder(Option1[i - 1], Option1[i]);
}

void Form1::buildCaption() {
    QWidget* f = StageF[3];
    Label1[2] = MakeLabel(f, Indexed("Label1", 2),
                          QStringLiteral("What Caption would you like your program to have?"), 120,
                          360, 3855, 255, twipp_);
    Label1[3] = MakeLabel(
        f, Indexed("Label1", 3),
        QStringLiteral("A caption can help to identify your menu in the Windows TaskBar (without "
                       "a caption the button will be blank), and can help Users navigate back to "
                       "your menu if other screens cover it or they minimise it."),
        120, 720, 3855, 855, twipp_);
    Label1[32] = MakeLabel(f, Indexed("Label1", 32), QStringLiteral("Menu Caption"), 120, 1800,
                           3855, 255, twipp_);
    Label1[32]->hide();
    Text2 = MakeTextBox(f, QStringLiteral("Text2"), 120, 2040, 3855, 285, twipp_);
    Text2->setAccessibleName(QStringLiteral("Menu Caption"));
}

void Form1::buildImages() {
    QWidget* f = StageF[4];
    Label1[6] = MakeLabel(
        f, Indexed("Label1", 6),
        QStringLiteral("Please locate the bitmap you would like to use as the default image for "
                       "this button. If the Wizard finds images for the Down and Mouse Over "
                       "positions, then these will be autormatically included."),
        120, 300, 3855, 915, twipp_);
    buildBitmapPicker(f, 1200, {"Text3", "File2", "Drive2", "Dir2"},
                      QStringLiteral("Button bitmap"), Text3, File2, Drive2, Dir2, drive2Shown_,
                      File1);  // the same directory and pattern: it shares File1's listing
    // The author picked another folder, or a file in the one listed: a kept
    // folder that had vanished is given up.
    connect(Dir2, &DirList::changed, this, [this] { keptImageDir_.clear(); });
    connect(File2, &FileList::clicked, this, [this] { keptImageDir_.clear(); });
}

void Form1::buildDescription() {
    QWidget* f = StageF[6];
    Label1[9] = MakeLabel(
        f, Indexed("Label1", 9),
        QStringLiteral("You can optionally display information to the User on what the button "
                       "will do. If you do not want to enter a description for this button, then "
                       "leave the Entry Area Blank."),
        120, 360, 3855, 855, twipp_);
    Label1[10] = MakeLabel(f, Indexed("Label1", 10), QStringLiteral("Button Description"), 120,
                           1440, 3855, 255, twipp_);
    Text6 = MakeMultiLineBox(f, QStringLiteral("Text6"), 120, 1680, 3855, 2415, twipp_);
    Text6->setAccessibleName(QStringLiteral("Button Description"));
}

void Form1::buildTermination() {
    QWidget* f = StageF[7];
    Label1[11] = MakeLabel(f, Indexed("Label1", 11),
                           QStringLiteral("Would you like the Menu to exit when the User clicks "
                                          "on this button, or would you like the menu to remain "
                                          "up?"),
                           120, 360, 3855, 615, twipp_);
    Option3[0] = new WrappedRadioButton(
        QStringLiteral("I would like the menu to remain up after the User clicks this button."), f);
    Option3[1] = new WrappedRadioButton(
        QStringLiteral("I would like the menu to exit when the User clicks this button."), f);
    for (int i = 0; i < 2; ++i) Option3[i]->setObjectName(Indexed("Option3", i));
    PlaceInTwips(Option3[0], 240, 1200, 3735, 375, twipp_);
    PlaceInTwips(Option3[1], 240, 1800, 3735, 375, twipp_);
    Option3[0]->setChecked(true);
    Label1[12] = MakeLabel(
        f, Indexed("Label1", 12),
        QStringLiteral("Please Note: This does not affect the use of an Exit Button. To create an "
                       "Exit Button (that does not execute a command when clicked, but only exits "
                       "the menu), simply leave the command blank."),
        120, 2400, 3855, 855, twipp_);
}

void Form1::buildAddNew() {
    QWidget* f = StageF[8];
    Label1[31] = MakeLabel(f, Indexed("Label1", 31), QString(), 120, 360, 3855, 495, twipp_);
    Label1[13] = MakeLabel(f, Indexed("Label1", 13),
                           QStringLiteral("Is this your last button for this menu, or would you "
                                          "like to add another button after this one?"),
                           120, 840, 3855, 495, twipp_);
    Check1 = new WrappedCheckBox(QStringLiteral("Yes, I would like to add another button."), f);
    Check1->setObjectName(QStringLiteral("Check1"));
    PlaceInTwips(Check1, 120, 1560, 3735, 255, twipp_);
    Check1->setChecked(true);
}

void Form1::buildDefaultText() {
    QWidget* f = StageF[10];
    Label1[18] = MakeLabel(
        f, Indexed("Label1", 18),
        QStringLiteral("You can optionally display general information to the User when button "
                       "descriptions are not being shown. This could include greetings, "
                       "thank-you's, and general information on your CD. If you do not want the "
                       "text to appear, then simply leave the Entry Area Blank."),
        120, 360, 3855, 1095, twipp_);
    Label1[17] = MakeLabel(f, Indexed("Label1", 17), QStringLiteral("Default Text"), 120, 1560,
                           3855, 255, twipp_);
    Text7 = MakeMultiLineBox(f, QStringLiteral("Text7"), 120, 1800, 3855, 2415, twipp_);
    Text7->setAccessibleName(QStringLiteral("Default Text"));
}

void Form1::buildFinishing() {
    QWidget* f = StageF[12];
    Label1[28] = MakeLabel(
        f, Indexed("Label1", 28),
        QStringLiteral("Congratulations! The Plinthar Graphic Setup Wizard has now collected all "
                       "the information it requires to set up your menu. Click \"Finish\" to save "
                       "your menu now."),
        120, 360, 3855, 855, twipp_);
    Label1[25] = MakeLabel(f, Indexed("Label1", 25), QStringLiteral("INI Filename"), 120, 1320,
                           3855, 255, twipp_);
    Text9 = MakeTextBox(f, QStringLiteral("Text9"), 120, 1560, 3855, 285, twipp_);
    Text9->setText(QStringLiteral("plinthr.ini"));
    Text9->setAccessibleName(QStringLiteral("INI Filename"));
    Text9->installEventFilter(this);
    Command7 = MakeButton(f, QStringLiteral("Command7"), QStringLiteral("&Finish"), 2760, 2040,
                          1215, 375, twipp_);
    Command7->setAutoDefault(true);
    Command7->installEventFilter(this);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    Line1[10] =
        new LineWidget(f, Indexed("Line1", 10), 120, 2520, 3960, 2520, twipp_, ShadowColor());
    Line1[11] =
        new LineWidget(f, Indexed("Line1", 11), 120, 2535, 3960, 2535, twipp_, HighlightColor());
    HLBack[1] = new HighlightStrip(f, Indexed("HLBack", 1), 120, 2640, 3855, 255, 3825, 255, twipp_,
                                   QStringLiteral("Please note:"), true);
    Label1[24] = MakeLabel(
        f, Indexed("Label1", 24),
        QStringLiteral("The Setup Wizard will place your buttons and descriptive text "
                       "automatically. If you would like to move these elements, then simply "
                       "open the INI file in the INI programmer. The INI programmer "
                       "(PlinProg.exe) will allow you to place elements on the background in an "
                       "interactive, dynamic environment."),
        120, 2895, 3855, 1455, twipp_);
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
    for (int i = 0; i < File1->listCount(); ++i) {
        const QString start = File1->listItem(i).left(4).toLower();
        if (start == QLatin1String("logo") || start == QLatin1String("back") ||
            start == QLatin1String("main")) {
            File1->setListIndex(i);
            break;
        }
    }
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
    // A folder that had vanished stays the button's until the author picks
    // another, rather than the folder the list happens to show.
    entry.ImageDir = (keptImageDir_.isEmpty() ? File2->path() : keptImageDir_).toStdString();
    entry.ImageFile = Text3->text().toStdString();
    entry.Command = Text4->text().toStdString();
    entry.Reserved.clear();
    entry.ExitFlag = Option3[0]->isChecked() ? 0 : 1;
    entry.Description = ToRecordText(Text6->toPlainText());
}

void Form1::RestoreButtonPages(int n) {
    const model::ButtonEntry& entry = state.ButtonTable.at(static_cast<std::size_t>(n));
    keptImageDir_.clear();
    if (!entry.ImageDir.empty()) {
        const QString dir = QString::fromStdString(entry.ImageDir);
        if (!File2->setPath(dir)) {
            keptImageDir_ = dir;
            host_.messageBox(
                this,
                QStringLiteral("The folder %1 of button %2's image no longer exists or cannot be "
                               "read.\rThe button keeps it until you choose another folder.")
                    .arg(dir)
                    .arg(n),
                kProgramTitle, MsgButtons::Ok, MsgIcon::None);
        }
    } else if (File2->listCount() > 0) {
        File2->setListIndex(0);
    }
    if (!entry.ImageFile.empty()) Text3->setText(QString::fromStdString(entry.ImageFile));
    Text4->setText(QString::fromStdString(entry.Command));
    Option3[entry.ExitFlag == 0 ? 0 : 1]->setChecked(true);
    Text6->setPlainText(ToBoxText(entry.Description));
}

void Form1::onDriveChange(DriveList* drive, DirList* dir, QString& shownDrive) {
    // Putting the list back on its previous drive raises its Change again;
    // the directory list then stays where it was.
    if (restoringDrive_) return;
    const QString chosen = drive->drive();
    if (dir->setPath(chosen)) {
        shownDrive = chosen;
        return;
    }
    const bool ready = !chosen.isEmpty() && host_.drives().isReady(chosen.at(0).toLatin1());
    const QString text =
        ready ? QStringLiteral("Drive %1 cannot be read.\rPlease choose another drive.").arg(chosen)
              : QStringLiteral("Drive %1 is not ready.\rInsert a disc or choose another drive.")
                    .arg(chosen);
    host_.messageBox(this, text, kProgramTitle, MsgButtons::Ok, MsgIcon::None);
    restoringDrive_ = true;
    drive->setDrive(shownDrive);
    restoringDrive_ = false;
}

void Form1::onDirectoryOpenFailed(const QString& path) {
    host_.messageBox(this,
                     QStringLiteral("The directory %1 cannot be opened.\rIt may have been removed, "
                                    "or you may not have permission to read it.")
                         .arg(path),
                     kProgramTitle, MsgButtons::Ok, MsgIcon::None);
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
