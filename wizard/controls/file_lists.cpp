#include "wizard/controls/file_lists.h"

#include <QAbstractListModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QUtf8StringView>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/drive_table.h"
#include "platform/listing.h"
#include "widgets/artwork.h"

namespace wizard {

namespace {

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

// Ready drive, and a directory whose entries can be read. Inside a listing
// scope this is the scope's one read of the directory.
bool CanRead(const platform::DriveTable& drives, const QString& dir) {
    const auto letter = DriveLetterOf(dir);
    return letter && drives.isReady(*letter) && platform::CanList(drives, dir.toStdString());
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

// Whether `name` (the file system's bytes) begins with `word`, lower-case
// ASCII, as the name's text turned to lower case would: ASCII capitals and
// the Kelvin sign (U+212A, which lowers to "k") fold, nothing else becomes
// ASCII.
// `name` is ended by a zero byte, which no word holds.
bool StartsWithFolded(const char* name, std::string_view word) {
    std::size_t at = 0;
    for (const char wanted : word) {
        if (wanted == 'k' && std::strncmp(name + at, "\xE2\x84\xAA", 3) == 0) {
            at += 3;
            continue;
        }
        char c = name[at++];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != wanted) return false;
    }
    return true;
}

// Draws an entry in one line of the list's width: a name too long for it is
// cut in the middle, so that names differing only at their end ("playu.bmp",
// "playd.bmp") stay told apart, and the list never scrolls sideways. The
// directory list's entries are indented by their level, so that it reads as
// a tree from the drive's root down.
class EntryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height counts: the view makes every row as wide as itself.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(indentOf(option, index) + size.height());
        return size;
    }

  private:
    static int indentOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
        const int step =
            option.decorationSize.width() > 0 ? option.decorationSize.width() / 2 + 2 : 10;
        return index.data(kLevelRole).toInt() * step;
    }
};

}  // namespace

// The names of one listing, as the directory read gave them: one block of
// bytes and where each name ends. A row's text is made when it is shown or
// asked for, so ten thousand names cost their bytes, not ten thousand texts
// and list items. Never changed once made: lists that show another listing
// take another model.
class FileNames : public QAbstractListModel {
  public:
    FileNames(platform::NameBlock names, std::uint64_t scope, QString path, QString pattern)
        : scope_(scope),
          path_(std::move(path)),
          pattern_(std::move(pattern)),
          names_(std::move(names)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // The whole name as the tip of a row whose name is cut.
        if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !inRange(index.row()))
            return {};
        return text(index.row());
    }

    QString text(int row) const { return QString::fromUtf8(bytesOf(row)); }

    int firstStartingWith(std::initializer_list<std::string_view> words) const {
        return static_cast<int>(names_.firstWhere([&words](const char* name) {
            return std::any_of(words.begin(), words.end(), [name](std::string_view word) {
                return StartsWithFolded(name, word);
            });
        }));
    }
    bool isText(int row) const { return QUtf8StringView(bytesOf(row)).isValidUtf8(); }

    // Whether this is the listing of `path` with `pattern` made in the
    // listing scope `scope`.
    bool lists(const QString& path, const QString& pattern, std::uint64_t scope) const {
        return scope != 0 && scope == scope_ && path == path_ && pattern == pattern_;
    }

  private:
    bool inRange(int row) const { return row >= 0 && row < static_cast<int>(names_.size()); }
    std::string_view bytesOf(int row) const {
        return inRange(row) ? names_[static_cast<std::size_t>(row)] : std::string_view();
    }

    std::uint64_t scope_;
    QString path_;
    QString pattern_;
    platform::NameBlock names_;
};

// The rows of a directory list: the open directory's ancestors and itself,
// then its subdirectories.
class DirEntries : public QAbstractListModel {
  public:
    struct Entry {
        QString text;
        QString path;
        int level;
        bool open;  // an ancestor or the directory open: the open folder's icon
    };

    explicit DirEntries(DirList* list) : QAbstractListModel(list), list_(list) {}

