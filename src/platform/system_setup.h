#pragma once
// Port: the two system changes that the font-size page asks for. The Windows adapter lives in win32/.
// Neither reports anything to the user; the page asks its restart question whatever they return.
#include <string>

namespace holter::platform {

class SystemSetup {
public:
    virtual ~SystemSetup() = default;

    // Asks the system's font-size setup function to switch to `size` dots per inch (the text "120"),
    // with no owner window. False when the setup library or its function is missing or the call fails;
    // the library is never left loaded.
    [[nodiscard]] virtual bool SetupChangeFontSize(const std::string& size) = 0;

    // Enables the shutdown privilege and asks the system to restart as a planned installation restart
    // that lets every program save its documents (only a hung one is closed by force). Returns whether
    // the system accepted the request; it returns at once, the restart follows later.
    virtual bool RestartWindows() = 0;
};

}  // namespace holter::platform
