#include "platform/win32/win32_display.h"

#include <windows.h>

#include "platform/win32/handles.h"

namespace holter::win32 {

int Win32Display::LogicalDpi() const {
    // No window: the device context of the whole screen, given back when the owner ends.
    const WindowDC screen(nullptr);
    return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
}

}  // namespace holter::win32
