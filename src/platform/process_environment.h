#pragma once
// Port: what the installation asks of its own process: where the program lives, the current folder,
// and the local date and time. The Windows adapter lives in win32/.
#include <string>

namespace holter::platform {

// A local date and time as the system clock gives it.
struct LocalDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class ProcessEnvironment {
public:
    virtual ~ProcessEnvironment() = default;
    // The folder of the running program's file, with a trailing "\".
    virtual std::string ProgramFolder() const = 0;
    // Makes `folder` the process's current folder; throws std::runtime_error with the system's reason.
    virtual void SetCurrentFolder(const std::string& folder) = 0;
    virtual LocalDateTime LocalNow() const = 0;
};

}  // namespace holter::platform
