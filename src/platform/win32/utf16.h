#pragma once
// The one conversion pair at the Windows boundary: the core holds UTF-8, Win32 wants UTF-16.
#include <string>
#include <string_view>

namespace holter::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace holter::win32
