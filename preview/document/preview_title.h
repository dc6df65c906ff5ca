#pragma once
// The preview's own name: its window's title where the menu gives none, and
// what --version prints.

#include <QString>

namespace preview {

inline const QString kPreviewTitle = QStringLiteral("Plinthar Graphic Menu Preview");

}  // namespace preview
