// The folder page's preparation against the real file system: the folder and its Settings\ are made one
// level each; a folder two levels down, or one whose name Windows forbids, is silently not made.
// The native tests model the same rules in their fake.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "main/installation/install_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "scratch_folder.h"

namespace {

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(holter::win32::widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TEST(FolderPagePrepare, MakesOneLevelEachAndIgnoresWhatCannotBeMade) {
    const struct {
        const char* entry;  // typed below the scratch folder
        bool made;          // the folder and its Settings\ exist afterwards
    } cases[] = {
        {"Ордалин Холтер", true},
        {"  Soft  ", true},
        {"A\\B", false},         // its parent A does not exist
        {"a<b>|c?", false},      // a name Windows forbids
    };
    for (const auto& c : cases) {
        holter::test::ScratchFolder scratch;
        const auto check = holter::installation::CheckInstallFolder(scratch.path() + c.entry);
        ASSERT_EQ(check.verdict, holter::installation::FolderVerdict::Accepted) << c.entry;
        holter::win32::Win32FileSystem files;
        EXPECT_NO_THROW(holter::installation::PrepareInstallFolder(check.text, files)) << c.entry;
        EXPECT_EQ(IsFolder(check.text), c.made) << c.entry;
        EXPECT_EQ(IsFolder(check.text + "Settings\\"), c.made) << c.entry;
        // A repeated press leaves what exists alone.
        EXPECT_NO_THROW(holter::installation::PrepareInstallFolder(check.text, files));
        EXPECT_EQ(IsFolder(check.text + "Settings\\"), c.made) << c.entry;
    }
}
