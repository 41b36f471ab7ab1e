/*
 * Reads and writes whole files through CreateFileW. Each handle is held by win32::FileHandle, so
 * it closes on every return. read_bytes lets writers keep the file open and gathers it in 64 KiB
 * blocks. write_bytes and append_bytes differ only in the access and disposition they pass to
 * write_to.
 */
#include "support/file_bytes.h"

#include <windows.h>

#include "platform/win32/handles.h"

namespace holter::e2e {
namespace {

bool write_to(const std::filesystem::path& path, DWORD access, DWORD disposition, const std::string& bytes) {
    win32::FileHandle file(
        CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // Empty bytes skip WriteFile, so the result only says whether the file could be created,
    // truncated or opened. Otherwise a write that stores fewer bytes than asked counts as failure.
    return file && (bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                                nullptr) &&
                                      written == bytes.size()));
}

}  // namespace

std::optional<std::string> read_bytes(const std::filesystem::path& path) {
    win32::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char block[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
    return bytes;
}

bool write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    return write_to(path, GENERIC_WRITE, CREATE_ALWAYS, bytes);
}

bool append_bytes(const std::filesystem::path& path, const std::string& bytes) {
    return write_to(path, FILE_APPEND_DATA, OPEN_ALWAYS, bytes);
}

}  // namespace holter::e2e
