#pragma once
// The preview's Disc menu: the CD folder of the menu shown made into a disc
// image, burnt, or copied to a USB stick, each through its dialog.

#include <QMenuBar>
#include <functional>

#include "preview/document/menu_document.h"

namespace preview {

// The Disc menu in `bar`, for `window`, on the menu `current()` returns:
// "DiscMenu" with "MakeImage" (Ctrl+Shift+I), "Burn" (Ctrl+Shift+B) and
// "CopyToStick" (Ctrl+Shift+U), disabled while no menu is open. Each opens
// its dialog ("ImageDialog", "BurnDialog", "StickDialog"), one at a time.
void AddDiscMenu(QMenuBar* bar, QWidget* window, const std::function<MenuDocument()>& current);

}  // namespace preview
