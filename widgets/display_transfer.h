#pragma once
// On an X display the window's pixels reach the server through its socket
// rather than through shared memory: the wizard repaints a few pixels at a
// time (each column of the highlight sweep), and every shared-memory
// transfer makes the program wait for the server's answer before it paints
// again, which costs more than sending the pixels. Header-only; call before
// the QApplication is made. A setting given from outside stands.

#include <QtGlobal>

namespace widgets {

inline void PreferSocketTransfer() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace widgets
