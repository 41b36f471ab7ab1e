#pragma once
// Watches an installation run and, once every step up to the shortcut has been done, leaves in the
// installation folder what a later removal needs: the uninstaller (the installer itself, copied as
// Uninstall.exe), the install record, merged into an earlier one, and the programs-list entry.
//
// It stands in front of the run's own observer and hands every event on:
//   InstallRecorder recorder(logger, {tree, files, operations, registry, resources, xml}, target, installer);
// `target` gives the installation folder when the run begins (the wizard's folder edit holds it only then).
//   Installation installation(services, window, recorder);
// What the run laid down, the release's Install.cmd included, is found by listing the folder when the run
// begins and again at its end; fonts go to the system's fonts folder and are never recorded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/installation/installation_observer.h"
#include "main/uninstall/install_record.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/file_tree.h"
#include "platform/program_resources.h"
#include "platform/registry.h"
#include "platform/xml_document.h"

namespace holter::uninstall {

struct RecorderServices {
    platform::FileTree& tree;
    platform::FileSystem& files;
    platform::FileOperations& operations;
    platform::Registry& registry;
    const platform::ProgramResources& resources;
    platform::XmlDocument& xml;
    // The system's program-files folder; empty: the uninstaller and the record always stay in the
    // installation folder (uninstaller_home.h).
    std::string program_files = {};
    // The folder the run puts the desktop shortcut into (InstallationChoices::shortcut_folder): empty for
    // this user's desktop.
    std::string shortcut_folder = {};
};

class InstallRecorder : public installation::InstallationObserver {
public:
    // `target`: the installation folder, ending in "\"; `installer`: the running installer's own file.
    InstallRecorder(installation::InstallationObserver& next, const RecorderServices& services,
                    std::function<std::string()> target, std::string installer)
        : next_(next), services_(services), target_of_run_(std::move(target)), installer_(std::move(installer)) {}

    void OnStepBegins(const installation::StepBegins& begins) override;
    void OnStepEnded(const installation::StepEnded& ended) override { next_.OnStepEnded(ended); }
    void OnProgramEnded(const installation::ProgramEnded& ended) override { next_.OnProgramEnded(ended); }
    void OnDatabaseSkipped(const installation::DatabaseSkipped& skipped) override { next_.OnDatabaseSkipped(skipped); }
    void OnErrorReported(const installation::ErrorReported& reported) override { next_.OnErrorReported(reported); }
    void OnChecksPassed(const installation::ChecksPassed& passed) override { next_.OnChecksPassed(passed); }
    void OnChangesUndone(const installation::ChangesUndone& undone) override { next_.OnChangesUndone(undone); }
    void OnChangesKept(const installation::ChangesKept& kept) override { next_.OnChangesKept(kept); }
    void OnInstallationEnded(const installation::InstallationOutcome& outcome) override {
        next_.OnInstallationEnded(outcome);
    }

    // What was recorded at the end of the run (the whole merged record), once it was.
    const std::optional<InstallRecord>& recorded() const { return recorded_; }
    // The folder that holds Uninstall.exe and the record, once recorded.
    const std::string& uninstaller_home() const { return uninstaller_home_; }

private:
    void Record();
    std::string ReleaseLevel();
    std::string DesktopShortcut() const;
    // Creates `folder` with every missing level; false when a level cannot be made.
    bool MakeFolder(const std::string& folder);

    installation::InstallationObserver& next_;
    RecorderServices services_;
    std::function<std::string()> target_of_run_;
    std::string target_, installer_;
    std::vector<platform::TreeEntry> before_run_;
    std::optional<InstallRecord> recorded_;
    std::string uninstaller_home_;
};

}  // namespace holter::uninstall