    void replace(std::vector<Entry> entries) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.row() < 0 || index.row() >= rowCount()) return {};
        const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
                return entry.text;
            case Qt::ToolTipRole:
                return entry.path;
            case Qt::DecorationRole:
                // Asked of the list only when the entry is first measured or
                // drawn: the style looks icons up in the desktop's theme, a
                // good part of start-up for lists on pages not shown yet.
                return list_->folderIcon(entry.open);
            case kLevelRole:
                return entry.level;
            default:
                return {};
        }
    }

    QString pathAt(int row) const {
        return row >= 0 && row < rowCount() ? entries_[static_cast<std::size_t>(row)].path
                                            : QString();
    }

  private:
    DirList* list_;
    std::vector<Entry> entries_;
};

// --- DriveList -------------------------------------------------------------

DriveList::DriveList(const platform::DriveTable& drives, QWidget* parent)
    : QComboBox(parent), drives_(drives) {
    setAccessibleName(tr("Drive"));
    setEditable(false);
    int current = 0;
    for (const platform::Drive& drive : drives_.drives()) {
        if (drive.letter == drives_.currentDrive()) current = count();
        addItem(DriveLabel(drive), QString(QChar::fromLatin1(drive.letter)));
        setItemData(count() - 1, QString::fromStdString(drive.root.string()), Qt::ToolTipRole);
    }
    if (count() > 0) setCurrentIndex(current);
    chosen_ = currentIndex();
    // Connected after filling, so building the list raises nothing. The signal
    // fires for the user's pick and for setCurrentIndex alike.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!browsing_) choose(index);
    });
}

QString DriveList::drive() const {
    if (chosen_ < 0) return {};
    return itemData(chosen_, kLetterRole).toString() + QLatin1Char(':');
}

bool DriveList::setDrive(const QString& text) {
    const auto letter = DriveLetterOf(text);
    if (!letter) return false;
    const int index = findData(QString(QChar::fromLatin1(*letter)), kLetterRole);
    if (index < 0) return false;
    if (index == currentIndex())
        choose(index);  // a browsed drive set from code is chosen all the same
    else
        setCurrentIndex(index);  // raises changed() only when the drive differs
    return true;
}

void DriveList::choose(int index) {
    if (index < 0 || index == chosen_) return;
    chosen_ = index;
    emit changed();
}

void DriveList::paintEvent(QPaintEvent*) {
    // As QComboBox draws itself, but a label too long for the box is cut in
    // the middle, so the end of a long folder name stays in sight.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, text.width() - 4);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DriveList::showPopup() {
    QComboBox::showPopup();
    // The open list as wide as its longest label needs, a folder's long name
    // included, but never wider than the screen it opens on.
    QWidget* popup = view()->window();
    const int needed = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                       view()->verticalScrollBar()->sizeHint().width();
    const QRect screen = popup->screen()->availableGeometry();
    const int width = std::min(std::max(popup->width(), needed), screen.width());
    const int left = std::min(popup->x(), screen.right() + 1 - width);
    popup->setGeometry(left, popup->y(), width, popup->height());
}

void DriveList::hidePopup() {
    QComboBox::hidePopup();
    // Closing the list chooses the drive it showed last.
    choose(currentIndex());
}

void DriveList::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) && currentIndex() != chosen_) {
        event->accept();  // choosing is all Enter does here, not a dialog's OK
        choose(currentIndex());
        return;
    }
    browsing_ = true;
    QComboBox::keyPressEvent(event);
    browsing_ = false;
}

void DriveList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Leaving the box without choosing shows the chosen drive again, so the
    // box never names a drive the lists beside it do not show. The open list
    // takes the focus too; it chooses when it closes.
    const bool toOwnList = event->reason() == Qt::PopupFocusReason || view()->isVisible();
    if (!toOwnList && currentIndex() != chosen_) {
        browsing_ = true;
        setCurrentIndex(chosen_);
        browsing_ = false;
    }
}

// --- EntryList -------------------------------------------------------------

EntryList::EntryList(QWidget* parent) : RowList(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new EntryDelegate(this));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int EntryList::count() const { return model() ? model()->rowCount() : 0; }

QString EntryList::text(int row) const {
    return row >= 0 && row < count() ? model()->index(row, 0).data().toString() : QString();
}

QIcon EntryList::icon(int row) const {
    return row >= 0 && row < count()
               ? model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>()
               : QIcon();
}

int EntryList::findRow(const QString& wanted) const {
    for (int row = 0; row < count(); ++row)
        if (text(row) == wanted) return row;
    return -1;
}

