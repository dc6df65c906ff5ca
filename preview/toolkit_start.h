#pragma once
// The window and the picture need the toolkit's Gui and Widgets, which the
// commands without a window never load: they live in a module of their own
// that the program opens only for them.

#include "preview/command_line.h"

namespace preview {

// The module's file, beside the program or in the installed library folder.
inline constexpr char kToolkitModule[] = "plinthar-preview-gui.so";
// Its one entry: the window or the picture of `options` (Window or
// Snapshot), the program's arguments given for the toolkit's name alone; the
// exit status.
inline constexpr char kToolkitEntry[] = "PlintharPreviewWithToolkit";
using ToolkitEntry = int (*)(char** argv, PreviewOptions* options);

// Opens the module and runs its entry; 1, said on standard error, when the
// module cannot be opened.
int RunWithToolkit(char** argv, PreviewOptions& options);

}  // namespace preview
