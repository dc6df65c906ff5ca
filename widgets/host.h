#pragma once
// Everything the wizard takes from its surroundings, behind one interface:
// main passes the real one (QtHost), tests a scripted one that records every
// message and answers from a queue.

#include <QSize>
#include <QString>
#include <QStringList>

#include "model/menu_limits.h"

namespace model {
class FileSystem;
}
namespace platform {
class DriveTable;
}
class QWidget;

namespace widgets {

inline const QString kProgramTitle =
    QString::fromUtf8(model::kProgramTitle.data(), model::kProgramTitle.size());

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Question, Critical };
enum class MsgAnswer { Ok, Yes, No };

class Host {
  public:
    virtual ~Host() = default;

    // The directory that holds the running program, in drive-letter form ("D:\").
    virtual QString programDirectory() const = 0;
    virtual const platform::DriveTable& drives() const = 0;
    virtual model::FileSystem& fileSystem() = 0;

    virtual QSize screenSizeTwips() const = 0;
    // Twips per pixel in the horizontal direction.
    virtual float twipsPerPixel() const = 0;

    // A CR in `text` is a line break. Blocks until answered.
    virtual MsgAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // A question with answers of its own (button texts, with "&" marking
    // their keys), in order: the first is the default, the last answers
    // Escape. The index of the answer taken.
    virtual int choose(QWidget* parent, const QString& text, const QString& title,
                       const QStringList& answers) = 0;
    // One-line input; Cancel answers the empty text.
    virtual QString inputBox(QWidget* parent, const QString& prompt, const QString& title,
                             const QString& defaultAnswer) = 0;
    virtual void beep() = 0;
    // Opens a help file (native path) with the desktop's handler; false when
    // nothing could open it.
    virtual bool openHelp(const QString& nativePath) = 0;
};

}  // namespace widgets
