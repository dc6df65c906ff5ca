#include "widgets/page_announcement.h"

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

void AnnouncePage(const QGroupBox& page) {
    QWidget* said = page.window()->focusWidget();
    if (!said) said = const_cast<QGroupBox*>(&page);
    const QString text = PageAnnouncement(page);
    if (said->accessibleDescription() == text) {
        // Shown again after another: said again.
        QAccessibleEvent event(said, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    said->setAccessibleDescription(text);
}

}  // namespace widgets
