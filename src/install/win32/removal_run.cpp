#include "install/win32/removal_run.h"

#include <windows.h>

#include <string>

#include "main/program_run/exit_codes.h"
#include "main/installation/string_resources.h"
#include "main/program_run/install_log.h"
#include "main/program_run/win32/single_instance.h"
#include "main/program_run/win32/system_facts.h"
#include "main/uninstall/uninstall_command_line.h"
#include "main/uninstall/uninstall_run.h"
#include "main/uninstall/win32/self_removal.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {
namespace {

namespace exit_code = program_run::exit_code;
// ERROR_INSTALL_USEREXIT: the user declined.
constexpr int kCancelled = 1602;

constexpr char kQuestion[] = "Удалить комплекс \"Ордалин\"? База данных и настройки будут сохранены.";

// The folder to remove, with a trailing "\": /DIR made absolute, or the program's own folder.
std::string target_folder(const program_run::InstallOptions& options) {
    if (!options.folder || options.folder->empty()) return narrow(program_folder());
    const std::wstring given = widen(*options.folder);
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(given.c_str(), MAX_PATH * 4, full, nullptr);
    std::string folder = length > 0 && length < MAX_PATH * 4 ? narrow(full) : *options.folder;
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

class Uninstaller {
public:
    Uninstaller(const wchar_t* title, const uninstall::UninstallCommandLine& read, WindowsServices& services)
        : title_(title), options_(read.line.options), silent_(options_.silent()), tree_(services.tree),
          files_(services.files), registry_(services.registry), resources_(services.resources),
          target_(target_folder(options_)), process_(services.process),
          // The installation's own log, in its format; a log that cannot be written never stops the removal.
          log_(services.log_writer, [this] { return process_.LocalNow(); },
               {options_.log_file.value_or(target_ + uninstall::kInstallLogName)}) {}

    int run() {
        log_.Line("==== " + program_run::FormatDateTime(log_.Now()) + " Удаление комплекса, версия программы " +
                  installer_version() + ", " + windows_version());
        log_.Line("Командная строка: " + command_line());
        log_.Line("Папка установки: " + target_);
        if (!silent_ && !ask()) return finish(kCancelled, "Удаление отменено пользователем.");

        uninstall::InstallRecord record;
        try {
            record = uninstall::ReadRecord(target_, files_);
        } catch (const std::exception& error) {
            show(error.what(), MB_ICONERROR);
            return finish(exit_code::kInstallFailure, error.what());
        }
        const uninstall::UninstallReport report =
            uninstall::RemoveInstallation(target_, record, tree_, registry_, [&](const std::string& text) { log_.Line(text); });
        if (report.complete()) RemoveUninstallerAfterExit(target_, tree_);

        const std::string message = uninstall::KeptMessage(resources_.Text(installation::kProductNameResource), report);
        show(message, report.complete() ? MB_ICONINFORMATION : MB_ICONWARNING);
        return finish(report.complete() ? exit_code::kSuccess : exit_code::kInstallFailure, message);
    }

private:
    bool ask() {
        return MessageBoxW(nullptr, widen(kQuestion).c_str(), title_, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 |
                           MB_SETFOREGROUND) == IDYES;
    }
    void show(const std::string& text, UINT icon) {
        if (!silent_) MessageBoxW(nullptr, widen(text).c_str(), title_, MB_OK | icon | MB_SETFOREGROUND);
    }
    int finish(int code, const std::string& outcome) {
        log_.Line(outcome);
        log_.Line("Код завершения: " + std::to_string(code));
        return code;
    }

    const wchar_t* title_;
    const program_run::InstallOptions options_;
    const bool silent_;
    platform::FileTree& tree_;
    platform::FileSystem& files_;
    platform::Registry& registry_;
    const platform::ProgramResources& resources_;
    const std::string target_;
    const platform::ProcessEnvironment& process_;
    program_run::InstallLog log_;
};

std::wstring file_name_of(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

}  // namespace

std::optional<uninstall::UninstallCommandLine> RemovalRequested() {
    uninstall::UninstallCommandLine read =
        uninstall::ReadUninstallCommandLine(command_line_arguments(), narrow(file_name_of(program_path())));
    if (!read.requested) return std::nullopt;
    return read;
}

int RunRemoval(const wchar_t* title, const uninstall::UninstallCommandLine& read, WindowsServices& services) {
    const program_run::InstallOptions& options = read.line.options;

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
            MessageBoxW(nullptr, L"Программа установки уже запущена.", title, MB_OK | MB_ICONWARNING);
        return exit_code::kAlreadyRunning;
    }
    // Not the folder being removed: a current folder cannot be removed on Windows.
    wchar_t system[MAX_PATH];
    if (GetSystemDirectoryW(system, MAX_PATH)) SetCurrentDirectoryW(system);
    return Uninstaller(title, read, services).run();
}

}  // namespace holter::win32
