/*
 * Asks Win32 for facts about the running program, the system and the process's account, and
 * returns them as UTF-8 strings for the log heading or as a yes or no. Each function has its own
 * fallback when a call fails: "?", an empty string or false. Nothing is cached, so every call asks
 * the system again.
 */
#include "main/program_run/win32/system_facts.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

std::string installer_version() {
    // Each step runs only when the one before succeeded; with no resource, `bytes` is null and
    // `size` zero, the loop never runs, and "?" comes back.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(nullptr, found) : 0;
    // The fixed part of the version resource starts with its signature, on a four-byte boundary.
    for (DWORD at = 0; bytes && at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        VS_FIXEDFILEINFO info;
        // Copied out first, so the resource bytes need no alignment for the structure.
        std::memcpy(&info, bytes + at, sizeof info);
        if (info.dwSignature != 0xFEEF04BD) continue;
        return std::to_string(HIWORD(info.dwFileVersionMS)) + "." + std::to_string(LOWORD(info.dwFileVersionMS)) +
               "." + std::to_string(HIWORD(info.dwFileVersionLS)) + "." + std::to_string(LOWORD(info.dwFileVersionLS));
    }
    return "?";
}

std::string windows_version() {
    // RtlGetVersion tells the truth whatever the manifest says; ntdll is always loaded.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    const auto rtl_get_version = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    // A nonzero status from RtlGetVersion is a failure.
    if (!rtl_get_version || rtl_get_version(&info) != 0) return "?";
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    // The native machine, so a 32-bit installer on 64-bit Windows still names x64.
    const char* machine = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ? "x64"
                          : system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? "x86"
                                                                                          : "другая";
    // Built by appending: GCC 12 warns wrongly about "literal" + a temporary string.
    std::string text = "Windows ";
    text += std::to_string(info.dwMajorVersion);
    text += '.';
    text += std::to_string(info.dwMinorVersion);
    text += '.';
    text += std::to_string(info.dwBuildNumber);
    if (info.szCSDVersion[0]) {
        text += ' ';
        text += narrow(info.szCSDVersion);
    }
    text += " (";
    text += machine;
    text += ')';
    return text;
}

std::string command_line() { return narrow(GetCommandLineW()); }

std::string command_line_arguments() {
    // The program's path ends at the first blank outside quotes, as the system itself reads it.
    const wchar_t* text = GetCommandLineW();
    bool quoted = false;
    for (; *text; ++text) {
        if (*text == L'"') quoted = !quoted;
        else if (!quoted && (*text == L' ' || *text == L'\t')) break;
    }
    while (*text == L' ' || *text == L'\t') ++text;
    return narrow(text);
}

std::string temporary_folder() {
    wchar_t path[MAX_PATH + 2] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // Zero is a failure; a result larger than the buffer is the size it would need, so the path
    // did not fit.
    if (length == 0 || length > MAX_PATH + 1) return {};
    std::string folder = narrow(std::wstring_view(path, length));
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

bool RunsAsSystemAccount() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    // Closes the token on every return below.
    const KernelHandle owned(token);
    // TOKEN_USER followed by its SID; a SID has at most 15 sub-authorities.
    alignas(TOKEN_USER) unsigned char buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    // Any failure, such as a SID larger than the buffer, counts as not the system account.
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return false;
    return IsWellKnownSid(reinterpret_cast<const TOKEN_USER*>(buffer)->User.Sid, WinLocalSystemSid) != FALSE;
}

}  // namespace holter::win32