int EntryList::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void EntryList::setCurrentRow(int row) {
    if (row < 0 || row >= count()) return;
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

QRect EntryList::rowRect(int row) const {
    return row >= 0 && row < count() ? visualRect(model()->index(row, 0)) : QRect();
}

void EntryList::bringIntoView(int row) {
    scrollPending_ = !isVisible();
    if (!scrollPending_ && row >= 0 && row < count()) scrollTo(model()->index(row, 0));
}

void EntryList::showEvent(QShowEvent* event) {
    RowList::showEvent(event);
    if (scrollPending_) {
        scrollPending_ = false;
        if (currentIndex().isValid()) scrollTo(currentIndex());
    }
}

// --- DirList ---------------------------------------------------------------

DirList::DirList(const platform::DriveTable& drives, QWidget* parent)
    : EntryList(parent), drives_(drives), entries_(new DirEntries(this)) {
    setAccessibleName(tr("Directories"));
    setModel(entries_);

    const QString current = QString(QChar::fromLatin1(drives_.currentDrive())) + QLatin1Char(':');
    if (!open(current)) {
        // The working directory went away or cannot be read: start at the root.
        const QString root = current + QLatin1Char('\\');
        if (!open(root)) path_ = root;
    }
}

DirList::~DirList() = default;

bool DirList::setPath(const QString& path) {
    // One read of the directory serves this list, the check before it and
    // the file list that the Change moves there.
    const platform::ListingScope listOnce;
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
    const platform::ListingScope listOnce;
    const auto dir = CanonicalDir(drives_, path);
    if (!dir || !CanRead(drives_, *dir)) return false;

    const QString root = dir->left(3);
    const QStringList names = dir->mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const platform::NameBlock subs = platform::ListDirectories(drives_, dir->toStdString());

    std::vector<DirEntries::Entry> entries;
    entries.reserve(static_cast<std::size_t>(names.size()) + 1 + subs.size());
    entries.push_back({root.toLower(), root, 0, true});
    QString walked = root;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) walked += QLatin1Char('\\');
        walked += names[i];
        entries.push_back({names[i], walked, i + 1, true});
    }
    const int openRow = static_cast<int>(entries.size()) - 1;
    const QString prefix = names.isEmpty() ? root : *dir + QLatin1Char('\\');
    const int level = static_cast<int>(names.size()) + 1;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const QString name = QString::fromUtf8(subs[i]);
        entries.push_back({name, prefix + name, level, false});
    }

    entries_->replace(std::move(entries));
    setCurrentRow(openRow);
    bringIntoView(openRow);
    path_ = *dir;
    return true;
}

const QIcon& DirList::folderIcon(bool open) const {
    QIcon& icon = open ? openIcon_ : closedIcon_;
    if (icon.isNull()) icon = widgets::FolderIcon(open);
    return icon;
}

QString DirList::entryPath(int row) const { return entries_->pathAt(row); }

void DirList::openEntry(const QString& target) {
    if (!target.isEmpty() && !setPath(target)) emit openFailed(target);
}

void DirList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The entry is taken before the base class handles the event, and opened
    // after it, so the list is not rebuilt under the view's own handling.
    const QModelIndex entry =
        event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    const QString target = entry.isValid() ? entryPath(entry.row()) : QString();
    EntryList::mouseDoubleClickEvent(event);
    openEntry(target);
}

void DirList::keyPressEvent(QKeyEvent* event) {
    // Space and Right open the highlighted entry, Backspace and Left the
    // directory above: in a dialog, where Enter is OK's, they are how the
    // keyboard reaches a folder.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Right)) {
        event->accept();
        if (currentRow() >= 0) openEntry(entryPath(currentRow()));
        return;
    }
    if (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Left)) {
        event->accept();
        const qsizetype cut = path_.lastIndexOf(QLatin1Char('\\'));
        if (path_.size() > 3)
            openEntry(path_.left(cut <= 2 ? 3 : cut));  // a root keeps its separator
        return;
    }
    if (IsEnter(event) && enterOpens_ && currentRow() >= 0) {
        // Taken here, so a window's default button does not act on it too.
        event->accept();
        openEntry(entryPath(currentRow()));
        return;
    }
    if (IsEnter(event)) {
        // Highlighting is not opening: Enter is the window's.
        event->ignore();
        return;
    }
    EntryList::keyPressEvent(event);
}

// --- FileList --------------------------------------------------------------

