// The folder page's forward button: trimming, the refusals of an empty entry and a drive root, the
// trailing backslash, and the two folders it prepares (one level each, failures left to the installation).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "main/installation/install_folder.h"

using holter::installation::CheckInstallFolder;
using holter::installation::FolderVerdict;
using holter::installation::PrepareInstallFolder;
using holter::installation::TrimControl;

namespace {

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
        // A drive root in another spelling is refused, and the edit keeps what was typed (with its backslash).
        {"C:/", FolderVerdict::Root, "C:/\\"},
        {"C:\\\\", FolderVerdict::Root, "C:\\\\"},
        {"C:\\.", FolderVerdict::Root, "C:\\.\\"},
        {"D:\\.\\.\\", FolderVerdict::Root, "D:\\.\\.\\"},
        {"C:\\Holter\\..", FolderVerdict::Root, "C:\\Holter\\..\\"},
        {"C:\\..\\..", FolderVerdict::Root, "C:\\..\\..\\"},
        {"c:/.//", FolderVerdict::Root, "c:/.//\\"},
        {"\\\\?\\C:\\", FolderVerdict::Root, "\\\\?\\C:\\"},
        {"\\\\?\\C:", FolderVerdict::Root, "\\\\?\\C:\\"},
        {"\\\\.\\D:\\", FolderVerdict::Root, "\\\\.\\D:\\"},
        {"//?/C:/", FolderVerdict::Root, "//?/C:/\\"},
        {"\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\", FolderVerdict::Root,
         "\\\\?\\Volume{0b1c2d3e-0000-0000-0000-100000000000}\\"},
        {"\\\\.\\", FolderVerdict::Root, "\\\\.\\"},
        {"\\Holter\\..\\", FolderVerdict::Root, "\\Holter\\..\\"},  // the current drive's root
        // Folders below a root stay accepted in every spelling; so does a share and its long form.
        {"C:/Holter", FolderVerdict::Accepted, "C:/Holter\\"},
        {"C:\\.\\Holter", FolderVerdict::Accepted, "C:\\.\\Holter\\"},
        {"C:\\A\\..\\Holter", FolderVerdict::Accepted, "C:\\A\\..\\Holter\\"},
        {"\\\\?\\C:\\Holter", FolderVerdict::Accepted, "\\\\?\\C:\\Holter\\"},
        {"\\\\?\\UNC\\server\\share", FolderVerdict::Accepted, "\\\\?\\UNC\\server\\share\\"},
        {"//server/share", FolderVerdict::Accepted, "//server/share\\"},
        {"\\\\server\\share\\..", FolderVerdict::Accepted, "\\\\server\\share\\..\\"},
        {"C:...", FolderVerdict::Accepted, "C:...\\"},  // "..." is a folder's name, not a step up
    };
    for (const auto& c : cases) {
        const auto check = CheckInstallFolder(c.typed);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(check.text, c.shown) << '"' << c.typed << '"';
    }
}

TEST(FolderPage, RelativeEntriesAreFollowedFromTheDistributionFolder) {
    // The distribution folder lies two levels below its drive's root; the edit keeps what was typed.
    const std::string base = "D:\\Дистрибутив\\Ордалин\\";
    const struct {
        const char* typed;
        FolderVerdict verdict;
    } cases[] = {
        {"..\\..", FolderVerdict::Root},
        {"../..", FolderVerdict::Root},
        {"..\\..\\..\\..", FolderVerdict::Root},  // never above the root
        {".\\..\\.\\..\\", FolderVerdict::Root},
        {"Holter\\..\\..\\..", FolderVerdict::Root},
        {"..\\.", FolderVerdict::Accepted},  // D:\Дистрибутив
        {"..\\..\\Holter", FolderVerdict::Accepted},  // D:\Holter
        {"Holter", FolderVerdict::Accepted},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckInstallFolder(c.typed, base).verdict, c.verdict) << '"' << c.typed << '"';
        const std::string shown = std::string(c.typed) + (std::string(c.typed).ends_with('\\') ? "" : "\\");
        EXPECT_EQ(CheckInstallFolder(c.typed, base).text, shown) << '"' << c.typed << '"';
    }
    // A distribution at a drive's root: every climb ends there.
    EXPECT_EQ(CheckInstallFolder("..\\.", "E:\\").verdict, FolderVerdict::Root);
    EXPECT_EQ(CheckInstallFolder("Holter", "E:\\").verdict, FolderVerdict::Accepted);
    // From a share, a climb stays on the share: that is not a drive root.
    EXPECT_EQ(CheckInstallFolder("..\\..", "\\\\server\\share\\dist\\").verdict, FolderVerdict::Accepted);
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
        holter::test::FakeFileSystem files;
        for (const auto& folder : c.existing) files.add_folder(folder);
        EXPECT_NO_THROW(PrepareInstallFolder(check.text, files)) << c.typed;
        EXPECT_EQ(files.created_folders(), c.created) << c.typed;
        EXPECT_EQ(files.file_count(), 0u) << "the folder page writes no file";
        // The folder is always checked before its Settings\, and only missing folders are attempted.
        const auto& attempts = files.folder_attempts();
        for (const auto& attempt : attempts) EXPECT_EQ(c.existing.count(attempt.substr(0, attempt.size() - 1)), 0u) << attempt;
        if (attempts.size() == 2) {
            EXPECT_EQ(attempts[1], check.text + "Settings\\");
        }
    }
}
