/*
 * Returns a control's native window, first having MakeNativeWindowsOf make it.
 */
#include "Handles.h"

#include "Native.h"

#include "toolkit/Form.h"

namespace toolkit::win32 {

HWND HandleOf(const TControl* control)
{
    MakeNativeWindowsOf(control);
    return NativeWindow::Of(control);
}

} // namespace toolkit::win32
