#include "Handles.h"

#include "Native.h"

namespace toolkit::win32 {

HWND HandleOf(const TControl* control)
{
    return NativeWindow::Of(control);
}

} // namespace toolkit::win32
