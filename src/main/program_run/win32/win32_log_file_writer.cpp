#include "main/program_run/win32/win32_log_file_writer.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

namespace {

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool Win32LogFileWriter::Append(const std::string& path, std::string_view start_of_file, std::string_view bytes) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end, also when another program
    // (a second installer that was refused, a viewer) has the file open.
    FileHandle file(CreateFileW(widen(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return false;
    if (size.QuadPart == 0 && !write_all(file.get(), start_of_file)) return false;
    return write_all(file.get(), bytes);
}

}  // namespace holter::win32
