#pragma once
// The sample menu: the demo CD installed with the program, which the author
// copies to a folder of their own to try and change (the installed files
// are never edited).

#include <QString>

namespace preview {

// The installed sample (share/plinthar-graphic/sample beside the program's
// bin/), else the build's sample-cd; empty when neither has a plinthr.ini.
QString SampleFolder();

// Copies the sample's files into a new folder "Sample Menu" (or "Sample
// Menu 2" ...) under `into`; the copy's plinthr.ini, or empty and `why`.
QString CopySample(const QString& sample, const QString& into, QString* why);

}  // namespace preview
