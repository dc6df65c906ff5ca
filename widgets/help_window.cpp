#include "widgets/help_window.h"

#include <QFontMetrics>
#include <QTextBrowser>
#include <QVBoxLayout>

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

}  // namespace widgets
