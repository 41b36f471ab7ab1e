// The custom actions of the Windows Installer package (packaging/ordalin.wxs), a library that the package
// carries in its Binary table and msiexec calls in its deferred, not impersonated script (as the system
// account on Windows):
//  - RunInstaller: starts Install.exe from the distribution folder with the switches that the package's
//    properties call for (package::InstallerStartFor), waits for its end and turns its exit code into the
//    package's outcome: 0 success, 3010 success with a restart at the end, anything else a failure that
//    msiexec reports (1603) and rolls its own changes back for;
//  - RunRemoval: runs the quiet uninstall command of the suite's own programs-list entry for the package's
//    installation folder and waits for it; no entry (the suite was removed through its own entry already)
//    is no failure.
// Each writes what it does into msiexec's log. Nothing escapes: every error ends the action as a failure.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "main/package/package_actions.h"
#include "main/uninstall/programs_entry.h"
#include "platform/folder_paths.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"
#include "platform/win32/win32_registry.h"

namespace holter::win32 {
namespace {

// The package handle msiexec lends one action call.
class PackageSession {
public:
    explicit PackageSession(MSIHANDLE install) : install_(install) {}

    // A deferred action's one property: what the package put into CustomActionData for it.
    std::string ActionData() const {
        DWORD size = 0;
        wchar_t none[1] = {};
        if (MsiGetPropertyW(install_, L"CustomActionData", none, &size) != ERROR_MORE_DATA) return {};
        std::wstring value(size + 1, L'\0');
        ++size;
        if (MsiGetPropertyW(install_, L"CustomActionData", value.data(), &size) != ERROR_SUCCESS) return {};
        value.resize(size);
        return narrow(value);
    }

    // A line in msiexec's log (and in its progress, where it shows one). The text goes in as a field, so that
    // brackets in a folder's name are never read as the package's formatting.
    void Log(const std::string& text) const {
        const MSIHANDLE record = MsiCreateRecord(1);
        if (!record) return;
        MsiRecordSetStringW(record, 0, L"[1]");
        MsiRecordSetStringW(record, 1, widen(text).c_str());
        MsiProcessMessage(install_, INSTALLMESSAGE_INFO, record);
        MsiCloseHandle(record);
    }

    // The restart that the installer asked for, done by msiexec at the end (exit code 3010).
    bool AskForRestartAtEnd() const { return MsiSetMode(install_, MSIRUNMODE_REBOOTATEND, TRUE) == ERROR_SUCCESS; }

private:
    MSIHANDLE install_;
};

// Runs a whole command line (the program quoted first) with no window of its own and waits for its end;
// its exit code. Throws SystemError when it cannot start.
std::uint32_t RunToEnd(const std::string& command_line, const std::string& working_folder) {
    std::wstring command = widen(command_line);
    const std::wstring folder = widen(working_folder);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        ThrowLastError("Не удалось запустить " + command_line);
    const KernelHandle process(started.hProcess), thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(process.get(), &exit_code))
        ThrowLastError("Не удалось узнать код завершения " + command_line);
    return exit_code;
}

// The action's end as msiexec reads it.
UINT Finish(const PackageSession& session, package::ActionResult result) {
    switch (result) {
        case package::ActionResult::Success: return ERROR_SUCCESS;
        case package::ActionResult::RestartNeeded:
            if (!session.AskForRestartAtEnd()) session.Log("Не удалось сообщить msiexec, что нужна перезагрузка.");
            return ERROR_SUCCESS;
        case package::ActionResult::Failure: break;
    }
    return ERROR_INSTALL_FAILURE;
}

std::string Prefix(const package::PackageProperties& properties) {
    return (properties.product_name.empty() ? std::string("Пакет") : properties.product_name) + ": ";
}

UINT RunInstallerAction(const PackageSession& session) {
    const package::PackageProperties properties = package::ReadActionData(session.ActionData());
    const std::string prefix = Prefix(properties);
    const package::InstallerStart start = package::InstallerStartFor(properties);
    if (start.refused()) {
        session.Log(prefix + start.refusal);
        return Finish(session, package::ActionResult::Failure);
    }
    session.Log(prefix + "запуск программы установки: " + start.command_line);
    const std::uint32_t exit_code = RunToEnd(start.command_line, properties.source_folder);
    const package::ActionResult result = package::ResultOfInstaller(exit_code);
    const char* meaning = result == package::ActionResult::Success         ? " (установлено)"
                          : result == package::ActionResult::RestartNeeded ? " (установлено, нужна перезагрузка)"
                                                                           : " (ошибка установки; журнал установки "
                                                                             "скажет, где и почему)";
    session.Log(prefix + "программа установки завершилась с кодом " + std::to_string(exit_code) + meaning);
    return Finish(session, result);
}

UINT RunRemovalAction(const PackageSession& session) {
    const package::PackageProperties properties = package::ReadActionData(session.ActionData());
    const std::string prefix = Prefix(properties);
    if (properties.install_folder.empty() || properties.product_name.empty()) {
        session.Log(prefix + "пакет не знает папки установки или названия комплекса: удалять нечего.");
        return Finish(session, package::ActionResult::Success);
    }
    const std::string target = platform::with_trailing_separator(properties.install_folder);
    const Win32Registry registry;
    const std::optional<std::string> command =
        uninstall::OwnQuietUninstallCommand(properties.product_name, target, registry);
    if (!command) {
        session.Log(prefix + "в списке установленных программ нет записи комплекса для папки " + target +
                    ": он уже удалён, удалять нечего.");
        return Finish(session, package::ActionResult::Success);
    }
    session.Log(prefix + "удаление комплекса: " + *command);
    const std::uint32_t exit_code = RunToEnd(*command, {});
    const package::ActionResult result = package::ResultOfRemoval(exit_code);
    session.Log(prefix + "удаление завершилось с кодом " + std::to_string(exit_code) +
                (result == package::ActionResult::Success ? " (удалено; база данных и настройки сохранены)"
                                                          : " (не удалено полностью; install.log в папке установки "
                                                            "скажет, что осталось)"));
    return Finish(session, result);
}

// An action's body, with every error written into msiexec's log and ending the action as a failure.
template <typename Body>
UINT Guarded(MSIHANDLE install, Body body) noexcept {
    const PackageSession session(install);
    try {
        return body(session);
    } catch (const std::exception& error) {
        try {
            session.Log(std::string("Ошибка: ") + error.what());
        } catch (...) {
        }
    } catch (...) {
    }
    return ERROR_INSTALL_FAILURE;
}

}  // namespace
}  // namespace holter::win32

extern "C" __declspec(dllexport) UINT __stdcall RunInstaller(MSIHANDLE install) {
    return holter::win32::Guarded(install, holter::win32::RunInstallerAction);
}

extern "C" __declspec(dllexport) UINT __stdcall RunRemoval(MSIHANDLE install) {
    return holter::win32::Guarded(install, holter::win32::RunRemovalAction);
}
