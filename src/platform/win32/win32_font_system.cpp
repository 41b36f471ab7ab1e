#include "platform/win32/win32_font_system.h"

#include <windows.h>

#include <vector>

#include "platform/win32/utf16.h"

namespace holter::win32 {

namespace {

// gdi32's undocumented export: query type 1 gives the font's descriptive name. Wine exports it as a
// stub that always fails.
using GetFontResourceInfoFunction = BOOL(WINAPI*)(LPCWSTR, DWORD*, LPVOID, DWORD);
constexpr DWORD FontResourceDescription = 1;

// How long one window may take over the notice before the broadcast moves on.
constexpr UINT FontChangeTimeoutMs = 2000;

}  // namespace

int Win32FontSystem::AddFont(const std::string& font_file) {
    return AddFontResourceW(widen(font_file).c_str());
}

bool Win32FontSystem::RemoveFont(const std::string& font_file) {
    return RemoveFontResourceW(widen(font_file).c_str()) != FALSE;
}

std::string Win32FontSystem::FontTitle(const std::string& font_file) {
    const HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
    if (!gdi) return {};
    const auto query = reinterpret_cast<GetFontResourceInfoFunction>(
        reinterpret_cast<void*>(GetProcAddress(gdi, "GetFontResourceInfoW")));
    if (!query) return {};
    const std::wstring file = widen(font_file);
    if (AddFontResourceW(file.c_str()) == 0) return {};
    std::wstring title;
    DWORD size = 0;
    if (query(file.c_str(), &size, nullptr, FontResourceDescription) && size >= sizeof(wchar_t)) {
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        if (query(file.c_str(), &size, buffer.data(), FontResourceDescription)) title = buffer.data();
    }
    RemoveFontResourceW(file.c_str());
    return narrow(title);
}

void Win32FontSystem::BroadcastFontChange() {
    // A plain SendMessage broadcast waits for every top-level window, a hung one for ever; windows
    // that do not answer are passed over instead.
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, FontChangeTimeoutMs,
                        nullptr);
}

}  // namespace holter::win32
