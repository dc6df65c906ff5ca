#include "wizard/file_lists.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/drive_table.h"
#include "platform/listing.h"

namespace wizard {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kLetterRole = Qt::UserRole;

std::optional<char> DriveLetterOf(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const QChar c = text.at(0);
    if (c.unicode() > 127 || !c.isLetter()) return std::nullopt;
    return static_cast<char>(c.toUpper().unicode());
}

// The one spelling of a directory that the lists report and compare: upper-case
// letter, no repeated or trailing "\" except at the root, "." and ".." resolved.
// A drive designation alone stands for that drive's current directory. Nothing
// for an unknown drive or a text that is not in drive-letter form.
std::optional<QString> CanonicalDir(const platform::DriveTable& drives, const QString& text) {
    const auto letter = DriveLetterOf(text);
    if (!letter || text.size() < 2 || text.at(1) != QLatin1Char(':') || !drives.find(*letter))
        return std::nullopt;
    QString rest = text.mid(2);
    if (rest.isEmpty()) {
        rest = QString::fromStdString(drives.currentDirectory(*letter)).mid(2);
        if (rest.isEmpty()) rest = QStringLiteral("\\");
    }
    if (!rest.startsWith(QLatin1Char('\\'))) return std::nullopt;  // "D:ART" is relative

    QStringList names;
    for (const QString& name : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".")) continue;
        if (name == QLatin1String("..")) {
            if (!names.isEmpty()) names.removeLast();
            continue;
        }
        names << name;
    }
    return QString(QChar::fromLatin1(*letter)) + QStringLiteral(":\\") +
           names.join(QLatin1Char('\\'));
}

// Ready drive, and a directory whose entries can be read.
bool CanRead(const platform::DriveTable& drives, const QString& dir) {
    const auto letter = DriveLetterOf(dir);
    if (!letter || !drives.isReady(*letter)) return false;
    const auto native = drives.toNative(dir.toStdString());
    if (!native) return false;
    std::error_code ec;
    std::filesystem::directory_iterator it(*native, ec);
    return !ec;
}

QStringList ToQStrings(const std::vector<std::string>& names) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& name : names) list << QString::fromStdString(name);
    return list;
}

// The name a drive shows beside its letter: the last name of its root, so the
// program's directory and a medium are recognisable; nothing for "/".
QString DriveLabel(const platform::Drive& drive) {
    std::filesystem::path root = drive.root.lexically_normal();
    if (!root.has_filename()) root = root.parent_path();
    const QString name = QString::fromStdString(root.filename().string());
    QString label = QString(QChar::fromLatin1(drive.letter).toLower()) + QLatin1Char(':');
    if (!name.isEmpty()) label += QStringLiteral(" [") + name + QLatin1Char(']');
    return label;
}

bool IsEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Indents each entry of the directory list by its level, so the list reads as
// a tree from the drive's root down.
class IndentDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += indentOf(option, index);
        return size;
    }

  private:
    static int indentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
        const int step =
            option.decorationSize.width() > 0 ? option.decorationSize.width() / 2 + 2 : 10;
        return index.data(kLevelRole).toInt() * step;
    }
};

// A directory entry whose folder icon is asked of its list only when the
// entry is first measured or drawn: the style looks icons up in the desktop's
// theme, a good part of the wizard's start-up, for lists on pages not shown
// yet.
class FolderItem : public QListWidgetItem {
  public:
    FolderItem(const QString& text, bool open) : QListWidgetItem(text), open_(open) {}

    QVariant data(int role) const override {
        if (role == Qt::DecorationRole)
            if (const auto* list = qobject_cast<const DirList*>(listWidget()))
                return list->folderIcon(open_);
        return QListWidgetItem::data(role);
    }

  private:
    bool open_;
};

}  // namespace

// --- DriveList -------------------------------------------------------------

