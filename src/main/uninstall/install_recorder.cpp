#include "main/uninstall/install_recorder.h"

#include <stdexcept>

#include "main/installation/string_resources.h"
#include "main/uninstall/install_changes.h"
#include "main/uninstall/programs_entry.h"
#include "main/uninstall/uninstall_run.h"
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
    return SuiteDesktopShortcut(target_, services_.resources, services_.registry);
}

void InstallRecorder::Record() {
    const std::string uninstaller = target_ + kUninstallerFileName;
    if (!services_.operations.CopyOneFile(installer_, uninstaller))
        throw std::runtime_error("не удалось скопировать " + installer_ + " в " + uninstaller);

    // The release's Install.cmd runs within the run, so the one comparison holds what it laid down too.
    InstallRecord fresh = ChangesBetween(before_run_, services_.tree.List(target_));
    const std::string link = DesktopShortcut();
    if (const auto stamp = link.empty() ? std::nullopt : services_.tree.Stamp(link)) fresh.shortcuts.push_back({link, *stamp});

    // A repeated installation joins the earlier record; a damaged one cannot be joined and is replaced, so
    // that a later removal keeps (rather than removes) what only the lost record named.
    InstallRecord record;
    const std::string record_path = target_ + kRecordFileName;
    if (const auto earlier = services_.files.ReadWholeFile(record_path)) {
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
    if (const auto own = services_.tree.Stamp(uninstaller)) facts.installed_bytes += own->size;
    facts.display_name = EntryDisplayName(facts.product_name, target_, earlier_entry, services_.registry);
    MergeRecord(record, InstallRecord{{}, {}, {}, {WriteProgramsEntry(facts, services_.registry)}});

    services_.files.ReplaceWholeFile(record_path, FormatRecord(record));
    recorded_ = record;
}

}  // namespace holter::uninstall
