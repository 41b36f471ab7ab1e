// What undoing an installation and checking before it ask of the system: a copy that keeps the old file
// under a name of its own, putting that file back, removing read-only files and empty folders, and the
// checks' trial opens and free space, against the real services.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_file_checks.h"
#include "platform/win32/win32_file_operations.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace {

using holter::test::attributes_of;
using holter::test::exists;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::test::set_write_time;
using holter::test::write_bytes;
using holter::test::write_time_of;

// Both values are FILETIME counts of 100-nanosecond steps, far enough apart that the kept file's
// time cannot be mistaken for the new one's.
constexpr ULONGLONG kOldTime = 130'000'000'000'000'000ULL;  // 2012
constexpr ULONGLONG kNewTime = 133'000'000'000'000'000ULL;  // 2022

TEST(CopyKeepingOld, TheOldFileKeepsItsContentTimeAndAttributesUnderItsKeptName) {
    ScratchFolder folder;
    // The kept name is built from dest, so the old file stays in the same folder.
    const std::string source = folder / "новый fbclient.dll", dest = folder / "fbclient.dll", kept = dest + ".~1.old";
    write_bytes(source, "new engine");
    set_write_time(source, kNewTime);
    write_bytes(dest, "old engine");
    set_write_time(dest, kOldTime);
    holter::test::set_attributes(dest, FILE_ATTRIBUTE_ARCHIVE);

    holter::win32::Win32FileOperations operations;
    // The empty third argument means no progress is reported; the fourth names where the replaced
    // file is kept.
    ASSERT_TRUE(operations.CopyOneFile(source, dest, {}, kept));
    EXPECT_EQ(read_bytes(dest), "new engine");
    EXPECT_EQ(read_bytes(kept), "old engine");
    // The kept file is the old file itself, with its own write time, not a fresh copy.
    EXPECT_EQ(write_time_of(kept), kOldTime);

    // Put back over the new file, even once that has become read-only (as files from a CD are).
    holter::test::set_attributes(dest, FILE_ATTRIBUTE_READONLY);
    // Putting back must work over a read-only file: it clears that attribute, restores the old
    // content and time, and removes the kept file.
    ASSERT_TRUE(operations.PutBackOldCopy(kept, dest));
    EXPECT_EQ(read_bytes(dest), "old engine");
    EXPECT_EQ(write_time_of(dest), kOldTime);
    EXPECT_FALSE(attributes_of(dest) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(exists(kept));

    // Without a file to keep, the copy makes no kept file.
    const std::string fresh = folder / "ещё.dll";
    // With no dest to replace, no kept file is made under the name given.
    ASSERT_TRUE(operations.CopyOneFile(source, fresh, {}, fresh + ".~1.old"));
    EXPECT_FALSE(exists(fresh + ".~1.old"));
}

TEST(CopyKeepingOld, RemovesReadOnlyFilesAndOnlyEmptyFolders) {
    ScratchFolder folder;
    holter::win32::Win32FileOperations operations;
    const std::string file = folder / "только чтение.dll";
    write_bytes(file, "x", FILE_ATTRIBUTE_READONLY);
    // A read-only file is removed without clearing the attribute first.
    EXPECT_TRUE(operations.RemoveAnyFile(file));
    EXPECT_FALSE(exists(file));
    // A second removal of the same path reports false.
    EXPECT_FALSE(operations.RemoveAnyFile(file));

    const std::string full = folder / "udf";
    holter::test::make_folder(full);
    write_bytes(full + "\\install.log", "log");
    // A folder holding a file is refused and its contents stay.
    EXPECT_FALSE(operations.RemoveEmptyFolder(full));
    EXPECT_TRUE(exists(full + "\\install.log"));
    const std::string empty = folder / "intl";
    holter::test::make_folder(empty);
    EXPECT_TRUE(operations.RemoveEmptyFolder(empty));
    EXPECT_FALSE(exists(empty));
}

TEST(FileChecks, TreeFilesSizesAndReadability) {
    ScratchFolder folder;
    holter::test::make_folder(folder / "Updater");
    holter::test::make_folder(folder / "Updater\\Сервис");
    // Files under a hidden subfolder are expected to be left out of the listing.
    holter::test::make_folder(folder / "Updater\\скрытая", FILE_ATTRIBUTE_HIDDEN);
    write_bytes(folder / "Updater\\Updater.exe", std::string(5000, 'u'));
    write_bytes(folder / "Updater\\Сервис\\ReleaseInfo", "info", FILE_ATTRIBUTE_READONLY);
    write_bytes(folder / "Updater\\скрытая\\не копируется", "x");

    const holter::win32::Win32FileChecks checks;
    auto files = checks.TreeFiles(folder / "Updater");
    // Sorted because the listing order is not fixed.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Paths are relative to the root given, each with its size in bytes.
    EXPECT_EQ(files, (std::vector<holter::platform::TreeFile>{{"Updater.exe", 5000}, {"Сервис\\ReleaseInfo", 4}}));
    EXPECT_TRUE(checks.TreeFiles(folder / "нет такой").empty());

    EXPECT_EQ(checks.FileSize(folder / "Updater\\Updater.exe"), 5000u);
    // A folder has no file size.
    EXPECT_EQ(checks.FileSize(folder / "Updater"), std::nullopt);
    EXPECT_EQ(checks.ReadFailure(folder / "Updater\\Сервис\\ReleaseInfo"), std::nullopt);  // read-only is readable
    const auto missing = checks.ReadFailure(folder / "нет.dll");
    ASSERT_TRUE(missing);
    // 2 is the Windows code for a file not found; the message carries the system's code.
    EXPECT_NE(missing->find("(код 2)"), std::string::npos) << *missing;

    const auto free = checks.FreeBytes(folder.path());
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0u);
}

