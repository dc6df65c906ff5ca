#pragma once
// Work that the first frame need not wait for: run once the window has been
// exposed for the first time and that frame has been painted.

#include <QWidget>
#include <functional>

namespace widgets {

// Runs `work` once, on the event loop, after `window`'s first expose; never
// when the window is destroyed before it is shown.
void AfterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace widgets
