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

std::wstring SelfRemovalCommand(const std::wstring& file, const std::wstring& folder) {
    // /d: no AutoRun commands; /s: the outer quotes around the command are taken off as they stand.
    return L"/d /q /s /c \"for /l %i in (1,1,3000) do @(del /f /q \"" + file + L"\" 2>nul & if not exist \"" + file +
           L"\" (rd \"" + folder + L"\" 2>nul & exit))\"";
}

void RemoveUninstallerAfterExit(const std::string& target, platform::FileTree& tree) {
    const std::string uninstaller = target + uninstall::kUninstallerFileName;
    std::string folder = target;
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();

    if (!uninstall::SamePath(narrow(program_path()), uninstaller)) {
        tree.remove_file(uninstaller);
        tree.remove_empty_folder(folder);
        return;
    }
    const std::wstring system = system_folder();
    if (system.empty()) return;
    const std::wstring processor = system + L"\\cmd.exe";
    std::wstring line = L"\"" + processor + L"\" " + SelfRemovalCommand(widen(uninstaller), widen(folder));
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(processor.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | IDLE_PRIORITY_CLASS,
                       nullptr, system.c_str(), &startup, &started)) {
        KernelHandle process(started.hProcess), thread(started.hThread);
    }
}

}  // namespace holter::win32
