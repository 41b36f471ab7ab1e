#include "main/uninstall/win32/self_removal.h"

#include <windows.h>

#include "main/uninstall/install_record.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {
namespace {

std::wstring system_folder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

std::wstring SelfRemovalCommand(const std::wstring& file_name) {
    // /d: no AutoRun commands; /s: the outer quotes around the command are taken off as they stand. Each
    // try deletes the file and ends once it is gone. The body is in parentheses: without them Windows
    // runs everything after "do" as the body, Wine only the first command. Only the file's own name is on
    // the line, never its folder: the command processor would expand a "%i", "%PATH%" or "!" in a folder's
    // name, and so delete another file or none.
    const std::wstring quoted = L"\"" + file_name + L"\"";
    return L"/d /q /s /c \"for /l %i in (1,1,3000) do (del /f /q " + quoted + L" 2>nul & if not exist " + quoted +
           L" exit)\"";
}

void RemoveUninstallerAfterExit(const std::string& target, platform::FileTree& tree) {
    const std::string uninstaller = target + uninstall::kUninstallerFileName;
    if (!uninstall::SamePath(narrow(program_path()), uninstaller)) {
        tree.RemoveFile(uninstaller);
        return;
    }
    StartDeletionWhenFree(widen(target), widen(uninstall::kUninstallerFileName));
}

KernelHandle StartDeletionWhenFree(const std::wstring& folder, const std::wstring& file_name) {
    const std::wstring system = system_folder();
    if (system.empty()) return {};
    const std::wstring processor = system + L"\\cmd.exe";
    std::wstring line = L"\"" + processor + L"\" " + SelfRemovalCommand(file_name);
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    // Idle priority: its tries never take time from the uninstaller that is ending.
    if (!CreateProcessW(processor.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | IDLE_PRIORITY_CLASS,
                        nullptr, folder.c_str(), &startup, &started))
        return {};
    CloseHandle(started.hThread);
    return KernelHandle(started.hProcess);
}

}  // namespace holter::win32
