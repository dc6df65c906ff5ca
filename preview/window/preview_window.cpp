#include "preview/window/preview_window.h"

#include <QDir>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include "preview/drawing/decoded_bitmaps.h"
#include "preview/drawing/menu_surface.h"
#include "preview/window/arrange_menus.h"
#include "preview/window/check_pane.h"
#include "preview/window/disc_menu.h"
#include "preview/window/file_menu.h"
#include "preview/window/folder_check.h"
#include "widgets/after_first_frame.h"
#include "widgets/announcement.h"
#include "widgets/program_arguments.h"

namespace preview {

namespace {

// Four lines of status text: a long path, or while arranging the selection
// and what leaves the background or overlaps. The same in both modes, so
// that switching moves neither the window nor the menu.
constexpr int kStatusHeight = 64;
// What the window manager's frame takes, guessed until the frame is known.
const QSize kFrameGuess(16, 48);
constexpr int kBackWidth = 56;
constexpr int kArrangeWidth = 64;
constexpr int kMinimumWidth = 320;  // room for the status line under a small menu
const QSize kErrorSize(480, 160);

// A file edited by hand is shown as read leniently, and the line says so.
QString StatusOnOpening(const MenuDocument& doc) {
    const QString click = QStringLiteral("click a button to see what the menu player would do.");
    if (doc.handEdited.isEmpty()) return QStringLiteral("%1: %2").arg(doc.fileName, click);
    const qsizetype more = doc.handEdited.size() - 1;
    return QStringLiteral(
               "%1 was edited by hand; the player would trip over it: %2%3. Shown as "
               "it was meant; %4")
        .arg(doc.fileName, doc.handEdited.front(),
             more == 0 ? QString() : QStringLiteral(" (%1 more, see --check)").arg(more), click);
}

}  // namespace

PreviewWindow::PreviewWindow(const MenuDocument& doc, QWidget* parent, bool arranging)
    : QWidget(parent) {
    history_.append(doc);
    // The list is written to the disk and flushed: after the first frame.
    if (doc.ok())
        widgets::AfterFirstFrame(this, [path = doc.path] { RecentMenus().remember(path); });
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    AddFileMenu(
        menuBar_, this, [this](const QString& file) { openFile(file); },
        [this] {
            return current().directory.isEmpty() ? widgets::WorkingDirectory()
                                                 : current().directory;
        });
    new ArrangeMenus(menuBar_, this);
    addWindowActions();
    AddDiscMenu(menuBar_, this, [this] { return current(); });
    addKeys();
    back_ = new QPushButton(QStringLiteral("Back"), this);
    back_->setObjectName(QStringLiteral("Back"));
    back_->setToolTip(QStringLiteral("Back to the menu that opened this one"));
    back_->setAccessibleName(QStringLiteral("Back"));
    back_->setAccessibleDescription(back_->toolTip());
    connect(back_, &QPushButton::clicked, this, &PreviewWindow::back);
    arrange_ = new QPushButton(QStringLiteral("Arrange"), this);
    arrange_->setObjectName(QStringLiteral("Arrange"));
    arrange_->setCheckable(true);
    arrange_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    arrange_->setToolTip(
        QStringLiteral("Move and size the elements of this menu by hand (Ctrl+E)"));
    connect(arrange_, &QPushButton::toggled, this, &PreviewWindow::setArranging);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Nothing to arrange until a menu is open (the start page).
    arranging_ = arranging && doc.ok();
    arrange_->setChecked(arranging_);
    showCurrent();
}

void PreviewWindow::openFile(const QString& path) {
    history_ = {LoadMenuDocument(path)};
    if (current().ok()) RecentMenus().remember(current().path);
    showCurrent();
    // The findings follow the menu shown.
    if (pane_ && !pane_->isHidden()) checkFolder();
}

namespace {

// A caption of megabytes would not pass through the window system: the
// title shows its start.
QString WindowTitle(const std::string& caption) {
    constexpr qsizetype kLongest = 1024;
    QString title = QString::fromStdString(caption);
    if (title.size() > kLongest) title = title.left(kLongest) + QChar(0x2026);
    return title;
}

}  // namespace

QPoint PreviewWindow::ScreenPosition(int position, QSize frame, const QRect& available) {
    const int left = available.left();
    const int top = available.top();
    // A window larger than the screen keeps its top left corner, and the
    // Back button below, on the screen.
    const int right = std::max(left, available.left() + available.width() - frame.width());
    const int bottom = std::max(top, available.top() + available.height() - frame.height());
    switch (position) {
        case 1:
            return {left, top};
        case 2:
            return {right, top};
        case 3:
            return {left, bottom};
        case 4:
            return {right, bottom};
        default:
            return {(left + right) / 2, (top + bottom) / 2};
    }
}

void PreviewWindow::showCurrent(bool keepPlace) {
    if (content_) {
        // The old menu may be the sender of the click that leads here: it is
        // taken out of the window at once and deleted once its signal is done.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    const MenuDocument& doc = current();
    QSize inner;
    arranger_ = nullptr;
    QWidget* arranger = doc.ok() && arranging_ ? arrangerFor(doc) : nullptr;
    const QSize room = roomForMenu();
    if (arranger) {
        content_ = arranger;
        inner = room.isEmpty() ? doc.size : doc.size.boundedTo(room);
        setWindowTitle(WindowTitle(doc.definition->menu.Caption));
    } else if (doc.ok()) {
        auto* surface = new MenuSurface(doc, this);
        connect(surface, &MenuSurface::buttonClicked, this, &PreviewWindow::buttonClicked);
        connect(surface, &MenuSurface::closeClicked, this, &QWidget::close);
        content_ = surface;
        inner = doc.size;
        if (!room.isEmpty() && (inner.width() > room.width() || inner.height() > room.height())) {
            // Larger than the screen: the menu scrolls within a window that fits.
            auto* view = new QScrollArea(this);
            view->setObjectName(QStringLiteral("MenuView"));
            view->setFrameShape(QFrame::NoFrame);
            view->setWidget(surface);
            content_ = view;
            inner = inner.boundedTo(room);
        }
        setWindowTitle(WindowTitle(doc.definition->menu.Caption));
        if (!arranging_) status_->setText(StatusOnOpening(doc));
    } else if (QWidget* start = startPage(doc)) {
        content_ = start;
        inner = start->size();
        setWindowTitle(kPreviewTitle);
        status_->setText(QStringLiteral("Open a menu (Ctrl+O) or a CD folder (Ctrl+Shift+O)."));
    } else {
        auto* error = new QLabel(doc.error, this);
        error->setObjectName(QStringLiteral("Error"));
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        error->setAlignment(Qt::AlignCenter);
        error->setMargin(12);
        error->setTextInteractionFlags(Qt::TextSelectableByMouse);
        content_ = error;
        inner = kErrorSize;
        setWindowTitle(QStringLiteral("%1 - %2").arg(doc.fileName, kPreviewTitle));
        status_->setText(
            QStringLiteral("%1 cannot be shown. File > Open (Ctrl+O) opens another menu.")
                .arg(doc.fileName));
    }
    inner_ = inner;
    arrangerShown_ = arranger != nullptr;
    content_->show();
    arrange_->setEnabled(doc.ok());
    if (auto* arrangeMenu = menuBar_->findChild<QMenu*>(QStringLiteral("ArrangeMenu")))
        arrangeMenu->menuAction()->setEnabled(doc.ok());
    // While arranging, the focus stays among the elements, so that the
    // arrows always move the selected one; Backspace and Ctrl+E still work.
    for (QPushButton* b : {back_, arrange_})
        b->setFocusPolicy(arranger ? Qt::NoFocus : Qt::StrongFocus);
    layOut(keepPlace);
    orderTabs();
    emit contentChanged();
}

int PreviewWindow::statusHeight() const {
    // Four lines of the window's font, which follows the desktop's theme: a
    // long path, or while arranging the selection and what is wrong. The
    // same in both modes, so that switching moves neither the window nor
    // the menu.
    return std::max(kStatusHeight, 4 * fontMetrics().lineSpacing() + 4);
}

int PreviewWindow::controlsHeight() const {
    // The buttons' row over the status line, as a narrow menu has them.
    return statusHeight() + std::max(24, fontMetrics().height() + 10) + 8;
}

void PreviewWindow::layOut(bool keepPlace) {
    // The menu at its own size; under it the window's own controls, sized
    // for the window's font.
    const QFontMetrics metrics = fontMetrics();
    const int statusHigh = statusHeight();
    const int buttonHeight = std::max(24, metrics.height() + 10);
    const auto buttonWidth = [&](const QPushButton* b, int least) {
        return std::max(least, metrics.horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 16);
    };
    const int backWidth = buttonWidth(back_, kBackWidth);
    const int arrangeWidth = buttonWidth(arrange_, kArrangeWidth);
    const int statusLeft = backWidth + arrangeWidth + 14;
    // Room for the status line's words in a larger font too: some thirty
    // characters a line. Beside the buttons while the menu is wide enough
    // for them, else under them, so that the window is no wider than the
    // menu.
    const int words = 30 * metrics.averageCharWidth();
    const int least = std::max(inner_.width(), kMinimumWidth);
    const bool under = least < statusLeft + 4 + words;
    const int width = std::max(least, under ? 8 + words : 0);
    const int pane = pane_ && !pane_->isHidden() ? paneWidth() : 0;
    const int top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width + pane, top);
    content_->setGeometry(0, top, inner_.width(), inner_.height());
    const int bottom = top + inner_.height();
    const int buttonTop = under ? bottom + controlsHeight() - statusHigh - buttonHeight - 4
                                : bottom + (statusHigh - buttonHeight) / 2;
    back_->setGeometry(4, buttonTop, backWidth, buttonHeight);
    back_->setEnabled(history_.size() > 1);
    arrange_->setGeometry(backWidth + 8, buttonTop, arrangeWidth, buttonHeight);
    if (under)
        status_->setGeometry(4, buttonTop + buttonHeight + 4, width - 8, statusHigh);
    else
        status_->setGeometry(statusLeft, bottom, width - statusLeft - 4, statusHigh);
    // Under the buttons, the words start right below them.
    status_->setAlignment(Qt::AlignLeft | (under ? Qt::AlignTop : Qt::AlignVCenter));
    const int below = bottom + (under ? controlsHeight() : statusHigh);
    // The findings to the right, at least tall enough for a few of them.
    const int height = pane ? std::max(below, top + 28 * metrics.lineSpacing()) : below;
    if (pane) pane_->setGeometry(width, top, pane, height - top);
    setFixedSize(width + pane, height);
    if (!isVisible()) return;
    if (!keepPlace) {
        place();
        return;
    }
    // Where it stands, but never off the screen, should the size have changed.
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        const QSize frame = frameGeometry().size().expandedTo(size());
        const QPoint at(
            std::clamp(x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
            std::clamp(y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
        if (at != pos()) move(at);
    }
}

QSize PreviewWindow::roomForMenu() const {
    const QScreen* s = screen();
    if (!s) return {};
    const QSize frame = placedOnce_ && frameGeometry().size() != size()
                            ? frameGeometry().size() - size()
                            : kFrameGuess;
    // The findings pane, while shown, takes its width beside the menu.
    const int pane = pane_ && !pane_->isHidden() ? paneWidth() : 0;
    return s->availableGeometry().size() - frame -
           QSize(pane, menuBar_->sizeHint().height() + controlsHeight());
}

void PreviewWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A theme's font, set once the window is up, gets room at once.
    if (e->type() == QEvent::FontChange && content_) layOut(true);
}

void PreviewWindow::orderTabs() {
    // The menu's buttons in their order, then Back: a sub-menu's buttons,
    // made after Back, would otherwise come after it. The first has the
    // focus, so that Enter presses it at once.
    QWidget* previous = nullptr;
    for (int number = 1;; ++number) {
        QWidget* button = content_->findChild<QWidget*>(QStringLiteral("Button(%1)").arg(number));
        if (!button) break;
        if (previous)
            QWidget::setTabOrder(previous, button);
        else
            button->setFocus(Qt::OtherFocusReason);
        previous = button;
    }
    if (previous) QWidget::setTabOrder(previous, back_);
    QWidget::setTabOrder(back_, arrange_);
    // Then the findings, beside the menu.
    if (pane_) {
        QWidget* previous = arrange_;
        for (const char* name : {"Problems", "Notes", "CloseFindings"}) {
            QWidget* w = pane_->findChild<QWidget*>(QLatin1String(name));
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    if (QWidget* block = content_->findChild<QWidget*>(QStringLiteral("ArrangeBlock")))
        block->setFocus(Qt::OtherFocusReason);
}

void PreviewWindow::addKeys() {
    const auto key = [this](const QKeySequence& sequence, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    key(Qt::Key_Backspace, &PreviewWindow::back);
    key(Qt::Key_Escape, &QWidget::close);
}

void PreviewWindow::buttonClicked(int number) {
    const MenuButtonDocument& b = current().buttons[number - 1];
    // Looked up at the click, as the player would: the CD may have changed.
    const ButtonCommand command = LookUpCommand(b.command.command, current().directory);
    const QString said = DescribeClick(number, command, b.entry.ExitFlag == 1);
    if (command.kind() == CommandKind::SubMenu && command.exists) {
        history_.append(LoadMenuDocument(command.nativePath));
        showCurrent();
    }
    status_->setText(said);
    widgets::Announce(*this, said);
    // The arranger opens a button to see what it does, not to try it.
    if (!arranging_) tryForReal(command);
}

void PreviewWindow::reload() {
    const QString path = current().path;
    if (path.isEmpty() || !arranged_.forget(path, this)) return;
    history_.back() = LoadMenuDocument(path);
    showCurrent(true);
    if (!arranging_ || !arranger_)
        status_->setText(QStringLiteral("%1 read again from its file.").arg(current().fileName));
}

void PreviewWindow::back() {
    if (history_.size() < 2) return;
    const QString left = current().fileName;
    history_.removeLast();
    showCurrent();
    status_->setText(QStringLiteral("Back from %1 to %2.").arg(left, current().fileName));
    widgets::Announce(*this, status_->text());
}

void PreviewWindow::place() {
    const QScreen* s = screen();
    if (!s) return;
    const int position = current().ok() ? current().definition->menu.Position : 0;
    // The frame's extra size is known once the window manager has framed the window.
    const QSize frame = frameGeometry().size().expandedTo(size());
    move(ScreenPosition(position, frame, s->availableGeometry()));
}

void PreviewWindow::setVisible(bool visible) {
    // Placed before it is first shown: the position then goes to the window
    // manager with the window, which otherwise places a new window where it
    // likes, and a move after the window is mapped may come too late.
    if (visible && !placedOnce_) place();
    QWidget::setVisible(visible);
}

void PreviewWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A window manager moves the window when it has framed it: the frame's
    // size is known then, which the corners to the right and at the bottom
    // need. Placed once more, once.
    if (placedOnce_ && !framed_ && frameGeometry().size() != size()) {
        framed_ = true;
        place();
    }
}

void PreviewWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (placedOnce_) return;
    placedOnce_ = true;
    // Again once framed, for the corners to the right and at the bottom.
    QTimer::singleShot(0, this, [this] {
        place();
        emit placedOnScreen();
    });
}

}  // namespace preview
