/*
 * Checks RemoveInstallation and its helpers against a fake file tree, file system and registry.
 * The InstalledSuite fixture builds a record and a folder in which most files match the record,
 * one was changed, one is the clinic's own and one recorded file is already gone. Its remove()
 * runs the removal with the suite's own desktop link and product name as the scope and gathers
 * every log line. The tests then check what was removed and in what order, what stays outside the
 * folder, the log, the closing message from KeptMessage, and how ReadRecord refuses a missing or
 * damaged record.
 */
#include "main/uninstall/uninstall_run.h"

#include <gtest/gtest.h>

#include "fakes/fake_file_system.h"
#include "fakes/fake_file_tree.h"
#include "fakes/fake_registry.h"

namespace holter::uninstall {
namespace {

using platform::RegistryHive;

// The installation folder, with a closing backslash; the record and the log use paths relative to
// it, while the fake tree holds kTarget followed by the relative path.
const std::string kTarget = "C:\\Холтер\\";
const std::string kLink = "C:\\users\\Врач\\Desktop\\Ордалин.lnk";
// The entry's key is the uninstall key root followed by the product name; a later test shows it
// stays when its InstallLocation names another folder.
const std::string kKey = std::string(kUninstallKeyRoot) + "Ордалин";
constexpr platform::FileStamp kLaidDown{100, 5000};

// An installed suite: the record, the folder as the installation left it, the clinic's own file,
// one file the clinic changed, the shortcut and the entry.
class InstalledSuite : public ::testing::Test {
protected:
    void SetUp() override {
        record.folders = {"udf", "backup", "backup\\v010121", "DTAfb", "Settings"};
        record.files = {{"udf\\fbudf.dll", kLaidDown},      {"udf\\ib_udf.dll", kLaidDown},
                        {"firebird.conf", kLaidDown},        {"backup\\v010121\\Install.cmd", kLaidDown},
                        {"DTAfb\\NV3.FDB", kLaidDown},       {"Settings\\holter.ini", kLaidDown},
                        {"Settings\\lastnum.dta", kLaidDown}, {"gbak.exe", kLaidDown}};
        record.shortcuts = {{kLink, {700, 1}}};
        record.entries = {{RegistryHive::machine, kKey}};

        tree.add_folder("C:\\Холтер");
        for (const auto& folder : record.folders) tree.add_folder(kTarget + folder);
        for (const auto& file : record.files)
            if (file.path != "gbak.exe") tree.add_file(kTarget + file.path, file.stamp);  // gone before the removal
        // Added again with a new stamp, so the listing no longer matches the record and the file
        // must be kept as changed.
        tree.add_file(kTarget + "firebird.conf", {120, 6000});             // the clinic tuned it
        tree.add_file(kTarget + "udf\\своя.dll", {1, 1});                  // the clinic's own library
        tree.add_file(kTarget + "install.log", {10, 1});
        // The record file and the uninstaller lie in the folder but are not in the record.
        tree.add_file(kTarget + kRecordFileName, {10, 1});
        tree.add_file(kTarget + kUninstallerFileName, {10, 1});
        tree.add_file(kLink, {700, 1});
        registry.CreateKey(RegistryHive::machine, kKey);
    }

    UninstallReport remove() {
        // Each log line is appended with a newline, so tests can look for whole lines.
        return RemoveInstallation(kTarget, record, {kLink, "Ордалин"}, tree, registry,
                                  [&](const std::string& line) { log += line + "\n"; });
    }

