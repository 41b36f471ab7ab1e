// The empty reference stores on a real file system: created whole when missing, never touched when
// present, nothing at all when the settings folder cannot be made.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/win32_file_system.h"
#include "scratch_folder.h"
#include "shell/create_nsi.h"

namespace {

using holter::test::exists;
using holter::test::read_bytes;
using holter::test::ScratchFolder;

TEST(CreateNSIFiles, CreatesMissingFolderAndBothStoresOf840ZeroBytes) {
    ScratchFolder scratch;
    const std::string settings = scratch / "Settings\\";
    holter::win32::Win32FileSystem files;
    // Settings is missing but its parent exists, so it is made before the two stores are written.
    holter::shell::CreateNSIFiles(files, settings);
    for (const char* name : {"uca.nsi", "wra.nsi"}) {
        // Each store is exactly 840 bytes, all zero.
        EXPECT_EQ(read_bytes(settings + name), std::string(840, '\0')) << name;
    }
}

TEST(CreateNSIFiles, ExistingStoreKeepsContentAndTime) {
    ScratchFolder scratch;
    const std::string settings = scratch / "Settings\\";
    holter::test::make_folder(settings);
    // A store that exists is kept as it is; only the missing one is written.
    holter::test::write_bytes(settings + "uca.nsi", "filled by the clinic");
    const ULONGLONG then = holter::test::file_time(2019, 5, 6, 7, 8, 9, 0);
    holter::test::set_write_time(settings + "uca.nsi", then);

    holter::win32::Win32FileSystem files;
    holter::shell::CreateNSIFiles(files, settings);

    EXPECT_EQ(read_bytes(settings + "uca.nsi"), "filled by the clinic");
    // The write time is compared too, so the file must not be opened for writing at all.
    EXPECT_EQ(holter::test::write_time_of(settings + "uca.nsi"), then);
    EXPECT_EQ(read_bytes(settings + "wra.nsi"), std::string(840, '\0'));
}

TEST(CreateNSIFiles, MissingParentCreatesNothingAndRaisesNothing) {
    ScratchFolder scratch;
    holter::win32::Win32FileSystem files;
    // Only the last folder level is made, so a missing parent leaves nothing created and no
    // exception raised.
    EXPECT_NO_THROW(holter::shell::CreateNSIFiles(files, scratch / "нет папки\\Settings\\"));
    EXPECT_FALSE(exists(scratch / "нет папки"));
}

}  // namespace
