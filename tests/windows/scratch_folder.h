#pragma once
// A private folder for one test, under the temporary folder, with blanks and Cyrillic letters in its
// name; removed with everything in it (attributes cleared first) when the test ends. Small helpers to
// lay out files with attributes and times and to read them back through the wide-character API.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::test {

class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::filesystem::path(temp) /
                (L"Ордалин проба " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(root_, error);
    }

    // The folder, UTF-8, ending in "\".
    std::string path() const { return win32::narrow(root_.wstring()) + "\\"; }
    // A name inside the folder, UTF-8.
    std::string operator/(const std::string& name) const { return path() + name; }

private:
    std::filesystem::path root_;
};

// Gives an entry its attributes: the others first, read-only last (Wine run by an ordinary user cannot
// mark a file hidden or system once it is read-only).
inline void set_attributes(const std::string& path, DWORD attributes) {
    if (!attributes) return;
    const std::wstring wide = win32::widen(path);
    SetFileAttributesW(wide.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(wide.c_str(), attributes);
}

inline void make_folder(const std::string& path, DWORD attributes = 0) {
    CreateDirectoryW(win32::widen(path).c_str(), nullptr);
    set_attributes(path, attributes);
}

inline void write_bytes(const std::string& path, const std::string& bytes, DWORD attributes = 0) {
    win32::FileHandle file(CreateFileW(win32::widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file && !bytes.empty()) WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    file.reset();
    set_attributes(path, attributes);
}

inline std::optional<std::string> read_bytes(const std::string& path) {
    win32::FileHandle file(CreateFileW(win32::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char block[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
    return bytes;
}

inline DWORD attributes_of(const std::string& path) { return GetFileAttributesW(win32::widen(path).c_str()); }
inline bool exists(const std::string& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }
inline bool is_folder(const std::string& path) {
    const DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Last-write time in 100-ns units since 1601 (UTC), or nothing when the file cannot be opened.
inline std::optional<ULONGLONG> write_time_of(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::widen(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

inline void set_write_time(const std::string& path, ULONGLONG time) {
    win32::FileHandle file(CreateFileW(win32::widen(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const FILETIME value{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    SetFileTime(file.get(), nullptr, nullptr, &value);
}

// A UTC time as 100-ns units since 1601.
inline ULONGLONG file_time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD millisecond) {
    const SYSTEMTIME when{year, month, 0, day, hour, minute, second, millisecond};
    FILETIME value{};
    SystemTimeToFileTime(&when, &value);
    return (ULONGLONG{value.dwHighDateTime} << 32) | value.dwLowDateTime;
}

inline constexpr ULONGLONG kTwoSeconds = 20'000'000;

inline bool running_under_wine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Under Wine run by the Unix superuser, creating or copying over a read-only file succeeds (Windows and
// Wine run by an ordinary user refuse it). Wine shows the Unix root as drive Z:, so the process's own
// Unix status tells who runs it.
inline bool wine_runs_as_unix_root() {
    if (!running_under_wine()) return false;
    const std::optional<std::string> status = read_bytes("Z:\\proc\\self\\status");
    if (!status) return false;
    const size_t uid = status->find("\nUid:");
    return uid != std::string::npos && std::strtoul(status->c_str() + uid + 5, nullptr, 10) == 0;
}

}  // namespace holter::test
