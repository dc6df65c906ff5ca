#pragma once
// The guide that the built-in help window shows when the help file is not
// there: the pages, the naming rule of the down and over images, the drive
// letters, what Finish writes and how to change the result.

#include <QString>

namespace wizard {

QString HelpGuideTitle();
QString HelpGuideHtml();

}  // namespace wizard
