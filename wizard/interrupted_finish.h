#pragma once
// A start in a CD folder whose journal of an interrupted Finish could not be
// acted on (damaged, of another version, or naming files it may not): the
// author is told which file it is and what it means, and may set it aside,
// after which Finish writes there again.

#include <QString>
#include <functional>
#include <string>

#include "model/file_system.h"

class QWidget;

namespace widgets {
class Host;
}  // namespace widgets

namespace wizard {

// `problem` is the host's account of the journal (nothing happens when it is
// empty); `setAside` keeps it under a visible name, which it gives.
void OfferToSetJournalAside(widgets::Host& host, QWidget* window, const QString& problem,
                            const std::function<model::FsResult(std::string& keptAs)>& setAside);

}  // namespace wizard
