/*
 * Turns Windows error codes into platform::SystemError, with the system's own text for each code
 * looked up through system_message.
 */
#include "platform/win32/win32_error.h"

#include "platform/win32/utf16.h"

namespace holter::win32 {

std::string system_message(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return narrow(text);
}

platform::SystemError SystemErrorFor(const std::string& what, DWORD code) {
    return platform::SystemError(what, code, system_message(code));
}

void ThrowSystemError(const std::string& what, DWORD code) { throw SystemErrorFor(what, code); }

void ThrowLastError(const std::string& what) { ThrowSystemError(what, GetLastError()); }

}  // namespace holter::win32
