/*
 * Asks a yes/no question about the journal, calls the caller's setAside at most once, on Yes, and
 * reports the outcome in a second message box; the caller gets no result back, so start-up goes on
 * the same way after a refusal or a failure.
 */
#include "wizard/interrupted_finish.h"

#include "widgets/host.h"

namespace wizard {

void OfferToSetJournalAside(widgets::Host& host, QWidget* window, const QString& problem,
                            const std::function<model::FsResult(std::string& keptAs)>& setAside) {
    // main calls this at every start of the window without a check of its own, so this test keeps
    // an ordinary start free of questions.
    if (problem.isEmpty()) return;
    const QString question =
        problem + QStringLiteral(
                      "\rThe files it lists may hold part of a menu that was being saved. Until "
                      "the journal is out of the way, Finish cannot save in this directory.\r"
                      "Do you want to set it aside now? It is kept in the directory as a visible "
                      "file that you can look at.");
    // Any answer but Yes returns before setAside runs, leaving the journal in place.
    if (host.messageBox(window, question, widgets::kProgramTitle, widgets::MsgButtons::YesNo,
                        widgets::MsgIcon::Question) != widgets::MsgAnswer::Yes)
        return;
    std::string keptAs;
    const model::FsResult result = setAside(keptAs);
    // keptAs is read only on success, result.error only on failure.
    const QString told = result.ok ? QStringLiteral(
                                         "The journal is kept as \"%1\". Finish can save in the "
                                         "directory again.")
                                         .arg(QString::fromStdString(keptAs))
                                   : QStringLiteral("The journal could not be set aside.\r%1")
                                         .arg(QString::fromStdString(result.error));
    host.messageBox(window, told, widgets::kProgramTitle, widgets::MsgButtons::Ok,
                    result.ok ? widgets::MsgIcon::None : widgets::MsgIcon::Critical);
}

}  // namespace wizard
