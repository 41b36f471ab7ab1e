#include "main/program_run/win32/single_instance.h"

#include <windows.h>

namespace holter::win32 {

namespace {

// In the Global namespace, so that a copy started in another session of the same computer (another
// user on a terminal server, a deployment service) is found too: fonts and the machine's registry are
// shared by all of them.
constexpr wchar_t kMutexName[] = L"Global\\Ordalin.Install.OneInstance";

}  // namespace

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
    const DWORD error = GetLastError();
    // A mutex that exists but that this user may not open (another user's run) also means "running".
    first_ = mutex_ && error != ERROR_ALREADY_EXISTS;
    if (!mutex_ && error != ERROR_ACCESS_DENIED) first_ = true;  // no mutex at all: do not refuse to run
}

}  // namespace holter::win32
