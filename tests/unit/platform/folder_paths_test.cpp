// Path text rules: where a program's working folder is, which folder levels a tree copy creates,
// and the trailing separator that the shell copy drops and the Windows folder gains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folder_paths.h"

namespace holter::platform {
namespace {

TEST(FolderPart, IsTheFolderWithoutSeparatorExceptAtARoot) {
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"D:\\Holter\\backup\\v150620\\Install.cmd", "D:\\Holter\\backup\\v150620"},
        {"C:\\Программы Ордалин\\драйвер.exe", "C:\\Программы Ордалин"},
        {"D:\\Install.cmd", "D:\\"},                    // "D:" alone would mean the drive's current folder
        {"\\\\server\\share\\Install.cmd", "\\\\server\\share\\"},
        {"\\\\server\\share\\rel\\Install.cmd", "\\\\server\\share\\rel"},
        {"Install.cmd", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(folder_part(c.file), c.folder) << c.file;
}

TEST(FolderLevels, ListsEveryLevelBelowTheRootFromTheTop) {
    const struct {
        const char* folder;
        std::vector<std::string> levels;
    } cases[] = {
        {"D:\\Holter\\Новая папка\\backup", {"D:\\Holter", "D:\\Holter\\Новая папка", "D:\\Holter\\Новая папка\\backup"}},
        {"D:\\Holter\\", {"D:\\Holter"}},
        {"D:\\", {}},
        {"D:", {}},
        {"\\\\server\\share\\Holter\\Settings", {"\\\\server\\share\\Holter", "\\\\server\\share\\Holter\\Settings"}},
        {"\\\\server\\share", {}},
        {"D:\\a\\\\b", {"D:\\a", "D:\\a\\\\b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(folder_levels(c.folder), c.levels) << c.folder;
}

TEST(TrailingSeparator, IsAddedOrDroppedOnceAndEmptyStaysEmpty) {
    EXPECT_EQ(with_trailing_separator("C:\\WINDOWS"), "C:\\WINDOWS\\");
    EXPECT_EQ(with_trailing_separator("C:\\WINDOWS\\"), "C:\\WINDOWS\\");
    EXPECT_EQ(with_trailing_separator(""), "");
    EXPECT_EQ(without_trailing_separator("D:\\Дистрибутив\\FTDIDriverInstall\\"), "D:\\Дистрибутив\\FTDIDriverInstall");
    EXPECT_EQ(without_trailing_separator("D:\\FTDIDriverInstall"), "D:\\FTDIDriverInstall");
    EXPECT_EQ(without_trailing_separator(""), "");
}

}  // namespace
}  // namespace holter::platform