    InstallRecord record;
    test::FakeFileTree tree;
    test::FakeRegistry registry;
    std::string log;
};

TEST_F(InstalledSuite, RemovesWhatTheInstallationLeftAsItWasAndKeepsTheClinicsData) {
    const UninstallReport report = remove();
    // Many items are kept, yet the report is complete: keeping items does not make it incomplete.
    EXPECT_TRUE(report.complete());

    for (const char* gone : {"udf\\ib_udf.dll", "udf\\fbudf.dll", "backup\\v010121\\Install.cmd", "backup\\v010121",
                             "backup", "Uninstall.rec"})
        EXPECT_FALSE(tree.exists(kTarget + gone)) << gone;
    for (const char* kept : {"DTAfb\\NV3.FDB", "Settings\\holter.ini", "Settings\\lastnum.dta", "firebird.conf",
                             "udf\\своя.dll", "udf", "install.log"})
        EXPECT_TRUE(tree.exists(kTarget + kept)) << kept;
    // The uninstaller's own program is still running; it goes after the process ends.
    EXPECT_TRUE(tree.exists(kTarget + kUninstallerFileName));
    // The desktop link goes because its stamp matches the recorded one; AChangedShortcutStays
    // keeps it when the stamps differ.
    EXPECT_FALSE(tree.exists(kLink));
    EXPECT_FALSE(registry.has_key(RegistryHive::machine, kKey));
    // Files before their folders, deeper folders first, the record last.
    EXPECT_EQ(tree.removals(),
              (std::vector<std::string>{"C:\\Холтер\\udf\\fbudf.dll", "C:\\Холтер\\udf\\ib_udf.dll",
                                        "C:\\Холтер\\backup\\v010121\\Install.cmd", "C:\\Холтер\\backup\\v010121\\",
                                        "C:\\Холтер\\backup\\", kLink, "C:\\Холтер\\Uninstall.rec"}));
}

// A record that names another shortcut or another program's entry (forged, or written for another folder)
// removes neither: outside its folder the removal takes only the suite's own link and this folder's entry.
TEST_F(InstalledSuite, RemovesOutsideItsFolderOnlyTheSuitesOwnShortcutAndThisFoldersEntry) {
    const std::string other_link = "C:\\users\\Public\\Desktop\\Other.lnk";
    const std::string other_product = std::string(kUninstallKeyRoot) + "Другая программа";
    const std::string other_folder = std::string(kUninstallKeyRoot) + "Ордалин (D:/Другая)";
    tree.add_file(other_link, {300, 2});
    record.shortcuts.push_back({other_link, {300, 2}});
    for (const std::string& key : {other_product, other_folder}) {
        registry.CreateKey(RegistryHive::machine, key);
        record.entries.push_back({RegistryHive::machine, key});
    }
    // The product's own key, but another folder's installation took it over.
    registry.WriteText(RegistryHive::machine, kKey, "InstallLocation", "D:\\Другая");

    // Still complete: each foreign item is logged as kept, not counted as a failure.
    EXPECT_TRUE(remove().complete());
    EXPECT_FALSE(tree.exists(kLink));
    EXPECT_TRUE(tree.exists(other_link));
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, other_product));
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, other_folder));
    // The product's own key stays because its InstallLocation names another folder.
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, kKey));
    EXPECT_NE(log.find("Сохранено: " + other_link + " (не ярлык этой установки)"), std::string::npos) << log;
    EXPECT_NE(log.find("Сохранена запись в списке программ: " + other_product + " (не запись этой установки)"),
              std::string::npos);
}

// An installation for every user put the shortcut on the public desktop: the removal takes it there, and
// only the suite's own link there.
TEST_F(InstalledSuite, RemovesTheSuitesShortcutFromThePublicDesktop) {
    const std::string public_link = "C:\\Users\\Public\\Desktop\\Ордалин.lnk";
    const std::string other_link = "C:\\Users\\Public\\Desktop\\Другое.lnk";
    record.shortcuts = {{public_link, {700, 1}}, {other_link, {300, 2}}};
    tree.add_file(public_link, {700, 1});
    tree.add_file(other_link, {300, 2});
    // public_shortcut adds the public desktop's suite link to the scope; other_link is in the
    // record too but outside the scope, so it stays.
    RemovalScope own{kLink, "Ордалин"};
    own.public_shortcut = public_link;
    EXPECT_TRUE(RemoveInstallation(kTarget, record, own, tree, registry,
                                   [&](const std::string& line) { log += line + "\n"; })
                    .complete());
    EXPECT_FALSE(tree.exists(public_link));
    EXPECT_TRUE(tree.exists(other_link));
    EXPECT_TRUE(tree.exists(kLink));  // the user's own desktop was not recorded this time
}

TEST(SuiteShortcut, IsNamedAfterTheProductInTheDesktopItIsGiven) {
    class Resources final : public platform::ProgramResources {
    public:
        // A stub that answers only ids 1 and 4; the shortcut name below is the text for id 1
        // followed by .lnk.
        std::string Text(int id) const override { return id == 1 ? "Ордалин" : id == 4 ? "Kabinet.exe" : ""; }
        std::optional<std::string> RawData(const std::string&) const override { return std::nullopt; }
    } resources;
    EXPECT_EQ(SuiteShortcutIn("C:\\Users\\Public\\Desktop\\", "C:\\Холтер\\", resources),
              "C:\\Users\\Public\\Desktop\\Ордалин.lnk");
    // A desktop path without a closing backslash gets one before the name.
    EXPECT_EQ(SuiteShortcutIn("C:\\Users\\Public\\Desktop", "C:\\Холтер\\", resources),
              "C:\\Users\\Public\\Desktop\\Ордалин.lnk");
    // With no desktop folder the result is empty, not a bare file name.
    EXPECT_EQ(SuiteShortcutIn("", "C:\\Холтер\\", resources), "");
}

// A recorded file that someone replaced by a link (to a file of the same size and time elsewhere) after the
// listing is not followed: it is kept, and so is its folder.
TEST_F(InstalledSuite, AFileThatBecameALinkIsNotFollowedAndKept) {
    tree.make_link(kTarget + "udf\\ib_udf.dll");
    const UninstallReport report = remove();
    EXPECT_TRUE(report.complete());
    EXPECT_TRUE(tree.exists(kTarget + "udf\\ib_udf.dll"));
    EXPECT_FALSE(tree.exists(kTarget + "udf\\fbudf.dll"));
    // The log gives the path relative to the folder and the changed reason.
    EXPECT_NE(log.find("Сохранено: udf\\ib_udf.dll (изменён после установки)"), std::string::npos) << log;
}

