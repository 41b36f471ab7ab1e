// The empty reference stores over the fake file system: what is created, what is never touched, and
// that a store which cannot be written is passed over in silence.
#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_file_system.h"
#include "shell/create_nsi.h"

namespace holter::shell {
namespace {

// Settings folder path with its trailing backslash; store names are appended directly.
const std::string kSettings = "D:\\Ордалин Holter\\Settings\\";

// 60 records of 14 bytes give the 840 zero bytes that the tests below expect in each new store.
TEST(EmptyStoreImage, Is60RecordsOf14ZeroBytes) {
    EXPECT_EQ(empty_store_image(), std::string(60 * 14, '\0'));
}

// Only the program folder exists at first, so CreateNSIFiles must create Settings before it writes
// uca.nsi and wra.nsi.
TEST(CreateNSIFiles, CreatesTheMissingFolderThenBothStores) {
    test::FakeFileSystem files{"D:\\Ордалин Holter"};
    CreateNSIFiles(files, kSettings);
    EXPECT_TRUE(files.FolderExists("D:\\Ордалин Holter\\Settings"));
    EXPECT_EQ(files.content(kSettings + "uca.nsi"), std::string(840, '\0'));
    EXPECT_EQ(files.content(kSettings + "wra.nsi"), std::string(840, '\0'));
}

TEST(CreateNSIFiles, NeverWritesAStoreThatExists) {
    const struct {
        bool uca;
        bool wra;
        int writes;
    } cases[] = {{true, false, 1}, {false, true, 1}, {true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.uca) + std::to_string(c.wra));
        test::FakeFileSystem files;
        files.add_folder("D:\\Ордалин Holter\\Settings");
        // A filled store of any size, found under another letter case.
        if (c.uca) files.add_file(kSettings + "UCA.NSI", "filled by the clinic");
        if (c.wra) files.add_file(kSettings + "Wra.nsi", std::string(1000, 'w'));

        CreateNSIFiles(files, kSettings);

        EXPECT_EQ(files.writes(), c.writes);
        EXPECT_EQ(files.content(kSettings + "uca.nsi"), c.uca ? "filled by the clinic" : std::string(840, '\0'));
        EXPECT_EQ(files.content(kSettings + "wra.nsi"), c.wra ? std::string(1000, 'w') : std::string(840, '\0'));
    }
}

// The uca.nsi write fails at once, or with the disk filling part-way. No partial file may remain,
// nothing may throw, and wra.nsi must still be created whole.
TEST(CreateNSIFiles, StoreThatCannotBeWrittenWholeIsLeftMissingSilently) {
    const struct {
        const char* what;
        void (*arrange)(test::FakeFileSystem&, const std::string& store);
    } cases[] = {
        {"not created", [](test::FakeFileSystem& f, const std::string& store) { f.make_unwritable(store); }},
        {"disk full part-way", [](test::FakeFileSystem& f, const std::string& store) { f.fill_disk_after(store, 300); }},
        {"disk full at once", [](test::FakeFileSystem& f, const std::string& store) { f.fill_disk_after(store, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeFileSystem files;
        files.add_folder("D:\\Ордалин Holter\\Settings");
        c.arrange(files, kSettings + "uca.nsi");
        EXPECT_NO_THROW(CreateNSIFiles(files, kSettings));
        EXPECT_FALSE(files.FileExists(kSettings + "uca.nsi"));
        EXPECT_EQ(files.content(kSettings + "wra.nsi"), std::string(840, '\0'));
    }
}

}  // namespace
}  // namespace holter::shell
