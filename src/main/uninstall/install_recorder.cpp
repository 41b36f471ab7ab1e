#include "main/uninstall/install_recorder.h"

#include <stdexcept>

#include "main/installation/string_resources.h"
#include "main/uninstall/install_changes.h"
#include "main/uninstall/programs_entry.h"
#include "main/uninstall/uninstall_run.h"
#include "main/uninstall/uninstaller_home.h"
#include "platform/folder_paths.h"
#include "shell/shortcut.h"

namespace holter::uninstall {

using installation::InstallStep;

void InstallRecorder::OnStepBegins(const installation::StepBegins& begins) {
    if (begins.step == InstallStep::TargetFolder) {
        target_ = target_of_run_();
        before_run_ = services_.tree.List(target_);
    }
    // Every step that lays something down is done; the closing question may end the program at once.
    if (begins.step == InstallStep::Closing) {
        try {
            Record();
        } catch (const std::exception& error) {
            // The installation itself is whole; only its later removal is affected. The log says so.
            next_.OnErrorReported({"Не удалось записать сведения для удаления комплекса: " + std::string(error.what())});
        }
    }
    next_.OnStepBegins(begins);
}

std::string InstallRecorder::ReleaseLevel() {
    try {
        services_.xml.Load(target_ + "ReleaseInfo");
        if (!services_.xml.SelectElement("/ROOT")) return {};
        return services_.xml.ChildValue("Level").value_or("");
    } catch (const std::exception&) {
        return {};  // the release step has checked the file; an entry without a version is still an entry
    }
}

std::string InstallRecorder::DesktopShortcut() const {
    if (!services_.shortcut_folder.empty())
        return SuiteShortcutIn(services_.shortcut_folder, target_, services_.resources);
    return SuiteDesktopShortcut(target_, services_.resources, services_.registry);
}

bool InstallRecorder::MakeFolder(const std::string& folder) {
    for (const std::string& level : platform::folder_levels(folder))
        if (!services_.files.FolderExists(level) && !services_.files.CreateFolder(level)) return false;
    return true;
}

void InstallRecorder::Record() {
    // The release's Install.cmd runs within the run, so the one comparison holds what it laid down too.
    InstallRecord fresh = ChangesBetween(before_run_, services_.tree.List(target_));
    const std::string link = DesktopShortcut();
    if (const auto stamp = link.empty() ? std::nullopt : services_.tree.Stamp(link)) fresh.shortcuts.push_back({link, *stamp});

    // A repeated installation joins the earlier record, wherever the earlier installation kept it; a damaged one
    // cannot be joined and is replaced, so that a later removal keeps (rather than removes) what only the lost
    // record named.
    const std::string protected_home =
        services_.program_files.empty() ? std::string() : ProtectedUninstallFolder(services_.program_files, target_);
    InstallRecord record;
    const std::string earlier_path = !protected_home.empty() && services_.files.FileExists(protected_home + kRecordFileName)
                                         ? protected_home + kRecordFileName
                                         : target_ + kRecordFileName;
    if (const auto earlier = services_.files.ReadWholeFile(earlier_path)) {
        try {
            record = ParseRecord(*earlier);
        } catch (const DamagedRecord& damaged) {
            next_.OnErrorReported({std::string(damaged.what()) + " Запись составлена заново по этой установке."});
        }
    }
    const std::optional<RecordedEntry> earlier_entry =
        record.entries.empty() ? std::nullopt : std::optional<RecordedEntry>(record.entries.front());
    MergeRecord(record, fresh);

    const auto& resources = services_.resources;
    ProgramsEntryFacts facts{resources.Text(installation::kProductNameResource),
                             ReleaseLevel(),
                             resources.Text(installation::kPublisherResource),
                             target_,
                             resources.Text(installation::kMainProgramResource),
                             InstalledBytes(record)};
    facts.display_name = EntryDisplayName(facts.product_name, target_, earlier_entry, services_.registry);

    // An entry for the whole machine runs an uninstaller and reads a record that only administrators can
    // change; where that folder cannot be made, the entry is the user's alone and they stay in the folder.
    const std::string key = ProgramsEntryKey(facts);
    const bool existed = services_.registry.ReadText(platform::RegistryHive::machine, key, "InstallLocation").has_value();
    const auto forget_probe = [&] {
        if (!existed) (void)services_.registry.DeleteKey(platform::RegistryHive::machine, key);
    };
    bool machine_wide = false;
    if (!protected_home.empty() && services_.registry.CreateKey(platform::RegistryHive::machine, key)) {
        machine_wide = MakeFolder(protected_home);
        if (!machine_wide) forget_probe();
    }
    const std::string home = machine_wide ? protected_home : target_;
    const std::string uninstaller = home + kUninstallerFileName;
    if (!services_.operations.CopyOneFile(installer_, uninstaller)) {
        if (machine_wide) forget_probe();
        throw std::runtime_error("не удалось скопировать " + installer_ + " в " + uninstaller);
    }
    if (const auto own = services_.tree.Stamp(uninstaller)) facts.installed_bytes += own->size;
    facts.uninstaller_folder = home;
    MergeRecord(record, InstallRecord{{}, {}, {}, {WriteProgramsEntry(facts, services_.registry, machine_wide)}});

    services_.files.ReplaceWholeFile(home + kRecordFileName, FormatRecord(record));
    if (machine_wide) {
        // A copy an earlier installation left in the installation folder would be one anybody could change.
        (void)services_.tree.RemoveFile(target_ + kUninstallerFileName);
        (void)services_.tree.RemoveFile(target_ + kRecordFileName);
    }
    recorded_ = record;
    uninstaller_home_ = home;
}

}  // namespace holter::uninstall
