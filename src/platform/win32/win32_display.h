#pragma once
// The screen's logical resolution on Win32, read from the whole screen's device context.
#include "platform/display.h"

namespace holter::win32 {

class Win32Display final : public platform::Display {
public:
    int LogicalDpi() const override;
};

}  // namespace holter::win32
