#pragma once
// An in-memory stand-in for the file system port: files (path -> bytes) and folders, with paths compared
// as Windows compares them (letter case ignored, Cyrillic included; "/" and "\" alike; a trailing
// separator and doubled separators inside a path make no difference). Folders are created as Windows
// creates them: one level whose parent exists, with a name Windows allows; drive roots always exist and
// a relative name lies under the current folder. Failures can be injected per path: a file that cannot
// be read, a path that cannot be written, a path on a disk that fills up part-way. Writes and replacements
// fail as the Windows adapter's do: WriteWholeFile leaves what it wrote before the failure, ReplaceWholeFile leaves
// the old file (or no file) as it was.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ini/ini_text.h"
#include "platform/file_system.h"

namespace holter::test {

class FakeFileSystem : public platform::FileSystem {
public:
    FakeFileSystem() = default;
    FakeFileSystem(std::initializer_list<std::string> existing_folders) {
        for (const auto& folder : existing_folders) add_folder(folder);
    }

    // ---- set-up and inspection by tests
    void add_file(const std::string& path, std::string bytes) {
        files_[key(path)] = std::move(bytes);
    }
    void add_folder(const std::string& path) { folders_.insert(key(path)); }
    // The file is listed but reading it fails.
    void make_unreadable(const std::string& path) { unreadable_.insert(key(path)); }
    // Writing or replacing the file fails with an error naming it; its content stays.
    void make_unwritable(const std::string& path) { unwritable_.insert(key(path)); }
    // The disk fills up after this many bytes of the file: a write creates the file, keeps that many bytes
    // and fails; a replacement fails and keeps the old file.
    void fill_disk_after(const std::string& path, std::size_t bytes) { disk_room_[key(path)] = bytes; }
    std::optional<std::string> content(const std::string& path) const {
        const auto found = files_.find(key(path));
        return found == files_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::size_t file_count() const { return files_.size(); }
    // Every CreateFolder call, as asked, and the folders it really created (without trailing separators).
    const std::vector<std::string>& folder_attempts() const { return folder_attempts_; }
    const std::vector<std::string>& created_folders() const { return created_folders_; }
    int writes() const { return writes_; }
    int replacements() const { return replacements_; }

    // ---- the port
    bool FileExists(const std::string& path) const override { return files_.count(key(path)) != 0; }
    bool FolderExists(const std::string& path) const override {
        const std::u16string folder = key(path);
        return is_drive(folder) || folders_.count(folder) != 0;
    }
    bool CreateFolder(const std::string& path) override {
        folder_attempts_.push_back(path);
        const std::u16string folder = key(path);
        const size_t cut = folder.rfind(u'\\');
        const std::u16string name = cut == std::u16string::npos ? folder : folder.substr(cut + 1);
        const bool parent_exists = cut == std::u16string::npos || is_drive(folder.substr(0, cut)) ||
                                   folders_.count(folder.substr(0, cut)) != 0;
        if (unwritable_.count(folder) || FolderExists(path) || !parent_exists || name.empty() ||
            name.find_first_of(u"<>:\"/|?*") != std::u16string::npos)
            return false;
        folders_.insert(folder);
        created_folders_.push_back(common::ini::utf16_to_utf8(normalised(common::ini::utf8_to_utf16(path), false)));
        return true;
    }
    std::optional<std::string> ReadWholeFile(const std::string& path) const override {
        if (unreadable_.count(key(path))) return std::nullopt;
        return content(path);
    }
    void WriteWholeFile(const std::string& path, const std::string& bytes) override {
        check_writable(path);
        ++writes_;
        if (const auto room = disk_room_.find(key(path)); room != disk_room_.end() && room->second < bytes.size()) {
            add_file(path, bytes.substr(0, room->second));
            throw std::runtime_error("Не удалось записать файл " + path + ": Недостаточно места на диске.");
        }
        add_file(path, bytes);
    }
    bool RemoveFile(const std::string& path) override { return files_.erase(key(path)) != 0; }
    void ReplaceWholeFile(const std::string& path, const std::string& bytes,
                          const std::string& keep_old_as = {}) override {
        check_writable(path);
        ++replacements_;
        if (const auto room = disk_room_.find(key(path)); room != disk_room_.end() && room->second < bytes.size())
            throw std::runtime_error("Не удалось записать новую копию файла " + path + ": Недостаточно места на диске.");
        if (!keep_old_as.empty()) rename_file(path, keep_old_as);
        add_file(path, bytes);
    }

    // ---- what the routines' fake does on top of the port
    // Moves a file's content to another name (replacing a file there); false when there is none.
    bool rename_file(const std::string& from, const std::string& to) {
        const auto found = files_.find(key(from));
        if (found == files_.end()) return false;
        std::string bytes = std::move(found->second);
        files_.erase(found);
        files_[key(to)] = std::move(bytes);
        return true;
    }
    // Removes a folder that holds nothing; false otherwise.
    bool remove_empty_folder(const std::string& path) {
        const std::u16string folder = key(path);
        if (!folders_.count(folder)) return false;
        const auto inside = [&](const std::u16string& other) {
            return other.size() > folder.size() && other.compare(0, folder.size(), folder) == 0 &&
                   other[folder.size()] == u'\\';
        };
        for (const auto& [file, bytes] : files_)
            if (inside(file)) return false;
        for (const auto& other : folders_)
            if (inside(other)) return false;
        folders_.erase(folder);
        return true;
    }
    // Every file with its content and every folder, by the key its path compares under: two states of the
    // disk are the same when their snapshots are equal.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> state;
        for (const auto& [file, bytes] : files_) state[common::ini::utf16_to_utf8(file)] = "file: " + bytes;
        for (const auto& folder : folders_) state[common::ini::utf16_to_utf8(folder)] = "folder";
        return state;
    }

    // The form under which paths are compared: upper case, "\" only, separators doubled after a UNC
    // path's leading pair counted once, no trailing separator.
    static std::u16string key(const std::string& path) { return normalised(common::ini::utf8_to_utf16(path), true); }

private:
    static std::u16string normalised(const std::u16string& path, bool upper_case) {
        std::u16string units;
        for (char16_t unit : path) {
            if (unit == u'/') unit = u'\\';
            if (upper_case) unit = common::ini::upper_case(unit);
            if (unit == u'\\' && units.size() >= 2 && units.back() == u'\\') continue;
            units += unit;
        }
        while (units.size() > 1 && units.back() == u'\\') units.pop_back();
        return units;
    }
    static bool is_drive(const std::u16string& folder) {
        return folder.size() == 2 && folder[1] == u':' && folder[0] >= u'A' && folder[0] <= u'Z';
    }
    void check_writable(const std::string& path) const {
        if (unwritable_.count(key(path))) throw std::runtime_error("Не удалось создать файл " + path + ": Отказано в доступе.");
    }

    std::map<std::u16string, std::string> files_;  // by key(path)
    std::map<std::u16string, std::size_t> disk_room_;
    std::set<std::u16string> folders_, unreadable_, unwritable_;
    std::vector<std::string> folder_attempts_, created_folders_;
    int writes_ = 0;
    int replacements_ = 0;
};

}  // namespace holter::test
