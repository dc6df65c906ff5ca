#pragma once
// One menu file being arranged: its bytes as read, the placement shown, and
// every step taken on it, to be undone, redone and saved into the file's
// own lines.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <string>

#include "preview/arranger/arrangement.h"
#include "preview/document/menu_document.h"

namespace preview {

class ArrangedMenu : public QObject {
    Q_OBJECT
  public:
    // Nothing, and the reason in `why`, when `doc` cannot be arranged.
    static std::unique_ptr<ArrangedMenu> Open(const MenuDocument& doc, QString* why);

    const MenuDocument& document() const { return doc_; }
    const Arrangement& arrangement() const { return shown_; }
    QUndoStack& steps() { return steps_; }
    bool modified() const { return !steps_.isClean(); }

    // Shows `placement` without taking a step: a drag under way.
    void show(const model::MenuPlacement& placement);
    // Takes the step from the last step's placement to `placement`, named
    // `what` for the undo history; nothing when they are the same.
    void change(const model::MenuPlacement& placement, const QString& what);

    // The file's bytes with the placement shown written into its lines.
    std::string bytesToSave() const;
    // Writes them over the file; the reason for the author when it fails,
    // and whether it failed because another program changed the file since
    // it was read (nothing is written over that work then).
    struct Saved {
        QString error;
        bool changedOnDisk = false;
    };
    Saved save();
    // Reads the file again as it is now, keeping the placement shown and
    // every step, so that a save puts the arrangement into the new bytes;
    // the reason when the file can no longer be arranged.
    QString reloadKeepingArrangement();
    // Writes the arranged bytes to `path` instead; the reason when it fails.
    QString saveAs(const QString& path);

  signals:
    void changed();

  private:
    ArrangedMenu(const MenuDocument& doc, std::string bytes, const model::MenuPlacement& p);
    friend class PlacementStep;
    void set(const model::MenuPlacement& placement);

    MenuDocument doc_;
    std::string bytes_;  // as read, or as last saved
    Arrangement shown_;
    model::MenuPlacement stepped_;  // where the last step left it
    QUndoStack steps_;
};

}  // namespace preview
