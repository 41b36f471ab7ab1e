#include "main/uninstall/install_changes.h"

#include <gtest/gtest.h>

namespace holter::uninstall {
namespace {

using platform::TreeEntry;

TEST(InstallChanges, RecordsWhatAppearedOrChangedAndNothingElse) {
    const std::vector<TreeEntry> before = {
        {"Settings", true, {}},
        {"Settings\\holter.ini", false, {40, 10}},
        {"firebird.conf", false, {5, 10}},       // replaced by a newer one
        {"aliases.conf", false, {6, 10}},        // left as it was
        {"Мои документы", true, {}},             // the clinic's, untouched
        {"Мои документы\\отчёт.doc", false, {9, 9}},
    };
    const std::vector<TreeEntry> after = {
        {"Settings", true, {}},
        {"Settings\\holter.ini", false, {52, 11}},
        {"firebird.conf", false, {5, 20}},
        {"aliases.conf", false, {6, 10}},
        {"Мои документы", true, {}},
        {"Мои документы\\отчёт.doc", false, {9, 9}},
        {"udf", true, {}},
        {"udf\\fbudf.dll", false, {7, 30}},
        {"Kabinet.exe", false, {8, 31}},          // put there by the release's Install.cmd
        {"Uninstall.exe", false, {1, 1}},         // the uninstaller's own files are never recorded
        {"Uninstall.rec", false, {1, 1}},
    };
    InstallRecord expected;
    expected.folders = {"udf"};
    expected.files = {{"Settings\\holter.ini", {52, 11}},
                      {"firebird.conf", {5, 20}},
                      {"udf\\fbudf.dll", {7, 30}},
                      {"Kabinet.exe", {8, 31}}};
    EXPECT_EQ(ChangesBetween(before, after), expected);
}

TEST(InstallChanges, ComparesPathsAsWindowsDoes) {
    // The same file written back under another letter case is the same file.
    const InstallRecord changes = ChangesBetween({{"UDF", true, {}}, {"UDF\\A.DLL", false, {1, 2}}},
                                                 {{"udf", true, {}}, {"udf\\a.dll", false, {1, 2}}});
    EXPECT_EQ(changes, InstallRecord{});
}

TEST(InstallChanges, AFileThatBecameAFolderIsANewFolder) {
    const InstallRecord changes = ChangesBetween({{"intl", false, {1, 2}}}, {{"intl", true, {}}});
    EXPECT_EQ(changes.folders, std::vector<std::string>{"intl"});
    EXPECT_TRUE(changes.files.empty());
}

}  // namespace
}  // namespace holter::uninstall
