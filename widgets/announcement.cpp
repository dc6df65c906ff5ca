#include "widgets/announcement.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

namespace widgets {

QString PageAnnouncement(const QGroupBox& page) {
    QString caption = page.title();
    caption.remove(QLatin1Char('&'));
    // The first text in the order the page was built, which is the order it
    // is read in: the question the page asks.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        const QString text = label->text().simplified();
        if (!text.isEmpty() && !label->isHidden()) return caption + QStringLiteral(": ") + text;
    }
    return caption;
}

void Announce(QWidget& window, const QString& text) {
    QWidget* said = window.window()->focusWidget();
    if (!said) said = window.window();
    if (said->accessibleDescription() == text) {
        QAccessibleEvent event(said, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    said->setAccessibleDescription(text);
}

void AnnouncePage(const QGroupBox& page) { Announce(*page.window(), PageAnnouncement(page)); }

}  // namespace widgets
