// The fake file routines hold to what the Windows adapter does (the same cases run against the real
// services under Wine), so that tests of the deployment steps over the fake see what Windows would do.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_file_operations.h"

namespace holter::test {
namespace {

// Both roots hold Cyrillic letters and a space, so every case below also checks that such names
// pass through the fake and into its messages unchanged.
const std::string kDist = "E:\\Дистрибутив Ордалин";
const std::string kTarget = "D:\\Holter Ордалин";

class FakeFileOperationsTest : public testing::Test {
protected:
    // Declared before operations, so it is built first and operations wraps a finished file
    // system; tests set up through either and inspect through this one.
    FakeFileSystem files;
    FakeFileOperations operations{files};
};

TEST_F(FakeFileOperationsTest, ListSubfoldersAppendsVisibleSubfoldersInCreationOrder) {
    const std::string backup = kTarget + "\\backup\\";
    operations.add_folder(backup);
    operations.add_folder(backup + "v311220");
    operations.add_folder(backup + "WithOutAnswer");
    operations.add_folder(backup + "Скрытая", {.hidden = true});
    operations.add_folder(backup + "Системная", {.system = true});
    operations.add_file(backup + "Install.cmd", "x");
    operations.add_folder(backup + "v010121");
    operations.add_folder(backup + "v010121\\глубже");

    // The list starts with an entry to show ListSubfolders appends rather than clears, and the
    // second call names a missing folder, which must add nothing.
    std::vector<std::string> list{"прежняя"};
    operations.ListSubfolders(backup, list);
    operations.ListSubfolders(kTarget + "\\нет\\", list);

    // Hidden and system folders, the file and the nested глубже are skipped, and order follows the
    // add_folder calls: v311220 comes before v010121 although it sorts after it.
    EXPECT_EQ(list, (std::vector<std::string>{"прежняя", backup + "v311220", backup + "v010121"}));
}

TEST_F(FakeFileOperationsTest, CopyOneFileReplacesTargetAndKeepsEvenSeconds) {
    operations.add_folder(kDist);
    operations.add_folder(kTarget);
    operations.add_file(kDist + "\\NV3.FDB", "database", {}, 1'000'001);
    // The old target is longer than the source, so a result of exactly "database" shows the copy
    // replaces the file rather than writing over its start.
    operations.add_file(kTarget + "\\NV3.FDB", "older and longer");

    EXPECT_TRUE(operations.CopyOneFile(kDist + "\\NV3.FDB", kTarget + "\\NV3.FDB"));

    EXPECT_EQ(files.content(kTarget + "\\NV3.FDB"), "database");
    // The source time 1'000'001 arrives as 1'000'000: the copy drops an odd time to the even value
    // below it.
    EXPECT_EQ(operations.write_time(kTarget + "\\NV3.FDB"), 1'000'000);
}

TEST_F(FakeFileOperationsTest, CopyOneFileRaisesForMissingSourceMissingFolderAndProtectedTarget) {
    operations.add_folder(kDist);
    operations.add_folder(kTarget);
    operations.add_file(kDist + "\\a.dll", "new");
    operations.add_file(kTarget + "\\только чтение.dll", "kept", {.read_only = true});
    operations.add_file(kTarget + "\\скрытый.dll", "kept", {.hidden = true});
    operations.add_file(kTarget + "\\системный.dll", "kept", {.system = true});
    // The locked source is added through files, not operations, so it exists and only the injected
    // throw makes opening it fail.
    operations.throw_on_copy_from(kDist + "\\занят.dll");
    files.add_file(kDist + "\\занят.dll", "locked");
    const struct {
        std::string source, dest, message_start;
    } cases[] = {
        {kDist + "\\нет.dll", kTarget + "\\нет.dll", "Не удалось открыть файл \"" + kDist + "\\нет.dll\": "},
        {kDist + "\\занят.dll", kTarget + "\\занят.dll", "Не удалось открыть файл \"" + kDist + "\\занят.dll\": "},
        {kDist + "\\a.dll", kTarget + "\\нет папки\\a.dll",
         "Не удалось создать файл \"" + kTarget + "\\нет папки\\a.dll\": "},
        {kDist + "\\a.dll", kTarget + "\\только чтение.dll", "Не удалось создать файл \"" + kTarget + "\\только чтение.dll\": "},
        {kDist + "\\a.dll", kTarget + "\\скрытый.dll", "Не удалось создать файл \"" + kTarget + "\\скрытый.dll\": "},
        {kDist + "\\a.dll", kTarget + "\\системный.dll", "Не удалось создать файл \"" + kTarget + "\\системный.dll\": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dest);
        // The target is recorded before the copy (nullopt where no file is there) to prove that
        // each refusal leaves it exactly as it was.
        const std::optional<std::string> before = files.content(c.dest);
        try {
            (void)operations.CopyOneFile(c.source, c.dest);
            ADD_FAILURE() << "no error raised";
        } catch (const platform::SystemError& error) {
            // rfind with position 0 tests that the message starts with the expected prefix; only
            // the part up to the colon is fixed, and the system text after it is not checked.
            EXPECT_EQ(std::string(error.what()).rfind(c.message_start, 0), 0u) << error.what();
        }
        EXPECT_EQ(files.content(c.dest), before);
    }
}

// The same cases run against the Windows adapter on a full volume under Wine.
TEST_F(FakeFileOperationsTest, TransferThatBreaksOffIsFalseAndLeavesTheOldTargetAsItWas) {
    operations.add_folder(kDist);
    operations.add_folder(kTarget);
    operations.add_file(kDist + "\\fbclient.Dll", "new engine", {}, 2'000'000);
    operations.add_file(kTarget + "\\старый.Dll", "old engine", {}, 1'000'000);
    const struct {
        std::string dest;
        std::optional<std::string> after;
        // A time of 0 is what write_time reports for a path with no file, as the second case
        // expects.
        std::int64_t time_after;
    } cases[] = {
        {kTarget + "\\старый.Dll", "old engine", 1'000'000},
        {kTarget + "\\новый.Dll", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dest);
        // Unlike the refusals in the previous test, a transfer that breaks off is reported by a
        // false result, not by an exception.
        operations.fail_copy_to(c.dest);
        EXPECT_FALSE(operations.CopyOneFile(kDist + "\\fbclient.Dll", c.dest));
        // An existing target keeps its old bytes and time; a target that did not exist is still
        // absent afterwards.
        EXPECT_EQ(files.content(c.dest), c.after);
        EXPECT_EQ(operations.write_time(c.dest), c.time_after);
    }
}

TEST_F(FakeFileOperationsTest, CopyFolderTreeTakesFilesAndVisibleSubfoldersAndDeletesNothing) {
    const std::string source = kDist + "\\backup", dest = kTarget + "\\backup";
    operations.add_folder(kDist);
    operations.add_folder(source);
    operations.add_file(source + "\\обычный.txt", "plain");
    operations.add_file(source + "\\скрытый.txt", "hidden", {.hidden = true});
    operations.add_file(source + "\\системный.txt", "system", {.system = true});
    operations.add_file(source + "\\защищённый.cfg", "new");
    operations.add_file(source + "\\спрятанный.cfg", "new");
    operations.add_folder(source + "\\v150620");
    operations.add_file(source + "\\v150620\\Install.cmd", "script");
    operations.add_folder(source + "\\пустая");
    operations.add_folder(source + "\\скрытая", {.hidden = true});
    operations.add_file(source + "\\скрытая\\тайна.txt", "secret");
    operations.add_folder(source + "\\системная", {.system = true});
    operations.add_folder(kTarget);
    operations.add_folder(dest);
    operations.add_file(dest + "\\обычный.txt", "old plain");
    // A read-only target is overwritten, while the hidden one on the next line is kept and
    // reported in not_copied with access-denied code 5.
    operations.add_file(dest + "\\защищённый.cfg", "old", {.read_only = true});
    operations.add_file(dest + "\\спрятанный.cfg", "old", {.hidden = true});
    operations.add_file(dest + "\\только в цели.txt", "mine");

    const std::vector<platform::NotCopied> not_copied = operations.CopyFolderTree(source, dest);

    EXPECT_EQ(files.content(dest + "\\обычный.txt"), "plain");
    EXPECT_EQ(files.content(dest + "\\скрытый.txt"), "hidden");
    EXPECT_TRUE(operations.attributes(dest + "\\скрытый.txt").hidden);
    EXPECT_EQ(files.content(dest + "\\системный.txt"), "system");
    // An earlier read-only copy is replaced; a hidden file someone marked on purpose is left and named.
    EXPECT_EQ(files.content(dest + "\\защищённый.cfg"), "new");
    EXPECT_EQ(files.content(dest + "\\спрятанный.cfg"), "old");
    // Exactly one file is reported; the replaced read-only file and the copied hidden and system
    // files produce no entries.
    EXPECT_EQ(not_copied, (std::vector<platform::NotCopied>{
                              {dest + "\\спрятанный.cfg", "Не удалось скопировать файл \"" + dest +
                                                               "\\спрятанный.cfg\": Отказано в доступе. (код 5)"}}));
    // A file only in the target survives, because the tree copy adds and replaces but never
    // deletes.
    EXPECT_EQ(files.content(dest + "\\только в цели.txt"), "mine");
    EXPECT_EQ(files.content(dest + "\\v150620\\Install.cmd"), "script");
    // An empty source subfolder is still created in the target.
    EXPECT_TRUE(files.FolderExists(dest + "\\пустая"));
    // Hidden and system subfolders are skipped with everything in them, even a file like тайна.txt
    // that is not hidden itself.
    EXPECT_FALSE(files.FolderExists(dest + "\\скрытая"));
    EXPECT_FALSE(files.FileExists(dest + "\\скрытая\\тайна.txt"));
    EXPECT_FALSE(files.FolderExists(dest + "\\системная"));
    // Only the top-level call is logged, not a call per file or folder copied.
    EXPECT_EQ(operations.calls(), std::vector<std::string>{"CopyFolderTree(" + source + ", " + dest + ")"});
}

TEST_F(FakeFileOperationsTest, CopyFolderTreeFromMissingSourceCreatesTheTargetLevelsOnly) {
    (void)operations.CopyFolderTree(kDist + "\\нет", kTarget + "\\a\\b");
    EXPECT_TRUE(files.FolderExists(kTarget));
    EXPECT_TRUE(files.FolderExists(kTarget + "\\a\\b"));
    EXPECT_EQ(files.file_count(), 0u);
}

TEST_F(FakeFileOperationsTest, ShellCopyFolderNestsIntoAnExistingTarget) {
    const std::string source = kDist + "\\FTDIDriverInstall";
    operations.add_folder(kDist);
    operations.add_folder(source);
    operations.add_file(source + "\\FTDIDriverInstall.exe", "driver");
    operations.add_folder(kTarget);

    // The target does not exist yet, so the source's content lands directly in it.
    EXPECT_TRUE(operations.ShellCopyFolder(source + "\\", kTarget + "\\FTDIDriverInstall\\"));
    EXPECT_EQ(files.content(kTarget + "\\FTDIDriverInstall\\FTDIDriverInstall.exe"), "driver");
    // Now the target exists, so the copy nests the source folder inside it, one level deeper than
    // the first copy.
    EXPECT_TRUE(operations.ShellCopyFolder(source, kTarget + "\\FTDIDriverInstall"));
    EXPECT_EQ(files.content(kTarget + "\\FTDIDriverInstall\\FTDIDriverInstall\\FTDIDriverInstall.exe"), "driver");
    EXPECT_FALSE(operations.ShellCopyFolder(kDist + "\\нет", kTarget + "\\нет"));
    // Forcing the result to false makes even a copy with a valid source report failure.
    operations.shell_copy_result = false;
    EXPECT_FALSE(operations.ShellCopyFolder(source, kTarget + "\\другая"));
}

TEST_F(FakeFileOperationsTest, SetReadOnlyChangesOnlyThatAttribute) {
    operations.add_folder(kTarget);
    operations.add_file(kTarget + "\\ReleaseInfo", "x", {.hidden = true, .read_only = true});
    // Clearing read-only leaves the hidden flag set, and the call on a missing path below does
    // nothing and creates no file.
    operations.SetReadOnly(kTarget + "\\ReleaseInfo", false);
    operations.SetReadOnly(kTarget + "\\нет файла", false);
    EXPECT_EQ(operations.attributes(kTarget + "\\ReleaseInfo"), (FakeAttributes{.hidden = true}));
    EXPECT_FALSE(files.FileExists(kTarget + "\\нет файла"));
}

TEST_F(FakeFileOperationsTest, ProgramsRunWhenTheirFileExists) {
    const std::string script = kTarget + "\\backup\\v150620\\Install.cmd";
    const std::string driver = kTarget + "\\FTDIDriverInstall\\FTDIDriverInstall.exe";
    files.add_file(script, "@exit /b 7");
    files.add_file(driver, "driver");
    operations.set_exit_code(script, 7);
    operations.set_exit_code(driver, 0xFFFFFFFEu);

    EXPECT_EQ(operations.RunAndWait(script, "", 0), 7u);
    // An exit code with every bit set is an exit code, never "could not start".
    const platform::ProgramRun waited = operations.StartProgram(driver, 0, true);
    EXPECT_TRUE(waited.started);
    EXPECT_EQ(waited.exit_code, 0xFFFFFFFEu);
    // A program that is not waited for still counts as started and reports exit code 0.
    const platform::ProgramRun not_waited = operations.StartProgram(driver, 0, false);
    EXPECT_TRUE(not_waited.started);
    EXPECT_EQ(not_waited.exit_code, 0u);
    // StartProgram reports a missing program through started and failure, while RunAndWait below
    // throws SystemError with the same text and code kFileNotFound.
    const platform::ProgramRun missing = operations.StartProgram(kTarget + "\\нет.exe", 0, true);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.failure,
              "не смог создать процесс: " + kTarget + "\\нет.exe: Не удается найти указанный файл. (код 2)");
    try {
        (void)operations.RunAndWait(kTarget + "\\нет.cmd", "", 0);
        ADD_FAILURE() << "no error raised";
    } catch (const platform::SystemError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "не смог создать процесс: " + kTarget + "\\нет.cmd: Не удается найти указанный файл. (код 2)");
        EXPECT_EQ(error.code(), kFileNotFound);
    }
    // Calls are logged with their arguments joined by ", ", an empty argument left empty and the
    // flag written as true.
    EXPECT_EQ(operations.calls()[0], "RunAndWait(" + script + ", , 0)");
    EXPECT_EQ(operations.calls()[1], "StartProgram(" + driver + ", 0, true)");
}

}  // namespace
}  // namespace holter::test
