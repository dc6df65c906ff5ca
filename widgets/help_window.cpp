#include "widgets/help_window.h"

#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace widgets {

HelpWindow::HelpWindow(QWidget* parent, const QString& title, const QString& html)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setOpenLinks(false);
    text_->setHtml(html);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    // About sixty characters a line and thirty lines: readable without
    // covering the wizard.
    const QFontMetrics metrics(text_->font());
    resize(64 * metrics.averageCharWidth(), 30 * metrics.lineSpacing());
}

void HelpWindow::showSection(const QString& name) {
    text_->verticalScrollBar()->setValue(0);
    if (!name.isEmpty()) text_->scrollToAnchor(name);
}

void HelpWindow::placeBeside(const QWidget* window) {
    if (!window) return;
    const QRect beside = window->frameGeometry();
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : beside;
    // The frame the window manager adds, as this window has it already, or
    // as the wizard's window has it before this one is first shown.
    const QSize frameExtra = (isVisible() ? frameGeometry().size() - size()
                                          : window->frameGeometry().size() - window->size());
    const QSize outer = size() + frameExtra;
    int x = beside.right() + 1;
    if (x + outer.width() > room.right() + 1) {
        x = beside.left() - outer.width();
        if (x < room.left()) x = room.right() + 1 - outer.width();
    }
    x = std::max(x, room.left());
    const int y = std::clamp(beside.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - outer.height()));
    move(x, y);
}

}  // namespace widgets
