#pragma once
// An in-memory stand-in for the file system port: files (path -> bytes) and folders, with paths compared
// as Windows compares them (letter case ignored, Cyrillic included; "/" and "\" alike). Failures can be
// injected per path: a file that cannot be read, a path that cannot be written.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "common/ini/ini_text.h"
#include "platform/file_system.h"

namespace holter::test {

class FakeFileSystem : public platform::FileSystem {
public:
    // ---- set-up and inspection by tests
    void add_file(const std::string& path, std::string bytes) {
        files_[key(path)] = Entry{path, std::move(bytes)};
    }
    void add_folder(const std::string& path) { folders_.insert(key(path)); }
    void remove_file(const std::string& path) { files_.erase(key(path)); }
    // The file is listed but reading it fails.
    void make_unreadable(const std::string& path) { unreadable_.insert(key(path)); }
    // Writing or replacing the file fails with an error naming it; its content stays.
    void make_unwritable(const std::string& path) { unwritable_.insert(key(path)); }
    std::optional<std::string> content(const std::string& path) const {
        const auto found = files_.find(key(path));
        return found == files_.end() ? std::nullopt : std::optional<std::string>(found->second.bytes);
    }
    std::size_t file_count() const { return files_.size(); }
    int writes() const { return writes_; }
    int replacements() const { return replacements_; }

    // ---- the port
    bool file_exists(const std::string& path) const override { return files_.count(key(path)) != 0; }
    bool folder_exists(const std::string& path) const override { return folders_.count(key(path)) != 0; }
    bool create_folder(const std::string& path) override {
        if (unwritable_.count(key(path))) return false;
        return folders_.insert(key(path)).second;
    }
    std::optional<std::string> read_file(const std::string& path) const override {
        if (unreadable_.count(key(path))) return std::nullopt;
        return content(path);
    }
    void write_file(const std::string& path, const std::string& bytes) override {
        check_writable(path);
        ++writes_;
        add_file(path, bytes);
    }
    void replace_file(const std::string& path, const std::string& bytes) override {
        check_writable(path);
        ++replacements_;
        add_file(path, bytes);
    }

    // The form under which paths are compared.
    static std::u16string key(const std::string& path) {
        std::u16string units = common::ini::utf8_to_utf16(path);
        for (char16_t& unit : units) unit = unit == u'/' ? u'\\' : common::ini::upper_case(unit);
        return units;
    }

private:
    struct Entry {
        std::string path;
        std::string bytes;
    };
    void check_writable(const std::string& path) const {
        if (unwritable_.count(key(path))) throw std::runtime_error("Cannot create file " + path + ": access denied");
    }

    std::map<std::u16string, Entry> files_;
    std::set<std::u16string> folders_, unreadable_, unwritable_;
    int writes_ = 0;
    int replacements_ = 0;
};

}  // namespace holter::test
