// The uninstaller's adapters against the real services: the folder tree (listing with sizes and times,
// removing read-only files and only empty folders, appending to a log), the registry's programs-list
// entry in either hive, and a whole record-then-remove round over both.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/uninstall/install_changes.h"
#include "main/uninstall/programs_entry.h"
#include "main/uninstall/uninstall_run.h"
#include "main/uninstall/win32/self_removal.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_tree.h"
#include "platform/win32/win32_registry.h"
#include "scratch_folder.h"

namespace holter {
namespace {

using platform::RegistryHive;

// Searches linearly by relative path and returns a pointer into `entries`, or nullptr when no
// entry matches. Callers subtract `entries.data()` from the pointer to get a position, so it stays
// valid only while that vector lives.
const platform::TreeEntry* find(const std::vector<platform::TreeEntry>& entries, const std::string& path) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.path == path; });
    return found == entries.end() ? nullptr : &*found;
}

// The scratch tree holds exactly four entries: `udf`, its hidden Cyrillic subfolder, the hidden
// read-only library inside it, and `firebird.conf`. Paths come back relative to the listed folder,
// joined with backslashes, so hidden items and non-ASCII names must both survive the listing.
TEST(UninstallFileTree, ListsEveryLevelWithSizesAndTimesHiddenFilesIncluded) {
    test::ScratchFolder scratch;
    test::make_folder(scratch / "udf");
    test::make_folder(scratch / "udf\\Подпапка", FILE_ATTRIBUTE_HIDDEN);
    test::write_bytes(scratch / "udf\\Подпапка\\скрытый.dll", "12345", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    test::write_bytes(scratch / "firebird.conf", "abc");
    // A fixed write time lets the stamp be compared exactly: `firebird.conf` holds "abc", so its
    // expected stamp is size 3 with this time.
    const ULONGLONG time = test::file_time(2021, 1, 1, 10, 0, 0, 0);
    test::set_write_time(scratch / "firebird.conf", time);

    const auto entries = win32::Win32FileTree().List(scratch.path());
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_NE(find(entries, "firebird.conf"), nullptr);
    EXPECT_EQ(find(entries, "firebird.conf")->stamp, (platform::FileStamp{3, time}));
    ASSERT_NE(find(entries, "udf\\Подпапка\\скрытый.dll"), nullptr);
    EXPECT_EQ(find(entries, "udf\\Подпапка\\скрытый.dll")->stamp.size, 5u);
    EXPECT_TRUE(find(entries, "udf\\Подпапка")->folder);
    // A folder comes before what it holds.
    const auto at = [&](const std::string& path) { return find(entries, path) - entries.data(); };
    EXPECT_LT(at("udf"), at("udf\\Подпапка"));
    EXPECT_LT(at("udf\\Подпапка"), at("udf\\Подпапка\\скрытый.dll"));
    EXPECT_EQ(win32::Win32FileTree().Stamp(scratch / "firebird.conf"), (platform::FileStamp{3, time}));
    // Only files have a stamp; asking for a folder's stamp gives an empty result.
    EXPECT_FALSE(win32::Win32FileTree().Stamp(scratch / "udf"));
    // A folder that does not exist lists as empty rather than failing.
    EXPECT_TRUE(win32::Win32FileTree().List(scratch / "нет такой\\").empty());
}

// `RemoveFile` must get past the read-only attribute of `a.dll`. `RemoveEmptyFolder` must refuse
// `udf` while it still holds the file and leave that file in place. A second removal of the same
// file reports false because it is already gone.
TEST(UninstallFileTree, RemovesReadOnlyFilesAndOnlyEmptyFolders) {
    test::ScratchFolder scratch;
    test::make_folder(scratch / "udf");
    test::write_bytes(scratch / "udf\\a.dll", "a", FILE_ATTRIBUTE_READONLY);
    win32::Win32FileTree tree;
    EXPECT_FALSE(tree.RemoveEmptyFolder(scratch / "udf"));
    EXPECT_TRUE(test::exists(scratch / "udf\\a.dll"));
    EXPECT_FALSE(tree.RemoveFile(scratch / "udf"));  // a folder is no file
    EXPECT_TRUE(tree.RemoveFile(scratch / "udf\\a.dll"));
    EXPECT_FALSE(tree.RemoveFile(scratch / "udf\\a.dll"));
    EXPECT_TRUE(tree.RemoveEmptyFolder(scratch / "udf"));
    EXPECT_FALSE(test::exists(scratch / "udf"));
}

// The handle shares reading only and no deletion, so the delete must fail. The read-only attribute
// must still be there afterwards, not left cleared by the failed attempt.
TEST(UninstallFileTree, AFileHeldOpenStaysAndKeepsItsReadOnlyAttribute) {
    test::ScratchFolder scratch;
    test::write_bytes(scratch / "held.dll", "x", FILE_ATTRIBUTE_READONLY);
    win32::FileHandle held(CreateFileW(win32::widen(scratch / "held.dll").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(win32::Win32FileTree().RemoveFile(scratch / "held.dll"));
    EXPECT_TRUE(test::attributes_of(scratch / "held.dll") & FILE_ATTRIBUTE_READONLY);
}

// A listed file goes through a handle, read-only or not, only while it is the file that was listed inside the
// folder; a changed one or one outside stays untouched; one held open stays with its attributes.
TEST(UninstallFileTree, RemovesAListedFileOnlyWhileItIsTheFileThatWasListedInsideTheFolder) {
    test::ScratchFolder scratch;
    const std::string folder = scratch / "Папка установки";
    test::make_folder(folder);
    test::make_folder(scratch / "Снаружи");
    win32::Win32FileTree tree;
    const auto stamp_of = [&](const std::string& path) { return tree.Stamp(path).value(); };

    // A read-only file whose stamp matches the listing is removed. A path that no longer exists
    // then gives `kept`, not `failed`, whatever stamp is passed.
    test::write_bytes(folder + "\\a.dll", "a", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(tree.RemoveListedFile(folder + "\\a.dll", stamp_of(folder + "\\a.dll"), folder), platform::ListedRemoval::removed);
    EXPECT_FALSE(test::exists(folder + "\\a.dll"));
    EXPECT_EQ(tree.RemoveListedFile(folder + "\\a.dll", {1, 1}, folder), platform::ListedRemoval::kept);  // gone already

    test::write_bytes(folder + "\\b.dll", "b");
    // A stamp one byte larger than the real size stands for a file changed since it was listed, so
    // it must be kept.
    platform::FileStamp changed = stamp_of(folder + "\\b.dll");
    changed.size += 1;
    EXPECT_EQ(tree.RemoveListedFile(folder + "\\b.dll", changed, folder), platform::ListedRemoval::kept);
    EXPECT_TRUE(test::exists(folder + "\\b.dll"));

    test::write_bytes(scratch / "Снаружи\\c.dll", "c");
    EXPECT_EQ(tree.RemoveListedFile(scratch / "Снаружи\\c.dll", stamp_of(scratch / "Снаружи\\c.dll"), folder),
              platform::ListedRemoval::kept);
    // This path starts with the installation folder's text but leads outside it through "..". It
    // is kept too, so containment is not decided by a textual prefix.
    EXPECT_EQ(tree.RemoveListedFile(folder + "\\..\\Снаружи\\c.dll", stamp_of(scratch / "Снаружи\\c.dll"), folder),
              platform::ListedRemoval::kept);
    EXPECT_TRUE(test::exists(scratch / "Снаружи\\c.dll"));

    // A held file reports `failed`, unlike the `kept` cases above. The attribute is checked only
    // after the handle closes at the end of the block, so it must have survived the attempt.
    test::write_bytes(folder + "\\held.dll", "x", FILE_ATTRIBUTE_READONLY);
    {
        win32::FileHandle held(CreateFileW(win32::widen(folder + "\\held.dll").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(tree.RemoveListedFile(folder + "\\held.dll", stamp_of(folder + "\\held.dll"), folder),
                  platform::ListedRemoval::failed);
    }
    EXPECT_TRUE(test::attributes_of(folder + "\\held.dll") & FILE_ATTRIBUTE_READONLY);
}

// A key of our own below the Uninstall key, removed again by the test.
const std::string kTestKey = std::string(uninstall::kUninstallKeyRoot) + "Ордалин проверка";

// Reads through the machine's own view, where the adapter writes.
win32::RegistryKey open_key(HKEY root, const std::string& key) {
    // `KEY_WOW64_64KEY` reads the 64-bit view even from a 32-bit test build. If opening fails, the
    // key stays empty, and the readers below then return their zero or empty defaults.
    win32::RegistryKey opened;
    RegOpenKeyExW(root, win32::widen(key).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, opened.put());
    return opened;
}

DWORD read_number(HKEY root, const std::string& key, const std::string& name) {
    DWORD value = 0, size = sizeof value;
    // `value` starts at 0, so a missing key or value reads as 0.
    RegGetValueW(open_key(root, key).get(), nullptr, win32::widen(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

std::wstring read_text(HKEY root, const std::string& key, const std::string& name) {
    wchar_t value[512] = {};
    // `RegGetValueW` takes the buffer size in bytes: 512 wide characters make 1024. The
    // zero-filled buffer reads as an empty string when nothing is found.
    DWORD size = sizeof value;
    RegGetValueW(open_key(root, key).get(), nullptr, win32::widen(name).c_str(), RRF_RT_REG_SZ, nullptr, value, &size);
    return value;
}

TEST(UninstallRegistry, WritesTheEntryWithTypedValuesAndRemovesItInEitherHive) {
    win32::Win32Registry registry;
    // The same steps run in the user hive first and then in the machine hive. Only the machine
    // hive may refuse to create the key.
    for (const RegistryHive hive : {RegistryHive::user, RegistryHive::machine}) {
        const HKEY root = hive == RegistryHive::machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        if (!registry.CreateKey(hive, kTestKey)) {
            // An ordinary user may not write for the whole machine; that is what the fallback is for.
            EXPECT_EQ(hive, RegistryHive::machine);
            continue;
        }
        registry.WriteText(hive, kTestKey, "DisplayName", "Ордалин");
        registry.WriteNumber(hive, kTestKey, "NoModify", 1);
        EXPECT_EQ(read_text(root, kTestKey, "DisplayName"), L"Ордалин");
        EXPECT_EQ(read_number(root, kTestKey, "NoModify"), 1u);
        EXPECT_TRUE(registry.DeleteKey(hive, kTestKey));
        // Deleting a key that is already gone reports false.
        EXPECT_FALSE(registry.DeleteKey(hive, kTestKey));
        // Writing into a missing key throws instead of creating the key again.
        EXPECT_THROW(registry.WriteText(hive, kTestKey, "DisplayName", "x"), std::runtime_error);
    }
}

TEST(UninstallRoundTrip, RecordsALaidDownTreeAndRemovesItKeepingChangedAndForeignFiles) {
    test::ScratchFolder scratch;
    win32::Win32FileTree tree;
    win32::Win32Registry registry;
    test::make_folder(scratch / "Settings");
    // `before` is taken after `Settings` exists, so that folder counts as already present. Only
    // what is laid down afterwards can enter the record.
    const auto before = tree.List(scratch.path());

    test::make_folder(scratch / "udf");
    test::write_bytes(scratch / "udf\\fbudf.dll", "library", FILE_ATTRIBUTE_READONLY);
    test::write_bytes(scratch / "firebird.conf", "conf");
    test::write_bytes(scratch / "Settings\\holter.ini", "[options]\r\n");
    // The three files written after `before` are the record's files: the read-only library,
    // `firebird.conf` and `holter.ini`.
    uninstall::InstallRecord record = uninstall::ChangesBetween(before, tree.List(scratch.path()));
    ASSERT_EQ(record.files.size(), 3u);
    ASSERT_TRUE(registry.CreateKey(RegistryHive::user, kTestKey));
    record.entries.push_back({RegistryHive::user, kTestKey});

    // After recording, `firebird.conf` gets new content, so its stamp no longer matches.
    // `своя.dll` appears in `udf` without being recorded, and the record file is written into the
    // folder.
    test::write_bytes(scratch / "firebird.conf", "conf tuned by the clinic");
    test::write_bytes(scratch / "udf\\своя.dll", "ours");
    test::write_bytes(scratch / uninstall::kRecordFileName, uninstall::FormatRecord(record));

    // The test's entry stands for the suite's own: its product name is the key's.
    const auto report =
        uninstall::RemoveInstallation(scratch.path(), record, {"", "Ордалин проверка"}, tree, registry, [](const std::string&) {});
    EXPECT_TRUE(report.complete());
    EXPECT_FALSE(test::exists(scratch / "udf\\fbudf.dll"));
    // The foreign file survives, so `udf` is not empty and stays as well.
    EXPECT_TRUE(test::exists(scratch / "udf\\своя.dll"));
    EXPECT_TRUE(test::exists(scratch / "firebird.conf"));
    // The test expects `holter.ini` to remain even though it was recorded and left unchanged.
    EXPECT_TRUE(test::exists(scratch / "Settings\\holter.ini"));
    EXPECT_FALSE(test::exists(scratch / uninstall::kRecordFileName));
    // The programs-list key named in the record was removed by the run, so deleting it again
    // reports false.
    EXPECT_FALSE(registry.DeleteKey(RegistryHive::user, kTestKey));  // already gone
}

}  // namespace
}  // namespace holter

namespace holter {
namespace {

// Every folder name the folder page accepts: none is expanded by the command processor, so the helper deletes
// its own folder's Uninstall.exe and never another one ("X%i" would read "X1" inside the loop).
TEST(UninstallSelfRemoval, TheHelperDeletesExactlyItsOwnProgramFileOnceItIsNoLongerInUse) {
    test::ScratchFolder scratch;
    // With this variable set, a name such as "Z%HOLTER_DECOY%" or "Восклицание!HOLTER_DECOY!"
    // would expand to a decoy folder's name if the helper let it.
    SetEnvironmentVariableW(L"HOLTER_DECOY", L"Приманка");
    for (const char* name : {"Папка установки", "X%i", "Y%PATH%", "Z%HOLTER_DECOY%", "Восклицание!HOLTER_DECOY!",
                             "Крышка^&амперсанд", "a&b (c)"}) {
        SCOPED_TRACE(name);
        const std::string folder = scratch / name;
        test::make_folder(folder);
        test::write_bytes(folder + "\\Uninstall.exe", "MZ");
        test::write_bytes(folder + "\\install.log", "kept");
        // What an expanded name would point at.
        for (const char* decoy : {"X1", "X2", "Z" "Приманка", "Восклицание" "Приманка"}) {
            // The decoys are created on every pass, and each holds an `Uninstall.exe` that must
            // survive every folder name tried.
            test::make_folder(scratch / decoy);
            test::write_bytes(scratch / decoy + "\\Uninstall.exe", "other");
        }
        // Held as a running program's file is: readable, not deletable.
        win32::FileHandle running(CreateFileW(win32::widen(folder + "\\Uninstall.exe").c_str(), GENERIC_READ,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(running);
        // The folder is passed with a trailing backslash and the file name separately. The
        // returned handle is the helper process, which the test waits on.
        win32::KernelHandle helper = win32::StartDeletionWhenFree(win32::widen(folder + "\\"), L"Uninstall.exe");
        ASSERT_TRUE(helper);
        // Closing the handle frees the file, which is the point at which the helper may delete it.
        running.reset();
        ASSERT_EQ(WaitForSingleObject(helper.get(), 120000), WAIT_OBJECT_0);
        EXPECT_FALSE(test::exists(folder + "\\Uninstall.exe"));
        EXPECT_TRUE(test::exists(folder + "\\install.log"));
        for (const char* decoy : {"X1", "X2", "Z" "Приманка", "Восклицание" "Приманка"})
            EXPECT_TRUE(test::exists(scratch / decoy + "\\Uninstall.exe")) << decoy;
    }
    // The variable is cleared so it cannot leak into later tests of the process.
    SetEnvironmentVariableW(L"HOLTER_DECOY", nullptr);
}

}  // namespace
}  // namespace holter