FileList::FileList(const platform::DriveTable& drives, QWidget* parent, const QString& pattern,
                   const FileList* sameStart)
    : EntryList(parent), drives_(drives), sameStart_(sameStart), pattern_(pattern) {
    setAccessibleName(tr("Files"));
    const char letter = drives_.currentDrive();
    path_ = CanonicalDir(drives_, QString(QChar::fromLatin1(letter)) + QLatin1Char(':'))
                .value_or(QString(QChar::fromLatin1(letter)) + QStringLiteral(":\\"));
    if (sameStart_ && sameStart_->path_ == path_ && sameStart_->pattern_ == pattern_)
        showNames(sameStart_->names_);  // made together: one listing for both
    else
        relist();
}

FileList::~FileList() {
    // The model may outlive this list in another one; nothing of this list
    // is to answer its last changes.
    if (selectionModel()) selectionModel()->disconnect(this);
}

bool FileList::setPath(const QString& path) {
    const platform::ListingScope listOnce;
    const auto dir = CanonicalDir(drives_, path);
    if (!dir || !CanRead(drives_, *dir)) return false;
    path_ = *dir;
    relist();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    const platform::ListingScope listOnce;
    pattern_ = pattern;
    relist();
}

void FileList::relist() {
    const std::uint64_t scope = platform::ListingScope::activeId();
    if (names_ && names_->lists(path_, pattern_, scope)) {
        // Listed already from this very read: only the selection goes.
        showNames(names_);
        return;
    }
    if (sameStart_ && sameStart_->names_ && sameStart_->names_->lists(path_, pattern_, scope)) {
        showNames(sameStart_->names_);
        return;
    }
    showNames(std::make_shared<FileNames>(
        platform::ListFiles(drives_, path_.toStdString(), pattern_.toStdString()), scope, path_,
        pattern_));
}

void FileList::showNames(std::shared_ptr<FileNames> names) {
    relisting_ = true;
    if (names == names_) {
        selectionModel()->clear();  // as a fresh model leaves it: no highlight either
    } else {
        // A new selection model comes with the model; the old one goes.
        QItemSelectionModel* old = selectionModel();
        setModel(names.get());
        delete old;
        names_ = std::move(names);
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (relisting_ || listIndex() < 0) return;
            clickRaised_ = true;
            emit clicked();
        });
    }
    bringIntoView(-1);
    relisting_ = false;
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
    setCurrentRow(index);
    bringIntoView(index);
}

QString FileList::listItem(int index) const { return names_->text(index); }

int FileList::firstStartingWith(std::initializer_list<std::string_view> words) const {
    return names_->firstStartingWith(words);
}

QString FileList::fileName() const { return listItem(listIndex()); }

bool FileList::fileNameIsText() const {
    const int row = listIndex();
    return row < 0 || names_->isText(row);
}

void FileList::mousePressEvent(QMouseEvent* event) {
    // A click on the entry already selected changes no selection, yet it is a
    // Click: the page copies the name again over whatever was typed meanwhile.
    clickRaised_ = false;
    const QModelIndex entry = indexAt(event->position().toPoint());
    EntryList::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && entry.isValid() &&
        selectionModel()->isSelected(entry) && !clickRaised_)
        emit clicked();
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex entry =
        event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    EntryList::mouseDoubleClickEvent(event);
    // The press before the double-click selected the entry and raised its Click.
    if (entry.isValid() && selectionModel()->isSelected(entry)) emit doubleClicked();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (listIndex() >= 0) {
            // Enter on the selected entry acts as a double-click, so a
            // dialog's default button must not act on the same key as well.
            event->accept();
            emit doubleClicked();
        } else {
            // The highlight alone is not a selection: Enter is the window's,
            // and the name typed stays as it is.
            event->ignore();
        }
        return;
    }
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && event->modifiers() == Qt::NoModifier && listIndex() < 0 && count() > 0) {
        // Focus by the keyboard highlights the first entry without selecting
        // it; the first arrow selects what is highlighted instead of passing
        // over it.
        event->accept();
        setCurrentRow(currentRow() >= 0 ? currentRow() : 0);
        return;
    }
    EntryList::keyPressEvent(event);
}

QString UnusableNameMessage(const QString& shown) {
    return QStringLiteral(
               "The file name %1 cannot be used.\rIt holds characters that are not "
               "valid text (UTF-8), so the file could not be found again under it.\r"
               "Please rename the file and choose it again.")
        .arg(shown);
}

}  // namespace wizard
