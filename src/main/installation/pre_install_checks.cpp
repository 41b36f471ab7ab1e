#include "main/installation/pre_install_checks.h"

#include <algorithm>

#include "main/installation/installation_plan.h"
#include "main/installation/installation_texts.h"
#include "platform/folder_paths.h"

namespace holter::installation {
namespace {

// A tree that the run copies after the point of no return, from the distribution into the target.
struct TreeCopy {
    std::string from;  // relative to the distribution folder, no trailing "\"
    std::string to;    // relative to the target folder, "" or ending in "\"
};

std::vector<TreeCopy> TreeCopies(const InstallationChoices& choices) {
    std::vector<TreeCopy> trees;
    if (choices.install_driver) trees.push_back({"FTDIDriverInstall", "FTDIDriverInstall\\"});
    trees.push_back({"backup", "backup\\"});
    trees.push_back({"Updater", ""});
    return trees;
}

// The nearest folder of `path` (itself or above) that exists: the volume's free space is asked there.
std::optional<std::string> ExistingFolder(const platform::FileSystem& files, const std::string& path) {
    std::vector<std::string> levels = platform::folder_levels(path);
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        if (files.FolderExists(*level)) return *level;
    // Only the drive or share root is there.
    if (levels.empty()) return std::nullopt;
    return levels.front().substr(0, levels.front().rfind('\\') + 1);
}

std::string Relative(const std::string& path, const std::string& folder) { return path.substr(folder.size()); }

class Checker {
public:
    Checker(const InstallationServices& services, const std::string& distribution, const std::string& target)
        : services_(services), distribution_(distribution), target_(target) {}

    // A file that the run copies into `dest`; `journalled` when its old copy is kept until the point of
    // no return (the whole new file then takes room), otherwise the new file takes the old one's place.
    void Source(const std::string& source, std::uint64_t size, const std::string& dest, bool journalled) {
        ++found_.files_checked;
        if (const auto failure = services_.checks.ReadFailure(source)) {
            found_.missing.push_back(Relative(source, distribution_) + texts::kUnreadable + *failure + ")");
            return;
        }
        const std::optional<std::uint64_t> old_size = services_.checks.FileSize(dest);
        if (old_size) Replaced(dest);
        found_.bytes_needed += journalled || !old_size ? size : size - std::min(size, *old_size);
    }
    void Missing(const std::string& source) {
        ++found_.files_checked;
        found_.missing.push_back(Relative(source, distribution_));
    }
    // A file of the target that the run replaces.
    void Replaced(const std::string& path) {
        if (auto held = services_.checks.HeldOpen(path)) found_.held.push_back({path, std::move(*held)});
    }
    CheckFindings Done() {
        found_.bytes_needed += kRoomMargin;
        if (const auto folder = ExistingFolder(services_.files, target_))
            found_.bytes_free = services_.checks.FreeBytes(*folder);
        return std::move(found_);
    }

private:
    const InstallationServices& services_;
    const std::string& distribution_;
    const std::string& target_;
    CheckFindings found_;
};

}  // namespace

CheckFindings CheckBeforeInstalling(const InstallationServices& services, const InstallationChoices& choices,
                                    const std::string& distribution, const std::string& target) {
    Checker checker(services, distribution, target);
    // The copies before the point of no return, file by file. The clinic's database is copied only
    // when the target has none; it is never replaced.
    for (InstallStep group : {InstallStep::DatabaseFile, InstallStep::EngineFiles, InstallStep::LanguageFiles,
                              InstallStep::EngineFunctions, InstallStep::SuiteLibraries}) {
        for (const FileCopy& copy : PlanCopies(group, distribution, target, choices.engine_variant)) {
            if (group == InstallStep::DatabaseFile && services.files.FileExists(copy.dest)) continue;
            if (const auto size = services.checks.FileSize(copy.source))
                checker.Source(copy.source, *size, copy.dest, true);
            else
                checker.Missing(copy.source);
        }
    }
    // The settings files that a repeated installation edits in place.
    checker.Replaced(target + "Settings\\holter.ini");
    if (choices.second_brand) checker.Replaced(target + "btooth.ini");
    // The trees copied afterwards: whatever they hold must be readable, and their files replace the
    // target's directly.
    for (const TreeCopy& tree : TreeCopies(choices))
        for (const platform::TreeFile& file : services.checks.TreeFiles(distribution + tree.from))
            checker.Source(distribution + tree.from + "\\" + file.path, file.size, target + tree.to + file.path, false);
    return checker.Done();
}

std::string MissingFilesMessage(const CheckFindings& found) {
    std::string message = texts::kMissingFiles;
    for (const std::string& file : found.missing) message += "\n" + file;
    return message;
}

std::string HeldFilesMessage(const CheckFindings& found) {
    std::string message = texts::kHeldFiles;
    for (const HeldFile& file : found.held) {
        message += "\n" + file.path;
        if (!file.held.programs.empty()) {
            message += " (";
            for (std::size_t i = 0; i < file.held.programs.size(); ++i)
                message += (i ? ", " : "") + file.held.programs[i];
            message += ")";
        }
    }
    return message + "\n\n" + texts::kHeldFilesAdvice;
}

}  // namespace holter::installation
