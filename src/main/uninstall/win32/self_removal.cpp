#include "main/uninstall/win32/self_removal.h"

#include <windows.h>

#include "main/uninstall/install_record.h"
#include "platform/folder_paths.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

std::wstring SelfRemovalCommand(const std::wstring& file_name, const std::wstring& subfolder) {
    // /d: no AutoRun commands; /s: the outer quotes around the command are taken off as they stand. Each
    // try deletes the file and ends once it is gone. The body is in parentheses: without them Windows
    // runs everything after "do" as the body, Wine only the first command. Only the file's own name is on
    // the line, never its folder: the command processor would expand a "%i", "%PATH%" or "!" in a folder's
    // name, and so delete another file or none.
    if (subfolder.empty()) {
        const std::wstring quoted = L"\"" + file_name + L"\"";
        return L"/d /q /s /c \"for /l %i in (1,1,3000) do (del /f /q " + quoted + L" 2>nul & if not exist " + quoted +
               L" exit)\"";
    }
    // The file in `subfolder`, then the subfolder itself, which can go only once the file has.
    const std::wstring file = L"\"" + subfolder + L"\\" + file_name + L"\"", folder = L"\"" + subfolder + L"\"";
    return L"/d /q /s /c \"for /l %i in (1,1,3000) do (del /f /q " + file + L" 2>nul & rd " + folder +
           L" 2>nul & if not exist " + folder + L" exit)\"";
}

void RemoveUninstallerAfterExit(const std::string& folder, platform::FileTree& tree, bool remove_folder) {
    const std::string uninstaller = folder + uninstall::kUninstallerFileName;
    if (!uninstall::SamePath(narrow(program_path()), uninstaller)) {
        (void)tree.RemoveFile(uninstaller);
        if (remove_folder) (void)tree.RemoveEmptyFolder(folder);
        return;
    }
    StartDeletionWhenFree(widen(folder), widen(uninstall::kUninstallerFileName), remove_folder);
}

KernelHandle StartDeletionWhenFree(const std::wstring& folder, const std::wstring& file_name, bool remove_folder) {
    const std::wstring system = system_folder();
    if (system.empty()) return {};
    std::wstring working_folder = folder, subfolder;
    if (remove_folder) {
        // Run beside the folder, which a process whose current folder it is could not remove.
        const std::string trimmed = platform::without_trailing_separator(narrow(folder));
        const std::string parent = platform::folder_part(trimmed);
        if (parent.empty()) return {};
        working_folder = widen(parent);
        subfolder = widen(trimmed.substr(platform::with_trailing_separator(parent).size()));
    }
    const std::wstring processor = system + L"\\cmd.exe";
    std::wstring line = L"\"" + processor + L"\" " + SelfRemovalCommand(file_name, subfolder);
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    // Idle priority: its tries never take time from the uninstaller that is ending.
    if (!CreateProcessW(processor.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | IDLE_PRIORITY_CLASS,
                        nullptr, working_folder.c_str(), &startup, &started))
        return {};
    CloseHandle(started.hThread);
    return KernelHandle(started.hProcess);
}

}  // namespace holter::win32