TEST(FileChecks, AFileHeldOpenByAnotherProgramIsFoundUntilItLetsGo) {
    ScratchFolder folder;
    const std::string file = folder / "gds32.dll", read_only = folder / "msvcr80.Dll", gate = folder / "ворота";
    write_bytes(file, "engine");
    write_bytes(read_only, "runtime", FILE_ATTRIBUTE_READONLY);
    const holter::win32::Win32FileChecks checks;
    EXPECT_EQ(checks.HeldOpen(file), std::nullopt);
    // Only a sharing conflict counts as held; lacking write permission does not.
    EXPECT_EQ(checks.HeldOpen(read_only), std::nullopt);  // only lacks the right to be written: not held
    EXPECT_EQ(checks.HeldOpen(folder / "нет.dll"), std::nullopt);

    std::wstring command = L"\"" + holter::test::fixture_path(L"hold_file.exe").wstring() + L"\" \"" +
                           holter::win32::widen(file) + L"\" \"" + holter::win32::widen(gate) + L"\"";
    // cb must hold the structure's size; the rest is zeroed.
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    // command.data() gives a writable buffer, which CreateProcessW requires because it may change
    // the command line.
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    holter::win32::KernelHandle process_handle(process.hProcess), thread_handle(process.hThread);
    // Polls up to 300 times at 20 ms, about 6 s, for the helper's marker that it holds the file.
    for (int i = 0; i < 300 && !exists(gate + ".held"); ++i) Sleep(20);
    ASSERT_TRUE(exists(gate + ".held"));

    const auto held = checks.HeldOpen(file);
    ASSERT_TRUE(held);
    EXPECT_NE(held->reason.find(file), std::string::npos) << held->reason;
    // 32 is the Windows code for a sharing violation, and the reason names the held file.
    EXPECT_NE(held->reason.find("(код 32)"), std::string::npos) << held->reason;

    // Writing the gate file is the helper's signal to let go; the test then waits up to 10 s for
    // it to exit.
    write_bytes(gate, "");
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    // Once the helper has exited, the file reads as free again.
    EXPECT_EQ(checks.HeldOpen(file), std::nullopt);
}

}  // namespace
