/*
 * Holds one menu file's bytes next to the placement on show, and keeps the undo history between
 * them. A finished change goes through change(), which pushes a PlacementStep; the push runs
 * redo(), and that calls set(), so the step applies itself. show() changes only what is seen and
 * leaves stepped_, the start of the next step, as it was. save() compares the file with bytes_
 * before it writes, and reloadKeepingArrangement() takes over newer bytes so that a later save()
 * can pass that comparison.
 */
#include "preview/arranger/arranged_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>

#include "platform/host_file_system.h"

namespace preview {

// One step: the placement before and after it.
class PlacementStep : public QUndoCommand {
  public:
    // When change() calls this, `before` refers to stepped_ itself, which redo() then overwrites,
    // so the step must keep copies.
    PlacementStep(ArrangedMenu& menu, const model::MenuPlacement& before,
                  const model::MenuPlacement& after, const QString& what)
        : QUndoCommand(what), menu_(menu), before_(before), after_(after) {}

    void undo() override { menu_.set(before_); }
    void redo() override { menu_.set(after_); }

  private:
    ArrangedMenu& menu_;
    model::MenuPlacement before_;
    model::MenuPlacement after_;
};

std::unique_ptr<ArrangedMenu> ArrangedMenu::Open(const MenuDocument& doc, QString* why) {
    if (!doc.ok()) {
        *why = doc.error;
        return nullptr;
    }
    // Opened without the Text flag, so line endings stay as they are: save() later compares these
    // bytes exactly.
    QFile file(doc.path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1 cannot be read: %2").arg(doc.path, file.errorString());
        return nullptr;
    }
    const QByteArray read = file.readAll();
    std::string bytes(read.constData(), static_cast<std::size_t>(read.size()));
    const std::optional<model::MenuPlacement> placement = model::ReadPlacement(bytes);
    if (!placement) {
        // A file edited by hand is shown as it was meant, but only a file in
        // the player's own form can keep every byte outside its placement.
        *why = QStringLiteral(
            "it is not in the form the menu player reads (plinthar-preview --check names "
            "what differs); a Finish of plinthar-setup --edit writes it in that form.");
        return nullptr;
    }
    return std::unique_ptr<ArrangedMenu>(new ArrangedMenu(doc, std::move(bytes), *placement));
}

ArrangedMenu::ArrangedMenu(const MenuDocument& doc, std::string bytes,
                           const model::MenuPlacement& p)
    : doc_(doc), bytes_(std::move(bytes)), stepped_(p) {
    shown_.placement = p;
    shown_.background = doc.size;
    // Reads bytes_, as the parameter was moved from above.
    shown_.separator = model::DecimalSeparatorOf(bytes_);
    for (const MenuButtonDocument& b : doc.buttons) shown_.buttons.append(b.rect.size());
}

void ArrangedMenu::set(const model::MenuPlacement& placement) {
    stepped_ = placement;
    show(placement);
}

void ArrangedMenu::show(const model::MenuPlacement& placement) {
    if (shown_.placement == placement) return;
    shown_.placement = placement;
    emit changed();
}

void ArrangedMenu::change(const model::MenuPlacement& placement, const QString& what) {
    // Compared with stepped_, not with what is shown: at the end of a drag the new placement is
    // already shown, and its step would be lost.
    if (placement == stepped_) {
        show(placement);  // a drag that came back to where it began
        return;
    }
    steps_.push(new PlacementStep(*this, stepped_, placement, what));
}

std::string ArrangedMenu::bytesToSave() const {
    return model::WritePlacement(bytes_, shown_.placement).value_or(bytes_);
}

namespace {

std::optional<std::string> ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray read = file.readAll();
    return std::string(read.constData(), static_cast<std::size_t>(read.size()));
}

}  // namespace

// An unreadable file gives no value, which also differs from bytes_, so a removed file ends in
// changedOnDisk too.
ArrangedMenu::Saved ArrangedMenu::save() {
    // Another program (the wizard, an editor) may have written the file
    // since it was read: saving over it would lose that work unseen.
    if (ReadAll(doc_.path) != bytes_)
        return {QStringLiteral("%1 was changed or removed by another program since it was "
                               "opened; the arrangement is not saved over it.")
                    .arg(doc_.fileName),
                true};
    const std::string bytes = bytesToSave();
    const std::filesystem::path file =
        std::filesystem::path(QDir(doc_.directory).absolutePath().toStdString()) /
        doc_.fileName.toStdString();
    const model::FsResult written = platform::ReplaceFileAtPath(file, bytes);
    if (!written.ok) return {QString::fromStdString(written.error), false};
    // Only after a write that succeeded, and never left out: the next save() would otherwise take
    // this one's bytes for another program's work.
    bytes_ = bytes;
    steps_.setClean();
    return {};
}

QString ArrangedMenu::reloadKeepingArrangement() {
    const std::optional<std::string> now = ReadAll(doc_.path);
    if (!now)
        return QStringLiteral(
                   "%1 cannot be read any more; save the arrangement under another "
                   "name.")
            .arg(doc_.fileName);
    if (!model::ReadPlacement(*now))
        return QStringLiteral(
                   "%1 is no longer in the form the menu player reads; save the "
                   "arrangement under another name.")
            .arg(doc_.fileName);
    // Set only after both checks, so that a failure leaves the old bytes. The placement found in
    // the new file is not taken over.
    bytes_ = *now;
    shown_.separator = model::DecimalSeparatorOf(bytes_);
    return {};
}

// Leaves bytes_ and the clean mark alone: the menu still belongs to its own file, and modified()
// stays as it was.
QString ArrangedMenu::saveAs(const QString& path) {
    const model::FsResult written = platform::ReplaceFileAtPath(
        QFileInfo(path).absoluteFilePath().toStdString(), bytesToSave());
    return written.ok ? QString() : QString::fromStdString(written.error);
}

}  // namespace preview
