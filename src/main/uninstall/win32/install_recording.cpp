#include "main/uninstall/win32/install_recording.h"

#include "main/uninstall/install_recorder.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_tree.h"

namespace holter::win32 {
namespace {

// The recorder with the folder-tree adapter it lists the installation folder through.
class WindowsInstallRecorder final : public installation::InstallationObserver {
public:
    WindowsInstallRecorder(installation::InstallationObserver& next, const installation::InstallationServices& services,
                           const std::string& target)
        : recorder_(next,
                    {tree_, services.files, services.operations, services.registry, services.resources, services.xml},
                    target, narrow(program_path())) {}

    void OnStepBegins(const installation::StepBegins& e) override { recorder_.OnStepBegins(e); }
    void OnStepEnded(const installation::StepEnded& e) override { recorder_.OnStepEnded(e); }
    void OnProgramEnded(const installation::ProgramEnded& e) override { recorder_.OnProgramEnded(e); }
    void OnDatabaseSkipped(const installation::DatabaseSkipped& e) override { recorder_.OnDatabaseSkipped(e); }
    void OnErrorReported(const installation::ErrorReported& e) override { recorder_.OnErrorReported(e); }
    void OnInstallationEnded(const installation::InstallationOutcome& e) override { recorder_.OnInstallationEnded(e); }

private:
    Win32FileTree tree_;  // before the recorder, which borrows it
    uninstall::InstallRecorder recorder_;
};

}  // namespace

std::unique_ptr<installation::InstallationObserver> WatchForUninstall(
    installation::InstallationObserver& next, const installation::InstallationServices& services,
    const std::string& target) {
    return std::make_unique<WindowsInstallRecorder>(next, services, target);
}

}  // namespace holter::win32
