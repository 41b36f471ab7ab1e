#pragma once
// One installer at a time on the computer: a named mutex held for the whole run. A second start finds
// it and leaves without touching anything of the first run.
#include "platform/win32/handles.h"

namespace holter::win32 {

// What a second start tells its user (a silent one tells nobody).
inline constexpr char kAlreadyRunningMessage[] = "Программа установки уже запущена.";

class SingleInstance {
public:
    SingleInstance();
    // False when another copy of the installer already holds the mutex.
    bool first() const { return first_; }

private:
    KernelHandle mutex_;
    bool first_ = true;
};

}  // namespace holter::win32
