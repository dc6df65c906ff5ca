#include "wizard/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "model/menu_limits.h"
#include "model/menu_model.h"
#include "platform/drive_table.h"
#include "platform/listing.h"
#include "widgets/announcement.h"
#include "widgets/artwork.h"
#include "widgets/controls.h"
#include "widgets/help_key.h"
#include "widgets/help_window.h"
#include "widgets/host.h"
#include "widgets/line_breaks.h"
#include "wizard/controls/file_lists.h"
#include "wizard/controls/highlight_strip.h"
#include "wizard/first_frame.h"
#include "wizard/help_guide.h"
#include "wizard/mnemonic_press.h"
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
#include "wizard/window_layout.h"

namespace wizard {

using namespace widgets;

namespace {

using layout::kClientHeight;
using layout::kCommand2Left;
using layout::kCommand2Width;
constexpr float kFrameLeft = layout::kFrame.left;
constexpr float kFrameTop = layout::kFrame.top;
constexpr float kFrameWidth = layout::kFrame.width;
constexpr float kFrameHeight = layout::kFrame.height;

const char* const kPageCaptions[kPageCount] = {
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

// A button's four pages, which the button loop saves and restores.
constexpr std::initializer_list<Page> kButtonPages = {Page::Images, Page::Command,
                                                      Page::Description, Page::Termination};

// Suffixes of the button pages' captions, which name the button.
const char* const kButtonPageSuffix[4] = {" - Images", " - Command", " - Description",
                                          " - Termination"};

const QString kCancelCaption = QString::fromLatin1(layout::kButtonCaptions[2]);

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// The window's own controls and its pages; the pages own theirs.
struct Form1::Parts {
    QLabel* Image1 = nullptr;  // the side banner
    QGroupBox* StageF[kPageCount] = {};
    QPushButton* Command1[2] = {};    // "< &Back", "&Next >"
    QPushButton* Command2 = nullptr;  // "&Cancel", later "E&xit"
    HighlightSweep* Timer1 = nullptr;

    WelcomePage* welcome = nullptr;
    BackgroundPage* background = nullptr;
    LocationPage* location = nullptr;
    CaptionPage* caption = nullptr;
    ImagesPage* images = nullptr;
    CommandPage* command = nullptr;
    DescriptionPage* description = nullptr;
    TerminationPage* termination = nullptr;
    AddNewPage* addNew = nullptr;
    SettingsPage* settings = nullptr;
    DefaultTextPage* defaultText = nullptr;
    FormatPage* format = nullptr;
    FinishingPage* finishing = nullptr;
};

Form1::Form1(Host& host, QWidget* parent, FirstFrame firstFrame)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      host_(host),
      twipp_(host.twipsPerPixel()),
      parts_(std::make_unique<Parts>()) {
    // The pages are built in the host's unit, which start-up's step 2 takes.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Setup Wizard - Step x of x"));
    // The program's icon; drawn only when the application has not set it for
    // every window already.
    if (QApplication::windowIcon().isNull()) setWindowIcon(ProgramIcon());
    resize(TwipsToPixels(kCommand2Left + kCommand2Width + 16.0f * twipp_, twipp_),
           TwipsToPixels(kClientHeight, twipp_));

    // The banner fills its border at every resolution, as at 96 dots per
    // inch, where it is drawn at its own size.
    const layout::TwipsBox& b = layout::kBanner;
    const QSize inside = TwipsRect(b.left, b.top, b.width, b.height, twipp_)
                             .adjusted(layout::kBannerBorder, layout::kBannerBorder,
                                       -layout::kBannerBorder, -layout::kBannerBorder)
                             .size();
    QImage banner = SideBanner();
    if (std::abs(inside.width() - banner.width()) > 2)
        banner = banner.scaled(inside, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    banner_ = QPixmap::fromImage(banner);

    new HelpKey(this, [this](QWidget* from) { ShowHelp(from); });
    if (firstFrame == FirstFrame::Controls) buildControls();
}

void Form1::buildControls() {
    if (controlsBuilt_) return;
    controlsBuilt_ = true;
    // The banner first, the pages in their order, the window's buttons last:
    // creation order is the tab order.
    QLabel* image1 = parts_->Image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The fixed single border of the design: two pixels, sunken, around the
    // 43 x 350 banner.
    image1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    image1->setAlignment(Qt::AlignCenter);
    image1->setAccessibleName(kProgramTitle);
    const layout::TwipsBox& b = layout::kBanner;
    PlaceInTwips(image1, b.left, b.top, b.width, b.height, twipp_);
    image1->setPixmap(banner_);

    // The Welcome page is the first one shown; the others, and their
    // frames, are built when they are first needed, so that nothing that
    // grows with the program's directory stands before the first frame.
    parts_->welcome = new WelcomePage(frameOf(Page::Welcome), twipp_);
    buildWindow();
    if (!loaded_) return;  // Load puts them in the state it starts in

    // Made after Load, perhaps after the window was shown: in the state the
    // walk stands in, shown, and the focus where the window's activation
    // puts it.
    if (isVisible())
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
    showPage();
    if (isActiveWindow() && !focusWidget()) {
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
            if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
}

Form1::~Form1() = default;

QGroupBox* Form1::frameOf(Page page) {
    const int i = PageIndex(page);
    QGroupBox*& frame = parts_->StageF[i];
    if (frame) return frame;
    frame = new QGroupBox(QString::fromLatin1(kPageCaptions[i]), this);
    frame->setObjectName(Indexed("StageF", i));
    // Hidden until its page is shown, as start-up leaves every frame.
    frame->hide();
    PlaceInTwips(frame, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight, twipp_);
    return frame;
}

void Form1::buildListingPages() {
    Parts& p = *parts_;
    // 4. and 5. The lists on the program's directory; their Change lists the
    // files. Their four lists start in the current directory and then show
    // the program's: one read of each directory fills them all, which counts
    // with ten thousand bitmaps.
    const platform::ListingScope listOnce;
    p.background = new BackgroundPage(frameOf(Page::Background), twipp_, host_, this);
    // The same directory and pattern as File1: it shares File1's listing.
    p.images = new ImagesPage(frameOf(Page::Images), twipp_, host_, this, p.background->fileList());
    p.background->start(host_.programDirectory());
    p.images->start(host_.programDirectory());
    // 11. to 13. The first bitmaps proposed, then a background by its name.
    p.background->proposeFirst();
    p.images->proposeFirst();
    p.background->proposeBackground();
}

void Form1::buildPage(Page page) {
    if (isBuilt(page)) return;
    Parts& p = *parts_;
    QGroupBox* frame = page == Page::Background || page == Page::Images ? nullptr : frameOf(page);
    switch (page) {
        case Page::Welcome:
            break;  // built with the window
        case Page::Background:
        case Page::Images:
            // Built together: the one not asked for takes its answers here.
            buildListingPages();
            if (given_) giveAnswers(page == Page::Images ? Page::Background : Page::Images);
            break;
        case Page::Location:
            p.location = new LocationPage(frame, twipp_);
            break;
        case Page::Caption:
            p.caption = new CaptionPage(frame, twipp_);
            break;
        case Page::Command:
            p.command = new CommandPage(frame, host_, this);
            break;
        case Page::Description:
            p.description = new DescriptionPage(frame, twipp_);
            break;
        case Page::Termination:
            p.termination = new TerminationPage(frame, twipp_);
            break;
        case Page::AddNew:
            p.addNew = new AddNewPage(frame, twipp_);
            break;
        case Page::Settings:
            p.settings = new SettingsPage(frame, twipp_);
            // 9. "Vertical"; its Click lays out the preview.
            p.settings->setVertical(true);
            break;
        case Page::DefaultText:
            p.defaultText = new DefaultTextPage(frame, twipp_);
            break;
        case Page::Format:
            p.format = new FormatPage(frame, twipp_, host_);
            // 10. The sizes 4 to 72, "10" selected.
            p.format->FillSizes();
            break;
        case Page::Finishing:
            p.finishing = new FinishingPage(frame, twipp_, host_, this);
            p.Timer1->setStrip(1, p.finishing->strip());
            // Finish reads every page: the window's.
            connect(p.finishing, &FinishingPage::finishClicked, this, &Form1::Command7_Click);
            break;
    }
    // An edit's answers, given before the page was built.
    if (given_) giveAnswers(page);
}

Form1::Parts& Form1::built(std::initializer_list<Page> pages) {
    buildControls();
    for (const Page page : pages) buildPage(page);
    return *parts_;
}

Form1::Parts& Form1::builtAll() {
    buildControls();
    for (int i = 0; i < kPageCount; ++i) buildPage(PageAt(i));
    return *parts_;
}

bool Form1::event(QEvent* event) {
    // A key before the controls exist: they are made first, so that the
    // shortcut map and the focus meet the key as they would have.
    if (!controlsBuilt_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        buildControls();
        QWidget* focus = focusWidget();
        if (event->type() == QEvent::KeyPress && focus && focus != this)
            return QCoreApplication::sendEvent(focus, event);
    }
    return QWidget::event(event);
}

void Form1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (controlsBuilt_) return;
    QPainter painter(this);
    PaintFirstFrame(painter, *this, twipp_, banner_);
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once the first frame is out, the pages that list the program's
    // directory are built while the author reads the Welcome page.
    if (!firstExposeWatched_ && windowHandle()) {
        firstExposeWatched_ = true;
        windowHandle()->installEventFilter(this);
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued, so that the expose's own painting is flushed first: the
        // controls, then (once they have drawn) the listing pages, polished
        // too, so that Next only has to draw them.
        QTimer::singleShot(0, this, [this] {
            buildControls();
            QTimer::singleShot(0, this, [this] {
                buildPage(Page::Background);
                parts_->StageF[PageIndex(Page::Background)]->ensurePolished();
            });
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::buildWindow() {
    Parts& p = *parts_;
    using namespace layout;
    new LineWidget(this, Indexed("Line1", 0), kRuleLeft, kRuleShadowY, kRuleRight, kRuleShadowY,
                   twipp_, ShadowColor());
    new LineWidget(this, Indexed("Line1", 1), kRuleLeft, kRuleHighlightY, kRuleRight,
                   kRuleHighlightY, twipp_, HighlightColor());

    using layout::kButtons;
    QPushButton** const buttons[layout::kButtonCount] = {&p.Command1[0], &p.Command1[1],
                                                         &p.Command2};
    for (int i = 0; i < layout::kButtonCount; ++i) {
        const QString name = i < 2 ? Indexed("Command1", i) : QStringLiteral("Command2");
        auto* button = MakeControl<QPushButton>(this, name, kButtons[i].left, kButtons[i].top,
                                                kButtons[i].width, kButtons[i].height, twipp_,
                                                QString::fromLatin1(layout::kButtonCaptions[i]));
        // Enter presses a focused Back or Next as Space does; the Cancel
        // button answers to Space and Alt+C only, so a stray Enter never
        // ends the wizard.
        if (layout::kButtonAutoDefault[i]) button->setAutoDefault(true);
        *buttons[i] = button;
    }
    connect(p.Command1[0], &QPushButton::clicked, this, [this] { TurnPage(Direction::Back); });
    connect(p.Command1[1], &QPushButton::clicked, this, [this] { TurnPage(Direction::Next); });
    connect(p.Command2, &QPushButton::clicked, this, &Form1::onCommand2Click);

    // Never visible; kept as the design has it.
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    PlaceInTwips(image2, 1800, 4200, 375, 375, twipp_);
    image2->hide();

    p.Timer1 = new HighlightSweep({p.welcome->strip(), nullptr}, twipp_);
    p.Timer1->setParent(this);
    p.Timer1->setObjectName(QStringLiteral("Timer1"));

    for (QPushButton* button : {p.Command1[0], p.Command1[1], p.Command2}) FocusOnMnemonic(button);
}

void Form1::Load() {
    Parts& p = *parts_;
    // 1. The help file, bound for F1.
    helpFile_ = host_.programDirectory() + QStringLiteral("\\Plinhelp.hlp");
    // 2.
    twipp_ = host_.twipsPerPixel();
    // 3. The walk stands before the Welcome page, which 15. shows; the
    // orientation is the settings page's, which 9. sets when it is built.
    state_.ButtNo = 1;
    state_.MaxButt = -1;
    // 4. and 5., 9. to 13.: each page does its steps when it is built
    // (buildPage), before it can be seen or answer.
    // 6. and 7. Sixteen pixels beyond the Cancel button; a quarter of the free
    // screen space to the left and above.
    const float width = kCommand2Left + kCommand2Width + 16.0f * twipp_;
    const float height = kClientHeight;
    setFixedSize(TwipsToPixels(width, twipp_), TwipsToPixels(height, twipp_));
    const QSize screen = host_.screenSizeTwips();
    move(TwipsToPixels((static_cast<float>(screen.width()) - width) / 4.0f, twipp_),
         TwipsToPixels((static_cast<float>(screen.height()) - height) / 4.0f, twipp_));
    // 8. The frames built so far; the others are made so (frameOf).
    for (QGroupBox* frame : p.StageF) {
        if (!frame) continue;
        frame->hide();
        frame->move(TwipsToPixels(kFrameLeft, twipp_), TwipsToPixels(kFrameTop, twipp_));
    }
    // 14.
    QCoreApplication::processEvents();
    // 15. and 16. The Welcome page, which the author has not turned yet.
    loaded_ = true;
    state_.StageAt = Page::Welcome;
    showPage();
    state_.Dirty = false;
}

void Form1::TurnPage(Direction direction) {
    buildControls();
    WizardState& s = state_;
    s.Dirty = true;
    // Leaving a button's pages saves them into its slot; round the loop the
    // other button's come back onto them.
    const bool back = direction == Direction::Back;
    bool roundTheLoop = false;
    if (s.StageAt == (back ? Page::Images : Page::AddNew)) {
        SaveButtonPages(s.ButtNo);
        roundTheLoop = back ? s.ButtNo > 1 : parts_->addNew->anotherFollows();
        if (roundTheLoop) {
            const int other = back ? s.ButtNo - 1 : s.ButtNo + 1;
            RestoreButtonPages(other);
            s.ButtNo = static_cast<std::int16_t>(other);
        }
    }
    s.StageAt = PageAfter(s.StageAt, direction, roundTheLoop);
    showPage();
    // The focus stays on the button pressed: the new page is told aloud.
    widgets::AnnouncePage(*parts_->StageF[PageIndex(s.StageAt)]);
}

void Form1::showPage() {
    const WizardState& s = state_;
    const Page page = s.StageAt;
    const int at = PageIndex(page);
    setWindowTitle(
        QStringLiteral("Setup Wizard - Step %1 of %2").arg(at).arg(PageIndex(kLastPage)));
    // Until its controls exist the window draws the Welcome page itself, as
    // this leaves it.
    if (!controlsBuilt_) return;
    Parts& p = built({page});
    for (int i = 0; i < kPageCount; ++i)
        if (p.StageF[i]) p.StageF[i]->setVisible(i == at);
    p.Command1[0]->setEnabled(page != Page::Welcome);
    if (page == kLastPage) {
        p.Command1[1]->setEnabled(false);
        p.finishing->focusFinish();
    } else {
        p.Command1[1]->setEnabled(true);
    }

    switch (page) {
        case Page::Welcome:
            if (isVisible()) {
                p.Timer1->setTarget(0);
                p.Timer1->arm(50);
            }
            break;
        case Page::Images:
        case Page::Command:
        case Page::Description:
        case Page::Termination:
            p.StageF[at]->setTitle(
                QStringLiteral("Button %1%2")
                    .arg(s.ButtNo)
                    .arg(QLatin1String(kButtonPageSuffix[at - PageIndex(Page::Images)])));
            break;
        case Page::AddNew:
            if (s.ButtNo == model::kMaxButtons)
                p.addNew->closeAtLast();
            else
                p.addNew->setAnotherFollows(s.ButtNo != s.MaxButt);
            p.addNew->showTotal(s.ButtNo);
            break;
        case Page::Settings:
            state_.MaxButt = s.ButtNo;
            break;
        case Page::Finishing:
            p.Timer1->setTarget(1);
            p.Timer1->arm(50);
            break;
        default:
            break;
    }
}

void Form1::SaveButtonPages(int n) {
    const Parts& p = built(kButtonPages);
    model::ButtonEntry& entry = state_.ButtonTable.at(static_cast<std::size_t>(n));
    entry.ImageDir = p.images->imageFolder().toStdString();
    entry.ImageFile = p.images->file().toStdString();
    entry.Command = p.command->command().toStdString();
    entry.Reserved.clear();
    entry.ExitFlag = p.termination->exits() ? 1 : 0;
    entry.Description = ToRecordText(p.description->description());
}

void Form1::RestoreButtonPages(int n) {
    built(kButtonPages);
    for (const Page page : kButtonPages) restoreButtonPage(page, n);
}

void Form1::restoreButtonPage(Page page, int n) {
    Parts& p = *parts_;
    const model::ButtonEntry& entry = state_.ButtonTable.at(static_cast<std::size_t>(n));
    switch (page) {
        case Page::Images: {
            const QString dir = QString::fromStdString(entry.ImageDir);
            if (!p.images->showImageFolder(dir)) {
                host_.messageBox(this,
                                 QStringLiteral("The folder %1 of button %2's image no longer "
                                                "exists or cannot be read.\rThe button keeps it "
                                                "until you choose another folder.")
                                     .arg(dir)
                                     .arg(n),
                                 kProgramTitle, MsgButtons::Ok, MsgIcon::None);
            }
            if (!entry.ImageFile.empty())
                p.images->setFile(QString::fromStdString(entry.ImageFile));
            break;
        }
        case Page::Command:
            p.command->setCommand(QString::fromStdString(entry.Command));
            break;
        case Page::Termination:
            p.termination->setExits(entry.ExitFlag != 0);
            break;
        case Page::Description:
            p.description->setDescription(ToBoxText(entry.Description));
            break;
        default:
            break;
    }
}

WizardAnswers Form1::answers() {
    const Parts& p = builtAll();
    WizardAnswers answers;
    model::MenuSetup& menu = answers.menu;
    menu.BackgroundDir = p.background->folder().toStdString();
    menu.BackgroundFile = p.background->file().toStdString();
    menu.Position = static_cast<std::int16_t>(p.location->position());
    menu.Caption = p.caption->caption().toStdString();
    menu.Gap = static_cast<std::int16_t>(p.settings->gap());
    menu.Orientation = p.settings->verticalSelected() ? 0 : 1;
    menu.DefaultText = ToRecordText(p.defaultText->text());
    menu.Format = p.format->textFormat();
    const int buttons = std::clamp<int>(state_.MaxButt, 0, model::kMaxButtons);
    for (int k = 1; k <= buttons; ++k)
        menu.Buttons.push_back(state_.ButtonTable[static_cast<std::size_t>(k)]);
    menu.IniName = p.finishing->iniName().toStdString();
    answers.unreadableMenu = unreadableMenu_.toStdString();
    answers.edited = edited_;
    return answers;
}

void Form1::keepUnreadableMenu(const QString& nativePath) {
    unreadableMenu_ = nativePath;
    built({Page::Finishing}).finishing->setIniName(QFileInfo(nativePath).fileName());
}

void Form1::setAnswers(const model::MenuSetup& menu) {
    // With MaxButt the number of buttons, the add-another box is ticked on
    // every button's page 8 but the last one's. A menu without buttons is
    // edited as button 0, as after a restart at the background, so that
    // clearing the box there keeps none.
    const int buttons = std::min<int>(static_cast<int>(menu.Buttons.size()), model::kMaxButtons);
    for (int k = 1; k <= buttons; ++k)
        state_.ButtonTable[static_cast<std::size_t>(k)] =
            menu.Buttons[static_cast<std::size_t>(k - 1)];
    state_.MaxButt = static_cast<std::int16_t>(buttons);
    state_.ButtNo = static_cast<std::int16_t>(buttons > 0 ? 1 : 0);
    // The pages built already take their answers now, the others when they
    // are built: an edit builds no page before the window is shown.
    given_ = menu;
    for (int i = 0; i < kPageCount; ++i)
        if (isBuilt(PageAt(i))) giveAnswers(PageAt(i));
}

bool Form1::isBuilt(Page page) const {
    const Parts& p = *parts_;
    const QObject* const pages[kPageCount] = {
        p.welcome,     p.background, p.location, p.caption,     p.images, p.command,  p.description,
        p.termination, p.addNew,     p.settings, p.defaultText, p.format, p.finishing};
    return pages[PageIndex(page)] != nullptr;
}

void Form1::giveAnswers(Page page) {
    Parts& p = *parts_;
    const model::MenuSetup& menu = *given_;
    switch (page) {
        case Page::Background:
            // The list stands on the program's directory since start-up; the
            // file's background is selected there when it is listed.
            p.background->setFile(QString::fromStdString(menu.BackgroundFile));
            break;
        case Page::Location:
            p.location->setPosition(menu.Position);
            break;
        case Page::Caption:
            p.caption->setCaption(QString::fromStdString(menu.Caption));
            break;
        case Page::Images:
        case Page::Command:
        case Page::Description:
        case Page::Termination:
            // Until the button loop first saves them, the button pages show
            // the button the edit began with, from its slot.
            restoreButtonPage(page, state_.ButtNo);
            break;
        case Page::Settings:
            // The orientation, then the gap the file holds.
            p.settings->setVertical(menu.Orientation == 0);
            p.settings->setGap(menu.Gap);
            break;
        case Page::DefaultText:
            p.defaultText->setText(ToBoxText(menu.DefaultText));
            break;
        case Page::Format:
            p.format->setTextFormat(menu.Format);
            break;
        case Page::Finishing:
            p.finishing->setIniName(QString::fromStdString(menu.IniName));
            break;
        case Page::Welcome:
        case Page::AddNew:
            break;
    }
}

void Form1::Command7_Click() {
    // A nested event loop (a message box of Finish) must not start a second Finish.
    if (finishing_) return;
    finishing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{finishing_};

    Finish finish(host_, this, QCoreApplication::applicationFilePath());
    // The slider follows every lowered gap, and its preview with it.
    finish.gapLowered = [this](std::int16_t gap) { parts_->settings->setGap(gap); };
    finish.saved = [this] { parts_->Command2->setText(QStringLiteral("E&xit")); };
    const Finish::Outcome outcome = finish.run(answers());
    if (outcome.kind == Finish::Outcome::Kind::RestartAtButton) restartAtButton(outcome.button);
    if (outcome.kind == Finish::Outcome::Kind::RestartAtBackground) restartAtBackground();
}

void Form1::restartAtButton(int k) {
    // Page 12 is reached only by leaving a button's pages through a page
    // turn, which saved them into their slot: every button's answers are in
    // the table, and showing button k's answers loses none.
    state_.ButtNo = static_cast<std::int16_t>(k);
    state_.StageAt = Page::Caption;
    RestoreButtonPages(k);
    TurnPage(Direction::Next);
    parts_->images->focusName();
}

void Form1::restartAtBackground() {
    // As at a restart at a button: page 12 is reached only through a page
    // turn that saved the button pages into their slot, so the walk from
    // page 1 brings button 1's own answers and counts the menu's buttons
    // again. A menu without buttons is walked as button 0, and stays so.
    state_.ButtNo = static_cast<std::int16_t>(state_.MaxButt >= 1 ? 1 : 0);
    RestoreButtonPages(state_.ButtNo);
    state_.StageAt = Page::Welcome;
    TurnPage(Direction::Next);
    parts_->background->focusName();
}

bool Form1::confirmExit() {
    const MsgAnswer answer = host_.messageBox(
        this, QStringLiteral("Are you sure you wish to exit the\rWizard without saving your work?"),
        kProgramTitle, MsgButtons::YesNo, MsgIcon::Question);
    return answer == MsgAnswer::Yes;
}

void Form1::onCommand2Click() {
    // Once saved the button reads "E&xit" and leaves without a question.
    if (parts_->Command2->text() == kCancelCaption && state_.Dirty && !confirmExit()) return;
    leave();
}

void Form1::leave() {
    leaving_ = true;
    close();
    leaving_ = false;
}

void Form1::closeEvent(QCloseEvent* event) {
    buildControls();  // the caption of Cancel tells whether work is saved
    // Closing by the frame or Alt+F4 while work is unsaved asks as Cancel does.
    if (!leaving_ && parts_->Command2->text() == kCancelCaption && state_.Dirty && !confirmExit()) {
        event->ignore();
        return;
    }
    event->accept();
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
    if (!helpWindow_) {
        helpWindow_ = new HelpWindow(owner, HelpGuideTitle(), HelpGuideHtml());
        // Beside the window in use, so that the page it explains stays in sight.
        helpWindow_->placeBeside(owner);
    }
    helpWindow_->show();
    helpWindow_->showSection(HelpSectionOfPage(PageIndex(state_.StageAt)));
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

}  // namespace wizard
