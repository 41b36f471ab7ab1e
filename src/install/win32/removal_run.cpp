#include "install/win32/removal_run.h"

#include <windows.h>

#include <string>

#include "main/program_run/exit_codes.h"
#include "main/program_run/install_log.h"
#include "main/program_run/win32/single_instance.h"
#include "main/program_run/win32/system_facts.h"
#include "main/program_run/win32/whole_paths.h"
#include "main/uninstall/removal_flow.h"
#include "main/uninstall/removal_plan.h"
#include "main/uninstall/uninstall_command_line.h"
#include "main/uninstall/uninstaller_home.h"
#include "main/uninstall/win32/self_removal.h"
#include "platform/folder_paths.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {
namespace {

namespace exit_code = program_run::exit_code;

constexpr char kNoFolderGiven[] =
    "Укажите папку установки: Uninstall.exe /UNINSTALL /DIR=\"папка\" (так его запускает список установленных программ).";

// The folder to remove, with a trailing "\": /DIR (made whole at start), or the program's own folder.
std::string TargetFolder(const program_run::InstallOptions& options) {
    return platform::with_trailing_separator(options.folder && !options.folder->empty() ? *options.folder
                                                                                     : narrow(program_folder()));
}

// The removal's question and messages as the system's message boxes, in front of every other window.
class MessageBoxDialogs final : public uninstall::RemovalDialogs {
public:
    explicit MessageBoxDialogs(const wchar_t* title) : title_(title) {}
    bool Ask(const std::string& question) override {
        return MessageBoxW(nullptr, widen(question).c_str(), title_,
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
    }
    void Tell(const std::string& text, Style style) override {
        const UINT icon = style == Style::Error     ? MB_ICONERROR
                          : style == Style::Warning ? MB_ICONWARNING
                                                    : MB_ICONINFORMATION;
        MessageBoxW(nullptr, widen(text).c_str(), title_, MB_OK | icon | MB_SETFOREGROUND);
    }

private:
    const wchar_t* title_;
};

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

}  // namespace

std::optional<uninstall::UninstallCommandLine> RemovalRequested() {
    uninstall::UninstallCommandLine read =
        uninstall::ReadUninstallCommandLine(command_line_arguments(), narrow(FileNameOf(program_path())));
    if (!read.requested) return std::nullopt;
    return read;
}

int ReportRemovalFailure(const std::string& message, const wchar_t* title) {
    const program_run::CommandLine line = program_run::ParseCommandLine(command_line_arguments());
    if (!line.options.silent())
        MessageBoxW(nullptr, widen("Сообщение об ошибке: " + message).c_str(), title, MB_OK | MB_ICONERROR);
    return exit_code::kInstallFailure;
}

int RunRemoval(const wchar_t* title, const uninstall::UninstallCommandLine& read, WindowsServices& services) {
    // A relative /DIR or /LOG lies under the uninstaller's own folder, whatever folder it was started in.
    program_run::InstallOptions options = read.line.options;
    MakePathsWhole(options, program_folder());

    if (!read.line.understood()) {
        if (!options.silent())
            MessageBoxW(nullptr, widen(read.line.error + "\r\n\r\n" + uninstall::UninstallHelpText()).c_str(), title,
                        MB_OK | MB_ICONERROR);
        return exit_code::kBadCommandLine;
    }
    if (options.help) {
        MessageBoxW(nullptr, widen(uninstall::UninstallHelpText()).c_str(), title, MB_OK | MB_ICONINFORMATION);
        return exit_code::kSuccess;
    }
    // One installer or uninstaller at a time: a removal during an installation would pull files from
    // under it.
    const SingleInstance instance;
    if (!instance.first()) {
        if (!options.silent())
            MessageBoxW(nullptr, widen(kAlreadyRunningMessage).c_str(), title, MB_OK | MB_ICONWARNING);
        return exit_code::kAlreadyRunning;
    }
    // The uninstaller of a machine-wide entry lies in its protected folder and is told the installation
    // folder; without it, it would take its own folder for the installation.
    const std::string program_files = program_files_folder();
    if (uninstall::IsProtectedUninstallFolder(program_files, narrow(program_folder())) &&
        (!options.folder || options.folder->empty())) {
        if (!options.silent())
            MessageBoxW(nullptr, widen(kNoFolderGiven).c_str(), title, MB_OK | MB_ICONERROR);
        return exit_code::kBadCommandLine;
    }
    // Not the folder being removed: a current folder cannot be removed on Windows.
    if (const std::wstring system = system_folder(); !system.empty()) SetCurrentDirectoryW(system.c_str());
    const std::string target = TargetFolder(options);
    // The record of a machine-wide entry lies in its protected folder; only there is it trusted with the
    // machine's list (RemovalScope).
    const std::string protected_home =
        program_files.empty() ? std::string() : uninstall::ProtectedUninstallFolder(program_files, target);
    const bool protected_record =
        !protected_home.empty() && services.files.FileExists(protected_home + uninstall::kRecordFileName);
    const std::string record_folder = protected_record ? protected_home : target;
    // The installation's own log, in its format; a log that cannot be written never stops the removal.
    program_run::InstallLog log(services.log_writer, [&services] { return services.process.LocalNow(); },
                                {options.log_file.value_or(target + uninstall::kInstallLogName)});
    MessageBoxDialogs dialogs(title);
    const uninstall::RemovalRun run{
        target,
        record_folder,
        options.silent(),
        {services.tree, services.files, services.registry, services.resources},
        dialogs,
        log,
        {installer_version(), windows_version(), command_line()},
        [&] { RemoveUninstallerAfterExit(record_folder, services.tree, protected_record); },
        PublicDesktopFolder(),
    };
    return uninstall::Uninstall(run);
}

}  // namespace holter::win32
