// The folder page's forward button: trimming, the refusals of an empty entry and a drive root, the
// trailing backslash, and the two folders it prepares (one level each, failures left to the installation).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main/wizard/folder_page.h"

using holter::main::CheckInstallFolder;
using holter::main::FolderVerdict;
using holter::main::PrepareInstallFolder;
using holter::main::TrimControl;

namespace {

// Folders only, as Windows treats them for creation: one level whose parent exists, names without the
// characters Windows forbids. Paths are compared without their trailing backslashes; "" is the
// process's current folder, which always exists.
class FolderOnlyFileSystem final : public holter::platform::FileSystem {
public:
    explicit FolderOnlyFileSystem(std::set<std::string> existing) : folders_(std::move(existing)) {}

    bool file_exists(const std::string&) const override { return false; }
    bool folder_exists(const std::string& path) const override { return folders_.count(Key(path)) > 0; }
    bool create_folder(const std::string& path) override {
        attempts.push_back(path);
        const std::string key = Key(path);
        const auto slash = key.rfind('\\');
        const std::string parent = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
        if (folders_.count(key) || !(parent.empty() || folders_.count(parent))) return false;
        if (name.empty() || name.find_first_of("<>:\"/|?*") != std::string::npos) return false;
        folders_.insert(key);
        created.push_back(key);
        return true;
    }
    std::optional<std::string> read_file(const std::string&) const override { return std::nullopt; }
    void write_file(const std::string&, const std::string&) override { ADD_FAILURE() << "the folder page writes no file"; }

    std::vector<std::string> attempts;
    std::vector<std::string> created;

private:
    static std::string Key(std::string path) {
        while (!path.empty() && path.back() == '\\') path.pop_back();
        return path;
    }
    std::set<std::string> folders_;
};

const std::set<std::string> kDrives = {"C:", "D:"};

}  // namespace

TEST(FolderPage, TrimRemovesBlanksAndControlCharactersOnlyAtTheEnds) {
    const struct {
        const char* typed;
        const char* trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n\x01\x1f ", ""},
        {"  C:\\Hol ter  ", "C:\\Hol ter"},
        {"\x7f" "C:\\x\x7f", "\x7f" "C:\\x\x7f"},  // DEL (127) is above 32 and stays
        {"\xc2\xa0Ж\xc2\xa0", "\xc2\xa0Ж\xc2\xa0"},  // a no-break space is not a control character
        {"\x02" "C:\\A\x1e\x1f", "C:\\A"},
        {"a\tb", "a\tb"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimControl(c.typed), c.trimmed) << '"' << c.typed << '"';
}

TEST(FolderPage, ForwardChecksTheTypedFolder) {
    const struct {
        const char* typed;
        FolderVerdict verdict;
        const char* shown;  // what the edit shows afterwards
    } cases[] = {
        {"", FolderVerdict::Empty, ""},
        {"    ", FolderVerdict::Empty, "    "},            // blanks only: unchanged, like an empty entry
        {"\t\r\n\x01", FolderVerdict::Empty, "\t\r\n\x01"},
        {"C:\\", FolderVerdict::Root, "C:\\"},
        {"C:", FolderVerdict::Root, "C:\\"},                 // normalised before the root test
        {"  c:  ", FolderVerdict::Root, "c:\\"},
        {"\\", FolderVerdict::Root, "\\"},
        {"ab", FolderVerdict::Root, "ab\\"},                 // a two-letter relative entry
        {"Жк", FolderVerdict::Root, "Жк\\"},                 // three characters, though five bytes
        {"\xF0\x9F\x93\x81\\", FolderVerdict::Root, "\xF0\x9F\x93\x81\\"},  // one emoji = two UTF-16 units
        {"abc", FolderVerdict::Accepted, "abc\\"},
        {"Holter", FolderVerdict::Accepted, "Holter\\"},
        {" D:\\Soft ", FolderVerdict::Accepted, "D:\\Soft\\"},
        {"\\\\server\\share", FolderVerdict::Accepted, "\\\\server\\share\\"},
        {"C:\\Program Files\\Ордалин Холтер", FolderVerdict::Accepted, "C:\\Program Files\\Ордалин Холтер\\"},
        {"\x01" "C:\\Holter\x1f", FolderVerdict::Accepted, "C:\\Holter\\"},
        {"C:\\Holter\\", FolderVerdict::Accepted, "C:\\Holter\\"},
        {"C:\\Holter\\\\", FolderVerdict::Accepted, "C:\\Holter\\\\"},  // two backslashes stay two
        {"C:\\a<b>|c?", FolderVerdict::Accepted, "C:\\a<b>|c?\\"},      // forbidden characters pass the page
    };
    for (const auto& c : cases) {
        const auto check = CheckInstallFolder(c.typed);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(check.text, c.shown) << '"' << c.typed << '"';
    }
}

TEST(FolderPage, PreparesTheFolderAndItsSettingsOneLevelEach) {
    const struct {
        const char* typed;
        std::set<std::string> existing;
        std::vector<std::string> created;
    } cases[] = {
        {"C:\\Holter", kDrives, {"C:\\Holter", "C:\\Holter\\Settings"}},
        {" D:\\Soft ", kDrives, {"D:\\Soft", "D:\\Soft\\Settings"}},
        {"C:\\Program Files\\Ордалин", {"C:", "C:\\Program Files"}, {"C:\\Program Files\\Ордалин", "C:\\Program Files\\Ордалин\\Settings"}},
        {"Holter", kDrives, {"Holter", "Holter\\Settings"}},  // under the current folder
        {"C:\\Holter", {"C:", "C:\\Holter"}, {"C:\\Holter\\Settings"}},         // an existing folder is left alone
        {"C:\\Holter", {"C:", "C:\\Holter", "C:\\Holter\\Settings"}, {}},       // a repeated press creates nothing
        {"C:\\A\\B", kDrives, {}},                     // two levels below an existing folder: nothing
        {"\\\\server\\share", kDrives, {}},            // not reachable here: nothing, silently
        {"C:\\a<b>|c?", kDrives, {}},                  // a name Windows forbids: nothing, silently
    };
    for (const auto& c : cases) {
        const auto check = CheckInstallFolder(c.typed);
        ASSERT_EQ(check.verdict, FolderVerdict::Accepted) << c.typed;
        FolderOnlyFileSystem files(c.existing);
        EXPECT_NO_THROW(PrepareInstallFolder(check.text, files)) << c.typed;
        EXPECT_EQ(files.created, c.created) << c.typed;
        // The folder is always checked before its Settings\, and only missing folders are attempted.
        for (const auto& attempt : files.attempts) EXPECT_EQ(c.existing.count(attempt.substr(0, attempt.size() - 1)), 0u) << attempt;
        if (files.attempts.size() == 2) {
            EXPECT_EQ(files.attempts[1], check.text + "Settings\\");
        }
    }
}