DriveList::DriveList(const platform::DriveTable& drives, QWidget* parent)
    : QComboBox(parent), drives_(drives) {
    setAccessibleName(tr("Drive"));
    setEditable(false);
    int current = 0;
    for (const platform::Drive& drive : drives_.drives()) {
        if (drive.letter == drives_.currentDrive()) current = count();
        addItem(DriveLabel(drive), QString(QChar::fromLatin1(drive.letter)));
    }
    if (count() > 0) setCurrentIndex(current);
    // Connected after filling, so building the list raises nothing. The signal
    // fires for the user's pick and for setCurrentIndex alike.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) emit changed();
    });
}

QString DriveList::drive() const {
    if (currentIndex() < 0) return {};
    return currentData(kLetterRole).toString() + QLatin1Char(':');
}

bool DriveList::setDrive(const QString& text) {
    const auto letter = DriveLetterOf(text);
    if (!letter) return false;
    const int index = findData(QString(QChar::fromLatin1(*letter)), kLetterRole);
    if (index < 0) return false;
    setCurrentIndex(index);  // raises changed() only when the drive differs
    return true;
}

// --- DirList ---------------------------------------------------------------

DirList::DirList(const platform::DriveTable& drives, QWidget* parent)
    : QListWidget(parent), drives_(drives) {
    setAccessibleName(tr("Directories"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new IndentDelegate(this));

    const QString current = QString(QChar::fromLatin1(drives_.currentDrive())) + QLatin1Char(':');
    if (!open(current)) {
        // The working directory went away or cannot be read: start at the root.
        const QString root = current + QLatin1Char('\\');
        if (!open(root)) path_ = root;
    }
}

bool DirList::setPath(const QString& path) {
    // Start-up and the dialog set the directory that the fresh list opened
    // already: with ten thousand files in it, reading it again is the
    // largest part of their cost, for the same list.
    const auto dir = CanonicalDir(drives_, path);
    if (dir && *dir == path_ && count() > 0) return CanRead(drives_, *dir);
    const QString before = path_;
    if (!open(path)) return false;
    if (path_ != before) emit changed();
    return true;
}

bool DirList::open(const QString& path) {
    const auto dir = CanonicalDir(drives_, path);
    if (!dir || !CanRead(drives_, *dir)) return false;

    const QString root = dir->left(3);
    const QStringList names = dir->mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);

    QList<QListWidgetItem*> items;
    auto add = [&](const QString& text, const QString& itemPath, int level, bool open) {
        auto* item = new FolderItem(text, open);
        item->setData(kPathRole, itemPath);
        item->setData(kLevelRole, level);
        item->setToolTip(itemPath);
        items << item;
    };

    add(root.toLower(), root, 0, true);
    QString walked = root;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) walked += QLatin1Char('\\');
        walked += names[i];
        add(names[i], walked, i + 1, true);
    }
    const int openRow = static_cast<int>(items.size()) - 1;
    const QString prefix = names.isEmpty() ? root : *dir + QLatin1Char('\\');
    for (const QString& sub : ToQStrings(platform::ListDirectories(drives_, dir->toStdString()))) {
        add(sub, prefix + sub, static_cast<int>(names.size()) + 1, false);
    }

    setUpdatesEnabled(false);
    clear();
    for (QListWidgetItem* item : items) addItem(item);
    setCurrentRow(openRow);
    setUpdatesEnabled(true);
    // The icons as the style gives them now, asked for when first drawn.
    openIcon_ = QIcon();
    closedIcon_ = QIcon();
    // Scrolling lays out every entry: a hidden list does it when it is shown.
    scrollPending_ = !isVisible();
    if (!scrollPending_) scrollToItem(item(openRow));
    path_ = *dir;
    return true;
}

const QIcon& DirList::folderIcon(bool open) const {
    QIcon& icon = open ? openIcon_ : closedIcon_;
    if (icon.isNull())
        icon = style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon,
                                     nullptr, this);
    return icon;
}

