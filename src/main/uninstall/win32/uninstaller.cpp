/*
 * Runs the uninstaller when the command line asks for it. It parses and checks the arguments,
 * shows help, stops a second installer or uninstaller, and moves the current folder out of the
 * installation folder before handing over to Uninstaller. Uninstaller logs the start, asks for
 * confirmation unless silent, reads the install record and removes the installation. It schedules
 * removal of its own program file only when everything went. It ends with a message and an exit
 * code that are both logged. Log lines go to the installation log, or to the file the options
 * name, each one stamped with the local time.
 */
#include "main/uninstall/win32/uninstaller.h"

#include <windows.h>

#include <string>

#include "main/deployment/exit_codes.h"
#include "main/deployment/win32/single_instance.h"
#include "main/deployment/win32/system_facts.h"
#include "main/uninstall/uninstall_command_line.h"
#include "main/uninstall/uninstall_run.h"
#include "main/uninstall/win32/self_removal.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_file_tree.h"
#include "platform/win32/win32_registry.h"

namespace holter::win32 {
namespace {

namespace exit_code = deployment::exit_code;
// ERROR_INSTALL_USEREXIT: the user declined.
constexpr int kCancelled = 1602;

constexpr char kQuestion[] = "Удалить комплекс \"Ордалин\"? База данных и настройки будут сохранены.";

// Gives day.month.year hour:minute:second, 19 characters, well inside the 32-character buffer.
std::string now_text() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[32];
    wsprintfW(text, L"%02u.%02u.%04u %02u:%02u:%02u", now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute,
              now.wSecond);
    return narrow(text);
}

// The folder to remove, with a trailing "\": /DIR made absolute, or the program's own folder.
std::string target_folder(const deployment::InstallOptions& options) {
    // With no folder given, or an empty one, the folder is the one this program runs from.
    if (!options.folder || options.folder->empty()) return narrow(program_folder());
    const std::wstring given = widen(*options.folder);
    wchar_t full[MAX_PATH * 4];
    // A result of 0 is a failure, and one at or above the buffer size is the length it would need.
    // In both cases the folder is kept as typed.
    const DWORD length = GetFullPathNameW(given.c_str(), MAX_PATH * 4, full, nullptr);
    std::string folder = length > 0 && length < MAX_PATH * 4 ? narrow(full) : *options.folder;
    // Never empty here: either the full path or the non-empty typed text.
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

// The run's lines, appended to the installation log as they come (a log that cannot be written never
// stops the removal).
class RemovalLog {
public:
    RemovalLog(platform::FileTree& tree, std::string path) : tree_(tree), path_(std::move(path)) {}
    void line(const std::string& text) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        wchar_t stamp[16];
        // "hh:mm:ss " is 9 characters plus the terminator, which fits in 16.
        wsprintfW(stamp, L"%02u:%02u:%02u ", now.wHour, now.wMinute, now.wSecond);
        tree_.append_text(path_, narrow(stamp) + text + "\r\n");
    }

private:
    platform::FileTree& tree_;
    std::string path_;
};

class Uninstaller {
public:
    // Members are built in declaration order, so tree_ and target_ exist before log_ uses them.
    // Moving log_ above either would hand it an unbuilt one.
    Uninstaller(const wchar_t* title, const uninstall::UninstallCommandLine& read)
        : title_(title), options_(read.line.options), silent_(options_.silent()), target_(target_folder(options_)),
          log_(tree_, options_.log_file.value_or(target_ + uninstall::kInstallLogName)) {}

    int run() {
        log_.line("==== " + now_text() + " Удаление комплекса, версия программы " + installer_version() + ", " +
                  windows_version());
        log_.line("Командная строка: " + command_line());
        log_.line("Папка установки: " + target_);
        // A refusal comes before the record is read, so nothing is touched. Exit code 1602 then
        // tells the caller the user declined.
        if (!silent_ && !ask()) return finish(kCancelled, "Удаление отменено пользователем.");

        uninstall::InstallRecord record;
        try {
            // A missing or damaged record ends the run here. Its message is both shown and logged.
            record = uninstall::ReadRecord(target_, files_);
        } catch (const std::exception& error) {
            show(error.what(), MB_ICONERROR);
            return finish(exit_code::kInstallFailure, error.what());
        }
        const uninstall::UninstallReport report =
            uninstall::RemoveInstallation(target_, record, tree_, registry_, [&](const std::string& text) { log_.line(text); });
        // On a partial removal the program file stays, so the uninstaller can be run again to
        // finish what is left.
        if (report.complete()) RemoveUninstallerAfterExit(target_, tree_);

        // String resource 1 serves as the product name in the closing message.
        const std::string message = uninstall::KeptMessage(resources_.text(1), report);
        show(message, report.complete() ? MB_ICONINFORMATION : MB_ICONWARNING);
        // Any item that could not be removed makes the exit code a failure, even though the rest
        // is gone.
        return finish(report.complete() ? exit_code::kSuccess : exit_code::kInstallFailure, message);
    }

private:
    // MB_DEFBUTTON2 makes "No" the default, so pressing Enter does not start a removal.
    bool ask() {
        return MessageBoxW(nullptr, widen(kQuestion).c_str(), title_, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 |
                           MB_SETFOREGROUND) == IDYES;
    }
    void show(const std::string& text, UINT icon) {
        // A silent run shows nothing, and its outcome reaches only the log and the exit code.
        if (!silent_) MessageBoxW(nullptr, widen(text).c_str(), title_, MB_OK | icon | MB_SETFOREGROUND);
    }
    // Every return from run passes through here, so the log always ends with the outcome and the
    // code.
    int finish(int code, const std::string& outcome) {
        log_.line(outcome);
        log_.line("Код завершения: " + std::to_string(code));
        return code;
    }

    const wchar_t* title_;
    const deployment::InstallOptions options_;
    const bool silent_;
    Win32FileTree tree_;
    Win32FileSystem files_;
    Win32Registry registry_;
    Win32ProgramResources resources_;
    const std::string target_;
    RemovalLog log_;
};

// With no separator, npos + 1 wraps to 0 and the whole path is returned.
std::wstring file_name_of(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

}  // namespace

// std::nullopt when the command line does not ask for removal. Otherwise it returns the exit code
// of the uninstall run.
std::optional<int> RunUninstallerWhenAsked(const wchar_t* title) {
    const uninstall::UninstallCommandLine read =
        uninstall::ReadUninstallCommandLine(command_line_arguments(), narrow(file_name_of(program_path())));
    if (!read.requested) return std::nullopt;
    const deployment::InstallOptions& options = read.line.options;

    // A bad line shows the error followed by the help text, unless silent, and returns without
    // touching anything.
    if (!read.line.understood()) {
        if (!options.silent())
            MessageBoxW(nullptr, widen(read.line.error + "\r\n\r\n" + uninstall::UninstallHelpText()).c_str(), title,
                        MB_OK | MB_ICONERROR);
        return exit_code::kBadCommandLine;
    }
    // Help is shown even on a silent line.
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
    // If the system folder cannot be found, the current folder stays as it is.
    if (GetSystemDirectoryW(system, MAX_PATH)) SetCurrentDirectoryW(system);
    // `instance` stays in scope until the run returns, so it covers the whole removal.
    return Uninstaller(title, read).run();
}

}  // namespace holter::win32
