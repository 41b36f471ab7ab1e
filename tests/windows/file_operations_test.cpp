// The file routines against the real Windows services: which subfolders are listed, what a copy
// carries over and what it refuses, what a tree copy takes and leaves, the shell's copy, attributes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/win32_file_operations.h"
#include "scratch_folder.h"

namespace {

using holter::test::attributes_of;
using holter::test::exists;
using holter::test::is_folder;
using holter::test::make_folder;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::test::write_bytes;
using holter::test::write_time_of;

// Bytes that differ from block to block, so that a lost or repeated block shows.
std::string patterned_bytes(size_t size) {
    // 131 is odd, so i * 131 runs through all 256 byte values every 256 bytes; the i / 65521 term
    // shifts the pattern by one every 65521 bytes, a prime that no tested block size divides, so a
    // repeated block differs: byte 256 is 0, byte 65521 is 84.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 65521) & 0xFF);
    return bytes;
}

// The names in a folder (which ends in "\\"), sorted.
std::vector<std::string> entry_names(const std::string& folder) {
    std::vector<std::string> names;
    // Names are widened for the listing and narrowed back, so Cyrillic names compare as the tests
    // write them.
    for (const auto& entry : std::filesystem::directory_iterator(holter::win32::widen(folder)))
        names.push_back(holter::win32::narrow(entry.path().filename().wstring()));
    // Sorted because directory order is not fixed.
    std::sort(names.begin(), names.end());
    return names;
}

constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kReadOnly = FILE_ATTRIBUTE_READONLY;

// ---- ListSubfolders ----

TEST(ListSubfolders, AppendsVisibleSubfoldersAfterExistingEntries) {
    ScratchFolder scratch;
    const std::string folder = scratch / "backup\\";
    make_folder(folder);
    // Added entries are full paths, folder plus name, with no trailing separator.
    make_folder(folder + "v311220 выпуск");
    make_folder(folder + "withoutanswer");  // not the excluded name: the comparison keeps letter case
    make_folder(folder + "скрытая", kHidden);
    make_folder(folder + "системная", kSystem);
    // Files, hidden folders and system folders are left out of the list.
    write_bytes(folder + "файл.txt", "x");

    std::vector<std::string> list{"прежняя запись"};
    holter::win32::Win32FileOperations().ListSubfolders(folder, list);

    // Entries already in the list stay first; the two visible subfolders follow.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "прежняя запись");
    std::vector<std::string> added(list.begin() + 1, list.end());
    // Only the added part is sorted, since listing order is not fixed.
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{folder + "v311220 выпуск", folder + "withoutanswer"}));
}

TEST(ListSubfolders, LeavesOutOnlyTheExactNameWithOutAnswer) {
    // The file system keeps one folder per name whatever the letter case, so each spelling gets its own.
    for (const char* name : {"WithOutAnswer", "withoutanswer", "WITHOUTANSWER", "WithoutAnswer", "WithOutAnswer2"}) {
        SCOPED_TRACE(name);
        ScratchFolder scratch;
        // A fresh scratch folder for each spelling, since one folder cannot hold two names
        // differing only in case.
        make_folder(scratch / name);
        std::vector<std::string> list;
        holter::win32::Win32FileOperations().ListSubfolders(scratch.path(), list);
        // Only the exact spelling "WithOutAnswer" is left out; other cases and longer names are
        // listed.
        const bool excluded = std::string(name) == "WithOutAnswer";
        EXPECT_EQ(list, excluded ? std::vector<std::string>{} : std::vector<std::string>{scratch / name});
    }
}

TEST(ListSubfolders, MissingFolderAddsNothing) {
    ScratchFolder scratch;
    std::vector<std::string> list{"a"};
    holter::win32::Win32FileOperations().ListSubfolders(scratch / "нет такой\\", list);
    // A missing folder adds nothing and leaves what was in the list.
    EXPECT_EQ(list, std::vector<std::string>{"a"});
}

// ---- CopyOneFile ----

