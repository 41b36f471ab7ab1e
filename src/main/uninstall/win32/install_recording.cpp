/*
 * Puts the uninstall InstallRecorder behind an installation observer that owns its own Windows
 * adapters: file tree, file system, file operations, registry, program resources and an XML
 * document. Each installation event is forwarded unchanged to the recorder. The recorder is built
 * from the next observer, these adapters, a callable that yields the target folder, and the
 * running program's path. WatchForUninstall makes one on the heap for the caller to place in front
 * of its own observer.
 */
#include "main/uninstall/win32/install_recording.h"

#include "main/uninstall/install_recorder.h"
#include "main/win32/win32_file_operations.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_file_tree.h"
#include "platform/win32/win32_registry.h"

namespace holter::win32 {
namespace {

// The recorder with adapters of its own: it copies one file, lists folders, reads ReleaseInfo and writes
// one registry key, none of which shares state with the run's own adapters.
class WindowsInstallRecorder final : public installation::InstallationObserver {
public:
    // The target is handed on as a callable, so the folder is read only when the recorder calls
    // it. The program path is narrowed from UTF-16 before it is passed.
    WindowsInstallRecorder(installation::InstallationObserver& next, std::function<std::string()> target)
        : recorder_(next, {tree_, files_, operations_, registry_, resources_, xml_}, std::move(target),
                    narrow(program_path())) {}

    // Each override passes the event straight to the recorder, which alone holds `next`.
    void OnStepBegins(const installation::StepBegins& e) override { recorder_.OnStepBegins(e); }
    void OnStepEnded(const installation::StepEnded& e) override { recorder_.OnStepEnded(e); }
    void OnProgramEnded(const installation::ProgramEnded& e) override { recorder_.OnProgramEnded(e); }
    void OnDatabaseSkipped(const installation::DatabaseSkipped& e) override { recorder_.OnDatabaseSkipped(e); }
    void OnErrorReported(const installation::ErrorReported& e) override { recorder_.OnErrorReported(e); }
    void OnInstallationEnded(const installation::InstallationOutcome& e) override { recorder_.OnInstallationEnded(e); }

private:
    // Before the recorder, which borrows them.
    Win32FileTree tree_;
    Win32FileSystem files_;
    Win32FileOperations operations_;
    Win32Registry registry_;
    Win32ProgramResources resources_;
    MsxmlDocument xml_;
    // Declared last, so it is destroyed first, while the adapters it borrows still exist.
    uninstall::InstallRecorder recorder_;
};

}  // namespace

std::unique_ptr<installation::InstallationObserver> WatchForUninstall(installation::InstallationObserver& next,
                                                                      std::function<std::string()> target) {
    // On the heap, so the adapters keep one address for the recorder's references however the
    // owner moves the pointer.
    return std::make_unique<WindowsInstallRecorder>(next, std::move(target));
}

}  // namespace holter::win32