TEST_F(InstalledSuite, SaysInOneMessageWhatItKeptAndWhy) {
    // Each kept item appears relative to the folder, folders with a closing backslash, with the
    // reason after a dash. The database and settings folders stand for the files inside them,
    // which are not listed. The already missing gbak.exe is not mentioned.
    EXPECT_EQ(KeptMessage("Ордалин", remove()),
              "Комплекс \"Ордалин\" удалён.\n\n"
              "Сохранено в папке установки:\n"
              "firebird.conf — изменён после установки\n"
              "DTAfb\\ — база данных\n"
              "Settings\\ — настройки\n"
              "install.log — журнал установки\n"
              "udf\\своя.dll — не создавался программой установки\n"
              "udf\\ — в папке остались сохранённые файлы");
}

TEST_F(InstalledSuite, LogsEveryRemovalAndEveryKeptItem) {
    remove();
    // Removed and kept items are logged with paths relative to the folder; the entry is logged
    // with its full key.
    EXPECT_NE(log.find("Удалено: udf\\fbudf.dll\n"), std::string::npos);
    EXPECT_NE(log.find("Сохранено: firebird.conf (изменён после установки)\n"), std::string::npos);
    EXPECT_NE(log.find("Удалена запись в списке программ: " + kKey + "\n"), std::string::npos);
    EXPECT_EQ(log.find("gbak.exe"), std::string::npos);  // already gone: nothing to say
}

TEST_F(InstalledSuite, AFileInUseKeepsTheRecordAndTheEntryForASecondRun) {
    // A file in use cannot be removed: it appears in failed, and the record file and the entry
    // stay so that a second run still finds what to remove.
    tree.make_in_use(kTarget + "udf\\fbudf.dll");
    const UninstallReport report = remove();
    EXPECT_EQ(report.failed, std::vector<std::string>{"udf\\fbudf.dll"});
    EXPECT_TRUE(tree.exists(kTarget + kRecordFileName));
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, kKey));
    EXPECT_FALSE(tree.exists(kTarget + "udf\\ib_udf.dll"));  // the rest went all the same
    const std::string message = KeptMessage("Ордалин", report);
    // rfind with position 0 checks that the message starts with the incomplete-removal header.
    EXPECT_EQ(message.rfind("Комплекс \"Ордалин\" удалён не полностью.\n\nНе удалось удалить", 0), 0u) << message;
    EXPECT_NE(message.find("\nudf\\fbudf.dll\n"), std::string::npos) << message;
}

TEST_F(InstalledSuite, AChangedShortcutStays) {
    // Re-adding the link with another stamp makes it differ from the record, so it is kept and the
    // run is still complete.
    tree.add_file(kLink, {800, 2});
    EXPECT_TRUE(remove().complete());
    EXPECT_TRUE(tree.exists(kLink));
}

TEST_F(InstalledSuite, AnEntryAlreadyGoneIsNoFault) {
    // The key is deleted first; a missing entry is not counted as a failure.
    registry.DeleteKey(RegistryHive::machine, kKey);
    EXPECT_TRUE(remove().complete());
}

TEST(UninstallMessage, ALongListIsCutAndPointsToTheLog) {
    UninstallReport report;
    // Thirty kept files and no tree behind them: the message lists file0 to file24 and sums up the
    // remaining 30 − 25 = 5 in a pointer to install.log.
    for (int i = 0; i < 30; ++i)
        report.plan.files.push_back({"file" + std::to_string(i), false, Verdict::keep, Reason::not_recorded});
    const std::string message = KeptMessage("Ордалин", report);
    EXPECT_NE(message.find("file24 — "), std::string::npos);
    EXPECT_EQ(message.find("file25 — "), std::string::npos);
    EXPECT_NE(message.find("... и ещё 5 (см. install.log)"), std::string::npos);
}

TEST(UninstallRecordReading, NoRecordOrADamagedOneRemovesNothing) {
    test::FakeFileSystem files;
    try {
        (void)ReadRecord(kTarget, files);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Не найдена запись об установке C:\\Холтер\\Uninstall.rec. Ничего не удалено.");
    }
    // A header and one file line but no closing summary line: ReadRecord throws DamagedRecord,
    // whose text gives the reason, the line where the record breaks off (2 here) and the file.
    files.add_file(kTarget + kRecordFileName, "HOLTER-INSTALL-RECORD\t1\r\nfile\t1\t2\tudf\\a.dll\r\n");
    try {
        (void)ReadRecord(kTarget, files);
        FAIL();
    } catch (const DamagedRecord& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Запись об установке повреждена: запись обрывается, нет итоговой строки (строка 2).\n"
                  "Файл: C:\\Холтер\\Uninstall.rec. Ничего не удалено.");
    }
}

}  // namespace
}  // namespace holter::uninstall