TEST(CopyOneFile, ReplacesExistingFileWithSourceContentAndWriteTimeToTwoSeconds) {
    // Block sizes that split the content unevenly, and the default one.
    for (const size_t block : {size_t{4096}, size_t{65536}, holter::win32::Win32FileOperations::kDefaultCopyBlockSize}) {
        SCOPED_TRACE(block);
        ScratchFolder scratch;
        const std::string source = scratch / "исходный файл.bin", dest = scratch / "копия файла.bin";
        // 340025 bytes: 84 reports with 4096-byte blocks and 6 with 65536-byte blocks.
        const std::string content = patterned_bytes(5 * 65536 + 12345);
        write_bytes(source, content);
        // An odd second and a fraction: the DOS form keeps two-second steps only.
        const ULONGLONG source_time = holter::test::file_time(2021, 3, 14, 15, 9, 27, 500);
        holter::test::set_write_time(source, source_time);
        // The old target is twice as long, so a copy that did not cut it to size would fail the
        // content check.
        write_bytes(dest, patterned_bytes(content.size() * 2));  // longer: must be cut to the new size

        std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
        EXPECT_TRUE(holter::win32::Win32FileOperations(block).CopyOneFile(
            source, dest, [&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); }));

        EXPECT_EQ(read_bytes(dest), content);
        // One report after each block, the last one with everything done.
        EXPECT_EQ(reports.size(), (content.size() + block - 1) / block);
        ASSERT_FALSE(reports.empty());
        // The first report covers a whole block, or the whole file if that is smaller.
        EXPECT_EQ(reports.front(), std::make_pair(std::uint64_t{std::min(block, content.size())}, std::uint64_t{content.size()}));
        EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{content.size()}, std::uint64_t{content.size()}));
        // The copy leaves no second file beside the target once done.
        EXPECT_EQ(entry_names(scratch.path()), (std::vector<std::string>{"исходный файл.bin", "копия файла.bin"}))
            << "nothing is left beside the target";
        const std::optional<ULONGLONG> dest_time = write_time_of(dest);
        ASSERT_TRUE(dest_time);
        EXPECT_LE(*dest_time, source_time);
        // Time is rounded down, never up, and by less than one two-second step.
        EXPECT_LT(source_time - *dest_time, holter::test::kTwoSeconds);
        EXPECT_EQ(read_bytes(source), content);
    }
}

TEST(CopyOneFile, PiecesSmallerThanABlockStillTellProgressOncePerBlock) {
    // Pieces that divide the block, and pieces that do not (a piece never crosses a block's end).
    for (const auto& [block, piece] : {std::pair<size_t, size_t>{65536, 4096}, std::pair<size_t, size_t>{100000, 65536},
                                       std::pair<size_t, size_t>{4096, 65536}}) {
        SCOPED_TRACE(std::to_string(block) + " / " + std::to_string(piece));
        ScratchFolder scratch;
        const std::string source = scratch / "исходный файл.bin", dest = scratch / "копия файла.bin";
        const std::string content = patterned_bytes(5 * 65536 + 12345);
        write_bytes(source, content);

        std::vector<std::uint64_t> reports;
        EXPECT_TRUE(holter::win32::Win32FileOperations(block, piece).CopyOneFile(
            source, dest, [&](std::uint64_t done, std::uint64_t total) {
                EXPECT_EQ(total, content.size());
                // total is the same full size in every report.
                reports.push_back(done);
            }));

        EXPECT_EQ(read_bytes(dest), content);
        std::vector<std::uint64_t> expected;
        // Expected reports are each multiple of block below the size, then the size: 100000,
        // 200000, 300000, 340025.
        for (std::uint64_t done = block; done < content.size(); done += block) expected.push_back(done);
        expected.push_back(content.size());
        EXPECT_EQ(reports, expected);
    }
}

TEST(CopyOneFile, EmptySourceGivesEmptyTarget) {
    ScratchFolder scratch;
    write_bytes(scratch / "пусто.txt", "");
    write_bytes(scratch / "цель.txt", "old content");
    // An empty source still succeeds and empties the target.
    EXPECT_TRUE(holter::win32::Win32FileOperations().CopyOneFile(scratch / "пусто.txt", scratch / "цель.txt"));
    EXPECT_EQ(read_bytes(scratch / "цель.txt"), "");
}

