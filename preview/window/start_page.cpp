/*
 * Builds the page of buttons and recent menus, and turns each choice into a signal. The page opens
 * nothing itself: the three buttons and the list only emit, and whoever holds the page acts on it.
 * Its contents are read once, in the constructor, so a sample or a recent menu that turns up later
 * shows only on a new page.
 */
#include "preview/window/start_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "preview/window/sample_menu.h"
#include "widgets/recent_menus.h"

namespace preview {

StartPage::StartPage(const QString& why, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartPage"));
    setAccessibleName(QStringLiteral("Start"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("StartHeading"));
    heading->setWordWrap(true);
    // Plain text, so that a path in `why` holding < or & is shown as it is and not read as markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setText((why.isEmpty() ? QString() : why + QStringLiteral("\n\n")) +
                     QStringLiteral("Open a menu to try it out, check its CD folder and make the "
                                    "disc, or start from the sample menu."));
    layout->addWidget(heading);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("StartOpenMenu"), QStringLiteral("Open a &Menu..."),
                                 QStringLiteral("Open a Menu Definition File (Ctrl+O)")));
    buttons->addWidget(addButton(QStringLiteral("StartOpenFolder"),
                                 QStringLiteral("Open a CD &Folder..."),
                                 QStringLiteral("Open the plinthr.ini of a CD folder")));
    QPushButton* sample =
        addButton(QStringLiteral("StartOpenSample"), QStringLiteral("Open the &Sample..."),
                  QStringLiteral("Copy the sample CD to a folder and open it"));
    // Greyed out when there is no sample to copy.
    sample->setEnabled(!SampleFolder().isEmpty());
    buttons->addWidget(sample);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The button went straight into the layout, so it is found again by its object name. The name
    // has to match the one given to addButton() above, or the click is connected to nothing.
    connect(findChild<QPushButton*>(QStringLiteral("StartOpenMenu")), &QPushButton::clicked, this,
            &StartPage::openMenuRequested);
    connect(findChild<QPushButton*>(QStringLiteral("StartOpenFolder")), &QPushButton::clicked, this,
            &StartPage::openFolderRequested);
    connect(sample, &QPushButton::clicked, this, &StartPage::openSampleRequested);

    auto* recentLabel = new QLabel(QStringLiteral("&Recent menus:"), this);
    layout->addWidget(recentLabel);
    auto* recent = new QListWidget(this);
    recent->setObjectName(QStringLiteral("StartRecent"));
    recent->setAccessibleName(QStringLiteral("Recent menus"));
    // Makes the label's Alt+R move the focus to the list.
    recentLabel->setBuddy(recent);
    const QStringList files = widgets::RecentMenus().files();
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(file), recent);
        // The item shows native separators but carries the path as stored, and that is what
        // recentChosen passes on.
        item->setData(Qt::UserRole, file);
    }
    if (files.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No menus opened yet."), recent);
        // Without flags the line can be neither selected nor activated. It carries no path either,
        // so the handler below would ignore it.
        none->setFlags(Qt::NoItemFlags);
    } else {
        // Gives Enter an item to act on as soon as the list has the focus.
        recent->setCurrentRow(0);
    }
    connect(recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString file = item->data(Qt::UserRole).toString();
        if (!file.isEmpty()) emit recentChosen(file);
    });
    layout->addWidget(recent, 1);
}

QPushButton* StartPage::addButton(const QString& name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAccessibleDescription(tip);
    return b;
}

}  // namespace preview
