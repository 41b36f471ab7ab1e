// A /VERYSILENT installation: the wizard's own installation over the system's services, with a window
// that shows nothing.
#include <windows.h>

#include "main/deployment/headless_window.h"
#include "main/deployment/unattended_run.h"
#include "main/deployment/win32/deployment_start.h"
#include "main/deployment/win32/system_facts.h"
#include "main/deployment/win32/win32_log_file_writer.h"
#include "main/uninstall/win32/install_recording.h"
#include "main/win32/main_form.h"
#include "main/win32/win32_file_operations.h"
#include "platform/win32/handles.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_link.h"

namespace holter::win32 {

namespace {

// The screen's logical resolution, read as the small-font test reads it.
class ScreenDisplay final : public platform::Display {
public:
    // Gets a device context for the whole screen by passing no window, then reads its horizontal
    // logical pixels per inch.
    int logical_dpi() const override {
        WindowDC screen(nullptr);
        return GetDeviceCaps(screen.get(), LOGPIXELSX);
    }
};

class ThisProcess final : public platform::ProcessEnvironment {
public:
    std::string program_folder() const override { return narrow(win32::program_folder()); }
    // A failure raises an error naming the folder, so the run cannot go on from the wrong current
    // folder.
    void set_current_folder(const std::string& folder) override {
        if (!SetCurrentDirectoryW(widen(folder).c_str())) throw_last_error("Не удалось сделать текущей папку " + folder);
    }
    // The checks step subtracts two of these readings to time itself, and only the time of day is
    // used there.
    platform::LocalDateTime local_now() const override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
    }
};

// The font-size setup of "syssetup.dll", from the system folder only; a run without a window never asks
// for a restart, so that request is refused here.
class UnattendedSystemCalls final : public platform::SystemSetup {
public:
    bool SetupChangeFontSize(const std::string& size) override {
        using SetupChangeFontSizeFunction = BOOL(WINAPI*)(HWND, const wchar_t*);
        // Restricting the search to the system folder means a same-named DLL in the distribution
        // or current folder is never loaded.
        LibraryModule library(LoadLibraryExW(L"syssetup.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        if (!library) return false;
        // The export is found by name at run time; casting through void* turns the untyped address
        // into the typed pointer.
        const auto function = reinterpret_cast<SetupChangeFontSizeFunction>(
            reinterpret_cast<void*>(GetProcAddress(library.get(), "SetupChangeFontSize")));
        // A missing export also gives false. No parent window is passed, since this run shows
        // none.
        return function && function(nullptr, widen(size).c_str()) != FALSE;
    }
    bool RestartWindows() override { return false; }
};

}  // namespace

// Every service is a local declared before `run`, so each one outlives the unattended run built
// from them.
int DeploymentStart::RunVerySilent() {
    Win32FileSystem files;
    Win32FileOperations operations;
    Win32FontSystem fonts;
    Win32Registry registry;
    Win32ShellLinks links;
    MsxmlDocument xml;
    const Win32ProgramResources resources;
    const ScreenDisplay display;
    ThisProcess process;
    UnattendedSystemCalls setup;
    deployment::HeadlessWindow window;
    Win32LogFileWriter writer;

    // The brand test reads text resource 1, converted to UTF-16. The last three members of the
    // final group are left default.
    deployment::UnattendedRun run{
        options(),
        {files, operations, fonts, registry, links, xml, resources, display, process, setup},
        window,
        writer,
        temporary_folder(),
        main::IsSecondBrand(widen(resources.text(1))),
        {installer_version(), windows_version(), command_line(), {}, {}, {}},
    };
    // The inner lambda copies `target` by value, so it stays valid after this call returns.
    run.watch = [](installation::InstallationObserver& log, const std::string& target) {
        return WatchForUninstall(log, [target] { return target; });
    };
    // The unattended run's result becomes the process exit code.
    return ExitCode(deployment::RunUnattended(run));
}

}  // namespace holter::win32