TEST(CopyOneFile, TimeTheDosFormCannotHoldGivesFalseAndLeavesTheTargetAsItWas) {
    // Before 1980 there is no DOS date: setting the time fails, so the copy never takes the target's place.
    for (const std::optional<std::string>& old : {std::optional<std::string>{}, std::optional<std::string>{"old"}}) {
        SCOPED_TRACE(old.value_or("no target"));
        ScratchFolder scratch;
        write_bytes(scratch / "старый.txt", "1975");
        holter::test::set_write_time(scratch / "старый.txt", holter::test::file_time(1975, 6, 1, 12, 0, 0, 0));
        // In the first pass no target exists beforehand.
        if (old) write_bytes(scratch / "копия.txt", *old);
        EXPECT_FALSE(holter::win32::Win32FileOperations().CopyOneFile(scratch / "старый.txt", scratch / "копия.txt"));
        // read_bytes is compared with an optional, so with no old target the file must still be
        // missing.
        EXPECT_EQ(read_bytes(scratch / "копия.txt"), old);
        // Only the source remains when there was no target; source and the untouched target
        // otherwise.
        EXPECT_EQ(entry_names(scratch.path()).size(), old ? 2u : 1u) << "the new file beside the target is gone";
    }
}

TEST(CopyOneFile, MissingSourceRaisesNamingItAndCreatesNoTarget) {
    ScratchFolder scratch;
    const std::string source = scratch / "нет файла.dll", dest = scratch / "цель.dll";
    try {
        // ADD_FAILURE below is reached only if this call returns instead of raising.
        holter::win32::Win32FileOperations().CopyOneFile(source, dest);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        // The message names the source in quotes, followed by the system's reason.
        EXPECT_NE(std::string(error.what()).find("Не удалось открыть файл \"" + source + "\": "), std::string::npos)
            << error.what();
    }
    // The source is opened before the target is made, so a missing source leaves no target.
    EXPECT_FALSE(exists(dest));
}

