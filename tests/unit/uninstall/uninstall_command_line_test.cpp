/*
 * Checks ReadUninstallCommandLine, which takes the argument text and the running program's file
 * name, decides whether a removal is asked for and, if so, reads its run mode, folder and log
 * switches. Each table row gives both inputs and the expected outcome; a row that expects no
 * removal checks only that flag. The rows show the following. A program named Uninstall.exe, in
 * any case, asks for removal by itself. The switch may start with / or - in any case but must
 * match whole. An unknown or installer-only switch still counts as a removal, with an error text.
 */
#include "main/uninstall/uninstall_command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace holter::uninstall {
namespace {

struct LineCase {
    const char* name;
    const char* arguments;
    const char* program;
    bool requested;
    program_run::RunMode mode;
    std::optional<std::string> folder;
    std::optional<std::string> log;
    const char* error;
};

void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }

class UninstallLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(UninstallLineTable, ReadsTheRemovalsSwitches) {
    const LineCase& row = GetParam();
    const UninstallCommandLine read = ReadUninstallCommandLine(row.arguments, row.program);
    EXPECT_EQ(read.requested, row.requested);
    if (!row.requested) return;
    // Rows that expect success carry an empty error text.
    EXPECT_EQ(read.line.error, row.error);
    EXPECT_EQ(read.line.options.mode, row.mode);
    EXPECT_EQ(read.line.options.folder, row.folder);
    EXPECT_EQ(read.line.options.log_file, row.log);
}

using program_run::RunMode;

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallLineTable,
    ::testing::Values(
        LineCase{"InstallerWithoutSwitch", "/VERYSILENT", "Install.exe", false, RunMode::Wizard, {}, {}, ""},
        LineCase{"UninstallerByItsName", "", "UNINSTALL.EXE", true, RunMode::Wizard, {}, {}, ""},
        LineCase{"InstallerWithSwitch", "-uninstall", "Install.exe", true, RunMode::Wizard, {}, {}, ""},
        LineCase{"QuietAsTheEntrySaysIt", "/UNINSTALL /VERYSILENT", "Uninstall.exe", true, RunMode::VerySilent, {}, {}, ""},
        LineCase{"FolderAndLogWithBlanks", "/uninstall /silent /DIR=\"C:\\Program Files\\Ордалин\\\" /LOG=\"D:\\Журналы\\удаление.log\"",
                 "Install.exe", true, RunMode::Silent, "C:\\Program Files\\Ордалин\\", "D:\\Журналы\\удаление.log", ""},
        LineCase{"SwitchSpelledOut", "/UNINSTALLALL", "Install.exe", false, RunMode::Wizard, {}, {}, ""},
        LineCase{"UnknownSwitch", "/UNINSTALL /FORCE", "Install.exe", true, RunMode::Wizard, {}, {},
                 "Неизвестный параметр командной строки: /FORCE"},
        LineCase{"InstallOnlySwitch", "/UNINSTALL /VERYSILENT /NODRIVER", "Install.exe", true, RunMode::VerySilent, {}, {},
                 "Параметр /NODRIVER относится к установке, а не к удалению."},
        LineCase{"LargeFonts", "/LARGEFONTS", "Uninstall.exe", true, RunMode::Wizard, {}, {},
                 "Параметр /LARGEFONTS относится к установке, а не к удалению."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holter::uninstall