void DirList::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    if (scrollPending_) {
        scrollPending_ = false;
        if (currentItem()) scrollToItem(currentItem());
    }
}

void DirList::openEntry(const QString& target) {
    if (!target.isEmpty() && !setPath(target)) emit openFailed(target);
}

void DirList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The entry is taken before the base class handles the event, and opened
    // after it, so the list is not rebuilt under the view's own handling.
    QListWidgetItem* entry =
        event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
    const QString target = entry ? entry->data(kPathRole).toString() : QString();
    QListWidget::mouseDoubleClickEvent(event);
    openEntry(target);
}

void DirList::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) && currentItem()) {
        // Taken here, so a dialog's default button does not act on it too.
        event->accept();
        openEntry(currentItem()->data(kPathRole).toString());
        return;
    }
    QListWidget::keyPressEvent(event);
}

// --- FileList --------------------------------------------------------------

FileList::FileList(const platform::DriveTable& drives, QWidget* parent, const QString& pattern,
                   const FileList* sameStart)
    : QListWidget(parent), drives_(drives), pattern_(pattern) {
    setAccessibleName(tr("Files"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);

    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (relisting_ || listIndex() < 0) return;
        clickRaised_ = true;
        emit clicked();
    });

    const char letter = drives_.currentDrive();
    path_ = CanonicalDir(drives_, QString(QChar::fromLatin1(letter)) + QLatin1Char(':'))
                .value_or(QString(QChar::fromLatin1(letter)) + QStringLiteral(":\\"));
    if (sameStart && sameStart->path_ == path_ && sameStart->pattern_ == pattern_) {
        // The other list's texts, shared rather than read and converted again.
        QStringList names;
        names.reserve(sameStart->count());
        for (int i = 0; i < sameStart->count(); ++i) names << sameStart->item(i)->text();
        fill(names);
    } else {
        relist();
    }
}

bool FileList::setPath(const QString& path) {
    const auto dir = CanonicalDir(drives_, path);
    if (!dir || !CanRead(drives_, *dir)) return false;
    path_ = *dir;
    relist();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    relist();
}

void FileList::relist() {
    fill(ToQStrings(platform::ListFiles(drives_, path_.toStdString(), pattern_.toStdString())));
}

void FileList::fill(const QStringList& names) {
    relisting_ = true;
    scrollPending_ = false;
    setUpdatesEnabled(false);
    clear();
    addItems(names);  // in one go: ten thousand bitmaps must not stall the page
    setUpdatesEnabled(true);
    relisting_ = false;
}

QString FileList::listItem(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

int FileList::listIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileList::setListIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    if (index == listIndex()) {
        // Selecting the entry selected already is still a Click, as the
        // user's click on it is.
        emit clicked();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    // Scrolling lays out every entry: a hidden list does it when it is shown.
    scrollPending_ = !isVisible();
    if (!scrollPending_) scrollToItem(item(index));
}

void FileList::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    if (scrollPending_) {
        scrollPending_ = false;
        if (currentItem()) scrollToItem(currentItem());
    }
}

QString FileList::fileName() const { return listItem(listIndex()); }

void FileList::mousePressEvent(QMouseEvent* event) {
    // A click on the entry already selected changes no selection, yet it is a
    // Click: the page copies the name again over whatever was typed meanwhile.
    clickRaised_ = false;
    QListWidgetItem* entry = itemAt(event->position().toPoint());
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && entry && entry->isSelected() && !clickRaised_)
        emit clicked();
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidgetItem* entry =
        event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
    QListWidget::mouseDoubleClickEvent(event);
    // The press before the double-click selected the entry and raised its Click.
    if (entry && entry->isSelected()) emit doubleClicked();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) && currentItem()) {
        // Enter acts as a double-click, so a dialog's default button must not
        // act on the same key as well.
        event->accept();
        const int row = currentRow();
        if (row != listIndex()) setListIndex(row);
        emit doubleClicked();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace wizard
