// Program entry of Install.exe and its composition root: every Windows adapter is made here once and lent
// to the run this start is for (a removal, an unattended installation or the wizard); start-up keeps its
// fixed order, then the message loop.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <optional>

#include "common/win32/shared_units_startup.h"
#include "common/win32/wait_form.h"
#include "install/win32/installer_runs.h"
#include "install/win32/removal_run.h"
#include "install/win32/windows_services.h"
#include "main/wizard/win32/main_form.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "ui/application.h"

namespace {

constexpr wchar_t kApplicationTitle[] = L"Установка комплекса \"Ордалин\"";
constexpr wchar_t kRemovalTitle[] = L"Удаление комплекса \"Ордалин\"";

// System DLLs come from System32 only, never from the distribution folder or the current folder, which a
// user or an attacker may have filled. SetDefaultDllDirectories exists from Windows 8 on, and on Vista and
// 7 only with update KB2533623: it is looked up, so that the program starts without it, and where it is
// missing SetDllDirectoryW(L"") at least takes the current folder out of the search order.
void LoadSystemDllsFromSystem32Only() noexcept {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    if (const HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        const auto set_default_dll_directories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
        if (set_default_dll_directories) set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    SetDllDirectoryW(L"");
}

int RunInstaller() {
    using namespace holter;

    // 2. Relative paths (a relative installation folder, for one) resolve against the distribution folder.
    win32::make_program_folder_current();

    // 3. The application object: COM as a single-threaded apartment for the whole run (the shell link
    // object needs it), and the version 6 common controls that the manifest asks for.
    win32::ComApartment com;
    // Every adapter of the run, after the apartment that must outlive their COM objects.
    win32::WindowsServices services;

    // The command line: the help, a command line not understood, a second copy of the installer and an
    // installation without any window end here. The object holds the one-installer lock for the whole run.
    win32::InstallerRuns runs(kApplicationTitle, services);
    if (const std::optional<int> exit_code = runs.Settle()) return *exit_code;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ui::Application& application = ui::Application::instance();

    // 4. The title that the task bar and the standard message boxes show; the application window carries it
    // in the task bar and owns the wizard window.
    application.set_title(kApplicationTitle);
    application.create_window();

    // 5. The wizard window: the first window created is the main window.
    main::TFMain& main_form = runs.CreateWizard();
    main_form.FormCreate();
    application.set_main_form(main_form);

    // 6. The loop's start shows the main window centred; the loop ends when it is closed.
    main_form.show_centred();

    // 7. The shared wait window, hidden for the whole run: made once the main window is seen, as nothing of
    // it shows.
    common::TFWaitRun wait_form;
    wait_form.FormCreate(main_form.handle());

    // A /SILENT installation runs in the window just shown and ends the program; otherwise the runs
    // that the user starts are written to the installation log.
    if (const std::optional<int> exit_code = runs.RunWithWizard()) return *exit_code;
    application.run();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything else.
    LoadSystemDllsFromSystem32Only();

    // Uninstall.exe, or the installer started with /UNINSTALL: the removal, without the wizard and
    // without the suite's shared units (it reads none of the clinic's settings).
    try {
        if (const auto removal = holter::win32::RemovalRequested()) {
            holter::win32::WindowsServices services;
            return holter::win32::RunRemoval(kRemovalTitle, *removal, services);
        }
    } catch (const std::exception& error) {
        return holter::win32::ReportRemovalFailure(error.what(), kRemovalTitle);
    }

    try {
        // 1. Start-up work of the shared suite units (settings, language, vocabularies).
        //    Settings\holter.ini beside the program, then the language, then the vocabularies.
        holter::win32::StartSharedUnitsOfProgram();
        return RunInstaller();
    } catch (const std::exception& error) {
        return holter::win32::ReportStartFailure(error.what(), kApplicationTitle);
    }
}
