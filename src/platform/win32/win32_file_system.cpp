/*
 * Implements the file system port with Win32 wide-character calls, widening each UTF-8 path just
 * before the call. Whole-file reads and writes go in pieces of at most 1 MiB, so that each count
 * fits the DWORD that ReadFile and WriteFile take. ReplaceWholeFile first writes and flushes the
 * new content in a sibling file. It then moves that file onto a missing target, or swaps it in
 * with ReplaceFileW. When the swap fails, settle_failed_replacement looks at the target again to
 * decide whether the sibling is dropped or moved into place.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/new_sibling_file.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

namespace {

// Writes every byte in chunks of at most 1 MiB; false (with the reason in GetLastError) when one fails.
bool write_all(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return false;
        // A WriteFile that succeeds but writes nothing would loop for ever, so it becomes a
        // failure with a last error set for the caller's ThrowLastError.
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// True only when the file is surely there; a file that cannot be looked at may be missing.
bool present(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) const {
    // A path whose attributes cannot be read counts as no file, the same as a folder.
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FolderExists(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CreateFolder(const std::string& path) {
    return CreateDirectoryW(widen(path).c_str(), nullptr) != FALSE;
}

std::optional<std::string> Win32FileSystem::ReadWholeFile(const std::string& path) const {
    // Sharing read and write lets a file that another process holds open for writing still be
    // read.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr)) return std::nullopt;
        // A zero-byte read means the file ended before the size taken above, for example after it
        // shrank from 10 bytes to 6. The loop stops, and the resize trims the string to the 6
        // bytes read.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

void Win32FileSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
    // This writes in place: CREATE_ALWAYS empties an existing file first, and share mode 0 keeps
    // other openers out while it is written.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) ThrowLastError("Не удалось создать файл " + path);
    if (!write_all(file.get(), bytes)) ThrowLastError("Не удалось записать файл " + path);
}

bool Win32FileSystem::RemoveFile(const std::string& path) { return DeleteFileW(widen(path).c_str()) != FALSE; }

void Win32FileSystem::ReplaceWholeFile(const std::string& path, const std::string& bytes,
                                       const std::string& keep_old_as) {
    const std::wstring target = widen(path);
    NewSiblingFile fresh(target);
    if (!fresh.created()) ThrowSystemError("Не удалось создать новую копию файла " + path, fresh.error());
    // The sibling must be wholly written, flushed and closed before it is moved or swapped in.
    if (!write_all(fresh.handle(), bytes) || !FlushFileBuffers(fresh.handle()) || !fresh.close())
        ThrowLastError("Не удалось записать новую копию файла " + path);  // the new copy goes, the file stays
    // ReplaceFileW needs an existing target, so a target that is absent or cannot be looked at
    // just gets the sibling moved onto its name.
    if (!present(target)) {
        if (!fresh.move_onto(target, MOVEFILE_WRITE_THROUGH)) ThrowLastError("Не удалось записать файл " + path);
        return;
    }
    // An empty keep_old_as becomes a null pointer, so no old copy is kept.
    const std::wstring old_copy = widen(keep_old_as);
    if (ReplaceFileW(target.c_str(), fresh.path().c_str(), old_copy.empty() ? nullptr : old_copy.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        fresh.keep();  // it is the target now
        return;
    }
    // The error is taken at once, since any later call may overwrite the last error.
    const DWORD error = GetLastError();
    fresh.keep();  // from here on the settling decides whether the new content may go
    settle_failed_replacement(path, fresh.path(), error);
}

void settle_failed_replacement(const std::string& path, const std::wstring& temporary, DWORD error) {
    const std::wstring target = widen(path);
    // The target is looked at again after the failure; while it is present, the new content is not
    // needed.
    if (present(target)) {
        DeleteFileW(temporary.c_str());
        ThrowSystemError("Не удалось заменить файл " + path, error);
    }
    // MOVEFILE_REPLACE_EXISTING also covers a target that reappeared after the check above.
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
    // The reported code is ReplaceFileW's, not the failed move's.
    ThrowSystemError("Не удалось заменить файл " + path + " (новое содержимое сохранено в файле " + narrow(temporary) + ")",
                     error);
}

}  // namespace holter::win32
