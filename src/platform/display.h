#pragma once
// Port: the screen as the installer asks about it. The Windows adapter lives in win32/.
namespace holter::platform {

class Display {
public:
    virtual ~Display() = default;
    // The screen's horizontal logical resolution in dots per inch: 96 at the small-font setting,
    // 120 at the large-font setting (the program is DPI-aware, so this is the real setting).
    virtual int LogicalDpi() const = 0;
};

}  // namespace holter::platform
