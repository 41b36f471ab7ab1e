// The release step: the newest release folder's Install.cmd and the release level in ReleaseInfo.
#include <algorithm>
#include <stdexcept>

#include "common/ini/ini_text.h"
#include "main/installation/busy_phase.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"
#include "main/installation/release_info/release_info.h"

namespace holter::installation {
namespace {

std::u16string case_blind(const std::string& text) {
    std::u16string units = common::ini::utf8_to_utf16(text);
    for (char16_t& unit : units) unit = common::ini::upper_case(unit);
    return units;
}

}  // namespace

std::optional<int> ReleaseKey(const std::string& folder_path) {
    if (folder_path.size() < 6) return std::nullopt;
    const std::string date = folder_path.substr(folder_path.size() - 6);  // DDMMYY
    if (!std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoi(date.substr(4, 2) + date.substr(2, 2) + date.substr(0, 2));  // YYMMDD
}

void SortReleaseFolders(std::vector<std::string>& folders) {
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::string& a, const std::string& b) { return case_blind(a) < case_blind(b); });
}

std::size_t NewestRelease(const std::vector<std::string>& folders, const std::string& backup_folder) {
    if (folders.empty()) throw std::runtime_error(texts::kNoReleaseFolder + backup_folder);
    std::size_t best = 0;
    int best_key = -1;
    // Every name is checked, so one that is not a date fails the step even when another is newer.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::optional<int> key = ReleaseKey(folders[i]);
        if (!key) throw std::runtime_error(texts::kBadReleaseFolderName + folders[i]);
        if (*key > best_key) {
            best_key = *key;
            best = i;
        }
    }
    return best;
}

std::string ReleaseLevel(const std::string& folder_path) {
    const std::size_t cut = folder_path.find_last_of('\\');
    const std::string name = cut == std::string::npos ? folder_path : folder_path.substr(cut + 1);
    // The first character (UTF-8: one lead byte and its continuation bytes) is not part of the level.
    std::size_t skip = name.empty() ? 0 : 1;
    while (skip < name.size() && (static_cast<unsigned char>(name[skip]) & 0xC0) == 0x80) ++skip;
    return name.substr(skip);
}

StepOutcome ReleaseStep(RunContext& run) {
    const std::string backup = run.target + "backup\\";
    std::vector<std::string> folders;
    run.services.operations.ListSubfolders(backup, folders);
    SortReleaseFolders(folders);
    const std::string chosen = folders[NewestRelease(folders, backup)];

    const std::string script = chosen + "\\Install.cmd";
    // A script that this distribution's could not replace is an earlier one, or anybody's: it is not run.
    if (WasNotCopied(run, script)) throw std::runtime_error(texts::kScriptNotRefreshed + script);
    run.services.process.SetCurrentFolder(chosen + "\\");
    std::uint32_t exit_code = 0;
    try {
        const CloseRefusal refusal(run.window);
        exit_code = run.services.operations.RunAndWait(script, "", 0, [&] { run.window.Pump(); });
    } catch (const std::exception& error) {
        run.observer.OnProgramEnded({ChildProgram::ReleaseScript, script, chosen + "\\", false, 0, error.what()});
        throw;
    }
    run.observer.OnProgramEnded({ChildProgram::ReleaseScript, script, chosen + "\\", true, exit_code});
    run.services.process.SetCurrentFolder(run.target);

    installation::UpdateReleaseLevel(run.target, ReleaseLevel(chosen), run.services.files, run.services.xml);
    return StepResult::Done;
}

}  // namespace holter::installation
