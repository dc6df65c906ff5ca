/*
 * Walks a CD folder once to list what autorun.inf can start and add up the file sizes, then has
 * the disc check count the bytes the disc takes. Walk fills two lists, so that programs can be put
 * before documents when SurveyFolder joins them.
 */
#include "preview/road/folder_survey.h"

#include <sys/stat.h>

#include "disc/cd_walk.h"
#include "disc/disc_rules.h"
#include "model/command_meaning.h"

namespace preview {

namespace {

bool EndsWith(const std::string& name, const char* suffix) {
    return QString::fromStdString(name).endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

void Walk(const disc::CdFolder& folder, QStringList& programs, QStringList& documents,
          FolderSurvey& survey) {
    for (const disc::CdFolderEntry& e : folder.entries()) {
        if (S_ISDIR(e.st.st_mode)) {
            Walk(folder.Open(e), programs, documents, survey);
            continue;
        }
        if (!S_ISREG(e.st.st_mode)) continue;
        survey.fileBytes += static_cast<std::uint64_t>(e.st.st_size);
        // An autorun.inf counts as the disc's own at the root alone; its size is already added
        // above.
        if (folder.depth() == 0 && QString::fromStdString(e.name).compare(
                                       QLatin1String("autorun.inf"), Qt::CaseInsensitive) == 0) {
            survey.ownAutorun = true;
            continue;
        }
        if (EndsWith(e.name, ".ini")) continue;
        // SETUP/SETUP.EXE becomes \SETUP\SETUP.EXE.
        QString command =
            QLatin1Char('\\') + QString::fromStdString(folder.PathOf(e)).replace('/', '\\');
        (model::IsProgramName(e.name) ? programs : documents).append(command);
    }
}

}  // namespace

FolderSurvey SurveyFolder(const std::string& root) {
    FolderSurvey survey;
    QStringList programs, documents;
    Walk(disc::CdFolder::OpenRoot(root), programs, documents, survey);
    survey.startable = programs + documents;
    disc::DiscCheck check;
    check.root = root;
    // A fixed kind, whatever the dialog has chosen: the byte count is wanted here, and DiscOptions
    // sets it against the chosen kind.
    check.disc = disc::DiscKind::Bd;
    survey.bytes = disc::CheckDiscFolder(check).bytes;
    return survey;
}

}  // namespace preview
