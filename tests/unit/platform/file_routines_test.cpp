// What the file and process routines decide: which folder entries they take, the command lines they
// build, the texts of their errors.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_routines.h"
#include "platform/system_error.h"

namespace holter::platform {
namespace {

// The third and fourth FolderEntry fields each exclude a folder from both the listing and the tree
// copy, but never stop a file from being copied.
TEST(FolderEntryFilters, TakeWhatEachRoutineTakes) {
    const struct {
        FolderEntry entry;
        bool listed;          // ListSubfolders
        bool tree_subfolder;  // CopyFolderTree descends
        bool tree_file;       // CopyFolderTree copies
    } cases[] = {
        {{"v150620", true}, true, true, false},
        {{"WithOutAnswer", true}, false, true, false},  // not a release, but still part of the backup tree
        {{"withoutanswer", true}, true, true, false},
        {{"WITHOUTANSWER", true}, true, true, false},
        {{"WithOutAnswer ", true}, true, true, false},
        {{"Скрытая", true, true}, false, false, false},
        {{"Системная", true, false, true}, false, false, false},
        {{".", true}, false, false, false},
        {{"..", true}, false, false, false},
        {{"...", true}, true, true, false},
        {{"Install.cmd"}, false, false, true},
        {{"скрытый.cfg", false, true}, false, false, true},
        {{"системный.dll", false, false, true}, false, false, true},
        {{"WithOutAnswer"}, false, false, true},
    };
    // ListSubfolders drops "WithOutAnswer" only in exactly that case and without a trailing blank.
    // "." and ".." are dropped from every folder list, while "..." is kept. A file is never listed
    // or descended into, whatever its name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        EXPECT_EQ(is_listed_subfolder(c.entry), c.listed);
        EXPECT_EQ(is_tree_subfolder(c.entry), c.tree_subfolder);
        EXPECT_EQ(is_tree_file(c.entry), c.tree_file);
    }
}

TEST(CommandLines, QuoteTheProgramAndKeepTheBlankBeforeEmptyParameters) {
    // The program path is always quoted, and one blank always separates it from the parameters, so
    // the blank remains even when the parameters are empty. The parameters are appended exactly as
    // given.
    EXPECT_EQ(run_and_wait_command_line("D:\\Holter\\backup\\v 150620\\Install.cmd", ""),
              "\"D:\\Holter\\backup\\v 150620\\Install.cmd\" ");
    EXPECT_EQ(run_and_wait_command_line("C:\\Ордалин\\a.exe", "/S \"x y\""), "\"C:\\Ордалин\\a.exe\" /S \"x y\"");
    // Starting a program without parameters quotes the path and adds no trailing blank.
    EXPECT_EQ(start_program_command_line("D:\\Holter\\FTDIDriverInstall\\FTDIDriverInstall.exe"),
              "\"D:\\Holter\\FTDIDriverInstall\\FTDIDriverInstall.exe\"");
}

TEST(FailureTexts, NameThePathThenTheSystemsTextAndCode) {
    // Each message is the routine's context text, ": ", the system's text, then the code in
    // parentheses after "код".
    EXPECT_EQ(SystemError(process_start_failure_message("D:\\Holter\\backup\\v150620\\Install.cmd"), 2,
                          "Не удается найти указанный файл.")
                  .what(),
              std::string("не смог создать процесс: D:\\Holter\\backup\\v150620\\Install.cmd: Не удается найти "
                          "указанный файл. (код 2)"));
    EXPECT_EQ(SystemError(file_open_failure_message("E:\\Дистрибутив\\NV3.FDB"), 32,
                          "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом.")
                  .what(),
              std::string("Не удалось открыть файл \"E:\\Дистрибутив\\NV3.FDB\": Процесс не может получить доступ к "
                          "файлу, так как этот файл занят другим процессом. (код 32)"));
    // The code given to the constructor comes back unchanged from code().
    const SystemError denied(file_create_failure_message("D:\\Holter\\DTAfb\\NV3.FDB"), 5, "Отказано в доступе.");
    EXPECT_EQ(denied.what(), std::string("Не удалось создать файл \"D:\\Holter\\DTAfb\\NV3.FDB\": Отказано в доступе. (код 5)"));
    EXPECT_EQ(denied.code(), 5u);
    // An HRESULT reads as the documentation lists it; a code the system has no text for still names it.
    EXPECT_EQ(SystemError("Не удалось создать ярлык", 0x80040154u, "Класс не зарегистрирован").what(),
              std::string("Не удалось создать ярлык: Класс не зарегистрирован (код 0x80040154)"));
    // Codes such as 2, 5, 32 and 1234567 print in decimal. An empty system text is replaced by a
    // fixed generic phrase.
    EXPECT_EQ(SystemError("Не удалось записать файл C:\\x", 1234567, "").what(),
              std::string("Не удалось записать файл C:\\x: ошибка системы (код 1234567)"));
}

}  // namespace
}  // namespace holter::platform