TEST(CopyOneFile, TargetInMissingFolderRaisesNamingItAndLeavesSource) {
    ScratchFolder scratch;
    write_bytes(scratch / "исходный.txt", "data");
    const std::string dest = scratch / "нет папки\\цель.txt";
    try {
        holter::win32::Win32FileOperations().CopyOneFile(scratch / "исходный.txt", dest);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        // Here the message names the target that could not be created.
        EXPECT_NE(std::string(error.what()).find("Не удалось создать файл \"" + dest + "\": "), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(read_bytes(scratch / "исходный.txt"), "data");
    // The source was closed before the error: it can be opened exclusively again.
    holter::win32::FileHandle again(CreateFileW(holter::win32::widen(scratch / "исходный.txt").c_str(),
                                                GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(again);
}

TEST(CopyOneFile, ProtectedTargetRaisesAndKeepsItsContent) {
    // Windows refuses to create over a read-only, hidden or system file; the copy asks before it writes
    // anything, so it refuses them under Wine too (where the Unix superuser could write over them).
    for (const auto& [name, attributes] : {std::pair{"только чтение", kReadOnly}, std::pair{"скрытый", kHidden},
                                           std::pair{"системный", kSystem}}) {
        SCOPED_TRACE(name);
        ScratchFolder scratch;
        write_bytes(scratch / "новый.txt", "new");
        // The target starts with one of the three protecting attributes.
        write_bytes(scratch / "цель.txt", "kept", attributes);
        try {
            (void)holter::win32::Win32FileOperations().CopyOneFile(scratch / "новый.txt", scratch / "цель.txt");
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& error) {
            // rfind from position 0 checks that the message starts with the quoted target name.
            EXPECT_EQ(std::string(error.what()).rfind("Не удалось создать файл \"" + scratch / "цель.txt" + "\": ", 0), 0u)
                << error.what();
        }
        EXPECT_EQ(read_bytes(scratch / "цель.txt"), "kept");
        // Only the source and the kept target remain in the folder.
        EXPECT_EQ(entry_names(scratch.path()).size(), 2u) << "no new file was made beside it";
    }
}

TEST(CopyOneFile, TargetHeldOpenByAnotherProgramRaisesAndKeepsItsContent) {
    ScratchFolder scratch;
    write_bytes(scratch / "новый.dll", "new");
    write_bytes(scratch / "занятый.dll", "in use");
    // Held for reading with read sharing only, so any write or delete access to the file
    // conflicts.
    const holter::win32::FileHandle held(CreateFileW(holter::win32::widen(scratch / "занятый.dll").c_str(), GENERIC_READ,
                                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_THROW((void)holter::win32::Win32FileOperations().CopyOneFile(scratch / "новый.dll", scratch / "занятый.dll"),
                 std::runtime_error);
    // The refused copy leaves the held file's content intact.
    EXPECT_EQ(read_bytes(scratch / "занятый.dll"), "in use");
}

// ---- CopyFolderTree ----

// A source tree: visible, hidden, system and read-only files; a visible subfolder two levels deep;
// an empty visible subfolder; a hidden and a system subfolder with files.
void lay_out_source_tree(const std::string& source) {
    // Source files get one of each attribute; subfolders are visible, empty, hidden and system.
    make_folder(source);
    write_bytes(source + "\\обычный файл.txt", "plain");
    write_bytes(source + "\\скрытый файл.txt", "hidden", kHidden);
    write_bytes(source + "\\системный файл.txt", "system", kSystem);
    write_bytes(source + "\\только чтение.txt", "read-only", kReadOnly);
    make_folder(source + "\\вложенная папка");
    write_bytes(source + "\\вложенная папка\\внутри.txt", "inside");
    make_folder(source + "\\вложенная папка\\глубже");
    write_bytes(source + "\\вложенная папка\\глубже\\глубоко.txt", "deep");
    make_folder(source + "\\пустая папка");
    make_folder(source + "\\скрытая папка", kHidden);
    write_bytes(source + "\\скрытая папка\\тайна.txt", "secret");
    make_folder(source + "\\системная папка", kSystem);
    write_bytes(source + "\\системная папка\\служебный.txt", "service");
}

TEST(CopyFolderTree, CopiesAllFilesAndVisibleSubfoldersIntoNewTargetWithMissingLevels) {
    ScratchFolder scratch;
    // None of the three target levels exists yet; the tree copy makes them all.
    const std::string source = scratch / "Updater исходный", dest = scratch / "новая\\вторая ступень\\цель";
    lay_out_source_tree(source);

    const std::vector<holter::platform::NotCopied> not_copied = holter::win32::Win32FileOperations().CopyFolderTree(source, dest);

    // An empty list means every file was copied.
    EXPECT_TRUE(not_copied.empty());
    EXPECT_EQ(read_bytes(dest + "\\обычный файл.txt"), "plain");
    EXPECT_EQ(read_bytes(dest + "\\скрытый файл.txt"), "hidden");
    EXPECT_EQ(read_bytes(dest + "\\системный файл.txt"), "system");
    EXPECT_EQ(read_bytes(dest + "\\только чтение.txt"), "read-only");
    // The system's copy carries the attributes.
    EXPECT_TRUE(attributes_of(dest + "\\скрытый файл.txt") & kHidden);
    EXPECT_TRUE(attributes_of(dest + "\\системный файл.txt") & kSystem);
    EXPECT_TRUE(attributes_of(dest + "\\только чтение.txt") & kReadOnly);
    EXPECT_EQ(read_bytes(dest + "\\вложенная папка\\внутри.txt"), "inside");
    EXPECT_EQ(read_bytes(dest + "\\вложенная папка\\глубже\\глубоко.txt"), "deep");
    // An empty visible subfolder is still made in the target.
    EXPECT_TRUE(is_folder(dest + "\\пустая папка"));
    // Hidden and system subfolders are skipped with everything in them, though hidden and system
    // files are copied.
    EXPECT_FALSE(exists(dest + "\\скрытая папка"));
    EXPECT_FALSE(exists(dest + "\\системная папка"));
}

TEST(CopyFolderTree, OverEarlierCopyReplacesReadOnlyFilesLeavesHiddenOnesNamedAndDeletesNothing) {
    ScratchFolder scratch;
    const std::string source = scratch / "backup", dest = scratch / "цель backup";
    lay_out_source_tree(source);
    write_bytes(source + "\\защищённый.cfg", "new read-only");
    write_bytes(source + "\\спрятанный.cfg", "new hidden");
    make_folder(dest);
    // The old content is longer than the new, so the copy must cut it to the new size.
    write_bytes(dest + "\\обычный файл.txt", "old plain, longer than the new one");
    write_bytes(dest + "\\защищённый.cfg", "old read-only", kReadOnly);
    write_bytes(dest + "\\спрятанный.cfg", "old hidden", kHidden);
    write_bytes(dest + "\\только в цели.txt", "mine");
    make_folder(dest + "\\папка только в цели");
    write_bytes(dest + "\\папка только в цели\\данные.txt", "data");

    const std::vector<holter::platform::NotCopied> not_copied = holter::win32::Win32FileOperations().CopyFolderTree(source, dest);

    EXPECT_EQ(read_bytes(dest + "\\обычный файл.txt"), "plain");
    // Nothing only in the target is deleted, files or folders.
    EXPECT_EQ(read_bytes(dest + "\\только в цели.txt"), "mine");
    EXPECT_EQ(read_bytes(dest + "\\папка только в цели\\данные.txt"), "data");
    EXPECT_EQ(read_bytes(dest + "\\вложенная папка\\глубже\\глубоко.txt"), "deep");
    // An earlier copy that came read-only from a CD is replaced, by every user (Windows and Wine run by an
    // ordinary user refuse to copy over it as it stands).
    EXPECT_EQ(read_bytes(dest + "\\защищённый.cfg"), "new read-only");
    // A hidden file someone marked on purpose is left as Windows leaves it (Wine would copy over it), and
    // named with the system's reason; the tree copy goes on past it.
    EXPECT_EQ(read_bytes(dest + "\\спрятанный.cfg"), "old hidden");
    // Only the hidden file is listed as not copied; the tree copy carries on past it.
    ASSERT_EQ(not_copied.size(), 1u);
    EXPECT_EQ(not_copied[0].path, dest + "\\спрятанный.cfg");
    EXPECT_EQ(not_copied[0].message.rfind("Не удалось скопировать файл \"" + dest + "\\спрятанный.cfg\": ", 0), 0u)
        << not_copied[0].message;
    // 5 is the Windows code for access denied.
    EXPECT_NE(not_copied[0].message.find("(код 5)"), std::string::npos) << not_copied[0].message;
}

TEST(CopyFolderTree, MissingSourceCreatesOnlyTheTarget) {
    ScratchFolder scratch;
    const std::string dest = scratch / "первая\\вторая";
    // A missing source yields an empty list and still makes both target levels, left empty.
    EXPECT_TRUE(holter::win32::Win32FileOperations().CopyFolderTree(scratch / "нет источника", dest).empty());
    EXPECT_TRUE(is_folder(dest));
    EXPECT_TRUE(std::filesystem::is_empty(holter::win32::widen(dest)));
    // The source is not made.
    EXPECT_FALSE(exists(scratch / "нет источника"));
}

// ---- ShellCopyFolder ----

TEST(ShellCopyFolder, CopiesIntoNewTargetUnderTheTargetName) {
    ScratchFolder scratch;
    const std::string source = scratch / "FTDIDriverInstall";
    make_folder(source);
    write_bytes(source + "\\FTDIDriverInstall.exe", "driver");
    write_bytes(source + "\\драйвер.inf", "inf");
    make_folder(source + "\\x64");
    write_bytes(source + "\\x64\\ftdi.sys", "sys");

    // Trailing separators are dropped before the shell sees the paths.
    EXPECT_TRUE(holter::win32::Win32FileOperations().ShellCopyFolder(source + "\\", scratch / "цель драйвера\\"));

    EXPECT_EQ(read_bytes(scratch / "цель драйвера\\FTDIDriverInstall.exe"), "driver");
    EXPECT_EQ(read_bytes(scratch / "цель драйвера\\драйвер.inf"), "inf");
    // With "files only", Windows still copies the subfolders into a new target; Wine leaves them out.
    if (!holter::test::running_under_wine()) {
        EXPECT_EQ(read_bytes(scratch / "цель драйвера\\x64\\ftdi.sys"), "sys");
    }
}

TEST(ShellCopyFolder, CopiesIntoExistingTargetOneLevelDeeper) {
    ScratchFolder scratch;
    const std::string source = scratch / "FTDIDriverInstall";
    make_folder(source);
    write_bytes(source + "\\FTDIDriverInstall.exe", "driver");
    make_folder(scratch / "Программы");

    // The target exists, so the source folder is placed inside it under its own name.
    EXPECT_TRUE(holter::win32::Win32FileOperations().ShellCopyFolder(source, scratch / "Программы"));

    EXPECT_EQ(read_bytes(scratch / "Программы\\FTDIDriverInstall\\FTDIDriverInstall.exe"), "driver");
    // Nothing is copied directly into the existing target.
    EXPECT_FALSE(exists(scratch / "Программы\\FTDIDriverInstall.exe"));
}

TEST(ShellCopyFolder, MissingSourceIsFalse) {
    ScratchFolder scratch;
    // A missing source gives false rather than an exception.
    EXPECT_FALSE(holter::win32::Win32FileOperations().ShellCopyFolder(scratch / "нет папки", scratch / "цель"));
}

// ---- SetReadOnly ----

TEST(SetReadOnly, ChangesOnlyTheReadOnlyAttribute) {
    struct Case {
        DWORD before;
        bool read_only;
    };
    // Each case pairs starting attributes with the read-only value asked for, both setting and
    // clearing the attribute alongside hidden and system.
    for (const Case& c : {Case{kHidden | kReadOnly, false}, Case{kHidden, true}, Case{kSystem | kReadOnly, true},
                          Case{kSystem | kHidden | kReadOnly, false}, Case{0, false}}) {
        SCOPED_TRACE(c.before);
        SCOPED_TRACE(c.read_only);
        ScratchFolder scratch;
        const std::string path = scratch / "ReleaseInfo выпуск";
        write_bytes(path, "x", c.before);
        // Read back after writing, since the system may add attributes of its own, such as
        // archive.
        const DWORD before = attributes_of(path);
        // The attributes asked for must be present before the call.
        ASSERT_EQ(before & c.before, c.before);

        holter::win32::Win32FileOperations().SetReadOnly(path, c.read_only);

        // Every other attribute must come through unchanged; only the read-only bit follows the
        // request.
        EXPECT_EQ(attributes_of(path), c.read_only ? before | kReadOnly : before & ~kReadOnly);
    }
}

TEST(SetReadOnly, MissingFileStaysMissing) {
    ScratchFolder scratch;
    // Neither call on a missing file makes it exist.
    holter::win32::Win32FileOperations().SetReadOnly(scratch / "нет файла.cfg", false);
    holter::win32::Win32FileOperations().SetReadOnly(scratch / "нет файла.cfg", true);
    EXPECT_FALSE(exists(scratch / "нет файла.cfg"));
}

// ---- GetWindowsFolder ----

TEST(GetWindowsFolder, IsTheSystemsWindowsFolderEndingInSeparator) {
    const std::string folder = holter::win32::Win32FileOperations().GetWindowsFolder();
    ASSERT_FALSE(folder.empty());
    // The folder returned ends in a separator, unlike the system call's result.
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(is_folder(folder + "fonts"));
    wchar_t expected[MAX_PATH] = {};
    GetWindowsDirectoryW(expected, MAX_PATH);
    // The separator is dropped before comparing with GetWindowsDirectoryW, which returns the
    // folder without one.
    EXPECT_EQ(holter::win32::widen(folder.substr(0, folder.size() - 1)), expected);
}

}  // namespace
