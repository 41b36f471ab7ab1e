/*
 * Keeps every file and folder in one map under uninstall::PathKey of the path without trailing
 * backslashes, each node holding the path as first given, whether it is a folder, and its stamp.
 * List returns every deeper node, the whole subtree, relative to the folder. Removal methods check
 * the in-use and link sets before erasing and add each removal to the journal, folders with a
 * trailing backslash.
 */
#pragma once
// An in-memory stand-in for the folder-tree port: files with sizes and times, and folders, under full
// paths compared as Windows compares them. Files can be marked as in use (they cannot be removed), and
// every removal is journalled.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/uninstall/install_record.h"
#include "platform/file_tree.h"

namespace holter::test {

class FakeFileTree : public platform::FileTree {
public:
    // Assigning by key replaces any node already there, so a file can be turned into a folder
    // under the same path.
    void add_folder(const std::string& path) { nodes_[key(path)] = {trimmed(path), true, {}}; }
    void add_file(const std::string& path, platform::FileStamp stamp) { nodes_[key(path)] = {trimmed(path), false, stamp}; }
    void make_in_use(const std::string& path) { in_use_.insert(key(path)); }
    // The file at `path` becomes a link (a symbolic link or a junction in its place).
    void make_link(const std::string& path) { links_.insert(key(path)); }
    bool exists(const std::string& path) const { return nodes_.count(key(path)) != 0; }
    const std::vector<std::string>& removals() const { return removals_; }

    std::vector<platform::TreeEntry> List(const std::string& folder) const override {
        // For folder "C:\A\" the trimmed length is 4, so node path "C:\A\b.txt" is listed as
        // "b.txt"; this relies on the stored path and the given folder having equally long
        // prefixes.
        const std::u16string base = key(folder);
        std::vector<platform::TreeEntry> entries;
        // Keys sort a folder before what it holds.
        for (const auto& [node_key, node] : nodes_)
            if (node_key.size() > base.size() + 1 && node_key.compare(0, base.size(), base) == 0 &&
                node_key[base.size()] == u'\\')
                entries.push_back({node.path.substr(trimmed(folder).size() + 1), node.folder, node.stamp});
        return entries;
    }
    std::optional<platform::FileStamp> Stamp(const std::string& path) const override {
        const auto found = nodes_.find(key(path));
        if (found == nodes_.end() || found->second.folder) return std::nullopt;
        return found->second.stamp;
    }
    bool RemoveFile(const std::string& path) override {
        const auto found = nodes_.find(key(path));
        // Missing, a folder and in use all give the same false.
        if (found == nodes_.end() || found->second.folder || in_use_.count(key(path))) return false;
        nodes_.erase(found);
        removals_.push_back(trimmed(path));
        return true;
    }
    platform::ListedRemoval RemoveListedFile(const std::string& path, const platform::FileStamp& listed,
                                             const std::string& within) override {
        const auto found = nodes_.find(key(path));
        // Every "kept" check runs before the in-use check, so an in-use file whose stamp changed
        // is kept, not reported as failed.
        if (found == nodes_.end() || found->second.folder || links_.count(key(path)) || found->second.stamp != listed ||
            !uninstall::IsWithin(path, trimmed(within)))
            return platform::ListedRemoval::kept;
        if (in_use_.count(key(path))) return platform::ListedRemoval::failed;
        nodes_.erase(found);
        removals_.push_back(trimmed(path));
        return platform::ListedRemoval::removed;
    }
    bool RemoveEmptyFolder(const std::string& path) override {
        const auto found = nodes_.find(key(path));
        // List returns all descendants, so any file or folder at any depth keeps the folder.
        if (found == nodes_.end() || !found->second.folder || !List(path).empty()) return false;
        nodes_.erase(found);
        removals_.push_back(trimmed(path) + "\\");
        return true;
    }

private:
    // Only backslashes are stripped, so a trailing "/" stays part of the path.
    static std::string trimmed(std::string path) {
        while (!path.empty() && path.back() == '\\') path.pop_back();
        return path;
    }
    static std::u16string key(const std::string& path) { return uninstall::PathKey(trimmed(path)); }

    struct Node {
        std::string path;
        bool folder;
        platform::FileStamp stamp;
    };
    std::map<std::u16string, Node> nodes_;
    std::set<std::u16string> in_use_, links_;
    std::vector<std::string> removals_;
};

}  // namespace holter::test
