/*
 * Decides, for each recorded file and folder and each unrecorded file, whether it goes or stays.
 * It works from the record and a listing of the folder and touches nothing on disk. Recorded files
 * come first, then unrecorded files, then folders deepest first. removed_paths collects every path
 * that is to go, so a folder's check can tell which entries below it will have vanished by then.
 * Protected paths stay whatever the record says.
 */
#include "main/uninstall/removal_plan.h"

#include <algorithm>
#include <map>
#include <set>

namespace holter::uninstall {
namespace {

// Compares whole relative paths, so only the record and the uninstaller at the folder's top level
// are left out.
bool is_own_file(const std::string& path) {
    return SamePath(path, kRecordFileName) || SamePath(path, kUninstallerFileName);
}

// The folder as it is now, looked up by path as Windows compares paths.
class Listing {
public:
    // Keyed by PathKey so that a recorded path finds its listed file in whatever letter case
    // Windows treats as the same. The pointers point into `now`, which must outlive the Listing.
    explicit Listing(const std::vector<platform::TreeEntry>& now) {
        for (const auto& entry : now) by_key_[PathKey(entry.path)] = &entry;
    }
    const platform::TreeEntry* find(const std::string& path) const {
        const auto found = by_key_.find(PathKey(path));
        return found == by_key_.end() ? nullptr : found->second;
    }

private:
    std::map<std::u16string, const platform::TreeEntry*> by_key_;
};

// Depth counts separators: "A\B\C" has depth 2, and "A" has depth 0.
size_t depth(const std::string& path) { return std::count(path.begin(), path.end(), '\\'); }

}  // namespace

// The checks run in a fixed order: database, settings, then the log. `reason` is written only when
// the path is protected.
bool IsProtected(const std::string& path, Reason& reason) {
    if (IsWithin(path, kDatabaseFolder)) {
        reason = Reason::database;
        return true;
    }
    if (IsWithin(path, kSettingsFolder)) {
        reason = Reason::settings;
        return true;
    }
    if (SamePath(path, kInstallLogName)) {
        reason = Reason::install_log;
        return true;
    }
    return false;
}

RemovalPlan PlanRemoval(const InstallRecord& record, const std::vector<platform::TreeEntry>& now) {
    RemovalPlan plan;
    const Listing listing(now);
    std::set<std::u16string> recorded_files, removed_paths;

    // Files: what the installation laid down, as it is now.
    for (const auto& recorded : record.files) {
        // A path recorded twice is decided once, by its first record line.
        if (is_own_file(recorded.path) || !recorded_files.insert(PathKey(recorded.path)).second) continue;
        Decision decision{recorded.path, false, Verdict::keep, Reason::unchanged};
        const platform::TreeEntry* found = listing.find(recorded.path);
        // A protected file keeps its protection reason. It is reported as absent when it is
        // already gone and kept otherwise.
        if (IsProtected(recorded.path, decision.reason)) {
            decision.verdict = found ? Verdict::keep : Verdict::absent;
        } else if (!found || found->folder) {
            decision.verdict = Verdict::absent;
            decision.reason = Reason::missing;
        } else if (found->stamp == recorded.stamp) {
            decision.verdict = Verdict::remove;
        } else {
            decision.reason = Reason::changed;
        }
        if (decision.verdict == Verdict::remove) removed_paths.insert(PathKey(decision.path));
        plan.files.push_back(decision);
    }
    // Files nobody recorded: the clinic's own, kept.
    for (const auto& entry : now) {
        if (entry.folder || is_own_file(entry.path)) continue;
        if (recorded_files.count(PathKey(entry.path))) continue;
        Decision decision{entry.path, false, Verdict::keep, Reason::not_recorded};
        // The return value is not needed: a protected path only has its reason turned from
        // not_recorded into database, settings or install_log.
        IsProtected(entry.path, decision.reason);
        plan.files.push_back(decision);
    }

    // Folders, deepest first: a folder goes when everything below it goes.
    std::vector<std::string> folders = record.folders;
    // The stable sort keeps the record's order among folders of equal depth.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
    for (const auto& folder : folders) {
        Decision decision{folder, true, Verdict::remove, Reason::emptied};
        const platform::TreeEntry* found = listing.find(folder);
        if (IsProtected(folder, decision.reason)) {
            decision.verdict = found ? Verdict::keep : Verdict::absent;
        } else if (!found || !found->folder) {
            decision.verdict = Verdict::absent;
            decision.reason = Reason::missing;
        } else {
            // Any listed entry strictly below the folder that is neither going nor one of the
            // uninstaller's own files keeps the folder. Deeper folders that go were added to
            // removed_paths first, so "A\B" going does not hold "A" back.
            for (const auto& entry : now)
                if (entry.path.size() > folder.size() && IsWithin(entry.path, folder) &&
                    !removed_paths.count(PathKey(entry.path)) && !is_own_file(entry.path)) {
                    decision.verdict = Verdict::keep;
                    decision.reason = Reason::holds_files;
                    break;
                }
        }
        if (decision.verdict == Verdict::remove) removed_paths.insert(PathKey(decision.path));
        plan.folders.push_back(decision);
    }
    return plan;
}

}  // namespace holter::uninstall
