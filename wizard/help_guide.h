#pragma once
// The guide that the built-in help window shows when the help file is not
// there: the pages, the naming rule of the down and over images, the drive
// letters, what Finish writes and how to change the result.

#include <QString>

namespace wizard {

QString HelpGuideTitle();
QString HelpGuideHtml();

// The anchor of the guide's entry for page `page` (0 to 12), where F1 opens
// the guide.
QString HelpSectionOfPage(int page);

}  // namespace wizard
