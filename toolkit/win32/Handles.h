// The Win32 half's native windows, for code beside the neutral controls that
// needs them (the window tests, for one), and the one way the half hands a
// queued message to its windows, which any other message loop of the
// program follows too.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace toolkit {
class TControl;
}

namespace toolkit::win32 {

// The window that shows a control (for a form, its top-level window), made
// now with its form's windows if the form has not been shown yet; null for a
// control without a window of its own.
HWND HandleOf(const TControl* control);

// Hands a message taken from the queue to its window as the program's loop
// does: the neutral control decides first what a key means to it, then the
// dialog manager takes Tab, Shift+Tab and Enter, then the window gets it.
void DeliverMessage(MSG& message);

} // namespace toolkit::win32
