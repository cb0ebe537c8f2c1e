#include "Handles.h"

#include "Native.h"

namespace toolkit::win32 {

HWND HandleOf(const TControl* control)
{
    auto* native = control ? dynamic_cast<NativeWindow*>(control->Peer()) : nullptr;
    return native ? native->Handle() : nullptr;
}

} // namespace toolkit::win32
