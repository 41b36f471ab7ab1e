// The file system adapter's one-step replacement on real files: a user's own file of a similar name is
// never touched, nothing is left beside the file, and after a failed ReplaceFileW the new content is
// either in place or kept in a file that the error names, never lost.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "scratch_folder.h"

namespace {

using holter::test::exists;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::test::write_bytes;
using holter::win32::widen;

std::vector<std::string> entry_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(widen(folder)))
        names.push_back(holter::win32::narrow(entry.path().filename().wstring()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystemReplaceFile, NeverTouchesAUsersFileOfASimilarNameAndLeavesNothingBeside) {
    ScratchFolder scratch;
    const std::string path = scratch / "holter.ini";
    // Names a temporary file could have taken: the user's own files, which must stay as they are.
    const std::vector<std::string> own = {"holter.ini.new", "holter.ini.tmp", "holter.ini.~" +
                                          std::to_string(GetCurrentProcessId()) + "-1.new"};
    for (const std::string& name : own) write_bytes(scratch / name, "user's own " + name);
    holter::win32::Win32FileSystem files;
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        if (existing) write_bytes(path, "old");
        files.ReplaceWholeFile(path, "new content " + std::to_string(existing));
        EXPECT_EQ(read_bytes(path), "new content " + std::to_string(existing));
        for (const std::string& name : own) EXPECT_EQ(read_bytes(scratch / name), "user's own " + name);
        EXPECT_EQ(entry_names(scratch.path()).size(), own.size() + 1) << "nothing left beside the file";
    }
}

TEST(FileSystemReplaceFile, FailureNamesTheFileInRussianAndLeavesItWhole) {
    ScratchFolder scratch;
    const std::string path = scratch / "holter.ini";
    write_bytes(path, "old");
    // Another program holds it open and lets nobody else write or delete it.
    const holter::win32::FileHandle held(
        CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    try {
        holter::win32::Win32FileSystem().ReplaceWholeFile(path, "new");
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Не удалось заменить файл " + path + ": ", 0), 0u) << error.what();
    }
    EXPECT_EQ(read_bytes(path), "old");
    std::vector<std::string> names = entry_names(scratch.path());
    // Wine's ReplaceFileW moves the old file aside under a name of its own ("rf" + digits + ".tmp") and leaves
    // that name behind when the move fails; Windows leaves nothing.
    if (holter::test::running_under_wine())
        std::erase_if(names, [](const std::string& name) { return name.starts_with("rf") && name.ends_with(".tmp"); });
    EXPECT_EQ(names, std::vector<std::string>{"holter.ini"});
}

// ReplaceFileW can fail after the old file is gone (ERROR_UNABLE_TO_MOVE_REPLACEMENT, _2): these cases set
// up the files as it leaves them and run what the adapter does next.
TEST(FileSystemReplaceFile, AfterAFailedReplacementTheNewContentIsInPlaceOrKeptAndNamed) {
    struct Case {
        const char* what;
        bool target_there;         // the old file still under its name
        bool temporary_held;       // another program holds the temporary file, so it cannot be moved
        DWORD error;
        const char* target_after;  // nullptr: no file
        bool temporary_kept;
        bool raises;
    };
    const Case cases[] = {
        {"old file gone: the new one moves into place", false, false, ERROR_UNABLE_TO_MOVE_REPLACEMENT, "new", false,
         false},
        {"old file renamed away: the new one moves into place", false, false, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         "new", false, false},
        {"old file gone, new one cannot move: kept and named", false, true, ERROR_UNABLE_TO_MOVE_REPLACEMENT, nullptr,
         true, true},
        {"old file there: it stays, the new one goes", true, false, ERROR_UNABLE_TO_REMOVE_REPLACED, "old", false,
         true},
        {"old file there after a move failure: it stays", true, false, ERROR_UNABLE_TO_MOVE_REPLACEMENT, "old", false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        const std::string path = scratch / "ReleaseInfo";
        const std::string temporary = scratch / "ReleaseInfo.~1-1.new";
        if (c.target_there) write_bytes(path, "old");
        write_bytes(temporary, "new");
        holter::win32::FileHandle held;
        if (c.temporary_held)
            held.reset(CreateFileW(widen(temporary).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
        std::string message;
        try {
            holter::win32::settle_failed_replacement(path, widen(temporary), c.error);
        } catch (const holter::platform::SystemError& error) {
            message = error.what();
            EXPECT_EQ(error.code(), c.error);
        }
        held.reset();
        EXPECT_EQ(!message.empty(), c.raises) << message;
        if (c.raises) {
            EXPECT_EQ(message.rfind("Не удалось заменить файл " + path, 0), 0u) << message;
            const std::string code = " (код " + std::to_string(c.error) + ")";
            EXPECT_EQ(message.substr(message.size() - code.size()), code) << message;
        }
        EXPECT_EQ(read_bytes(path), c.target_after ? std::optional<std::string>(c.target_after) : std::nullopt);
        EXPECT_EQ(exists(temporary), c.temporary_kept);
        if (c.temporary_kept) {
            EXPECT_EQ(read_bytes(temporary), "new");
            EXPECT_NE(message.find(temporary), std::string::npos) << "the error says where the new content is";
        }
    }
}

}  // namespace
