// The removal as the uninstaller runs it: the question, the record, the message, the log and the exit code.
#include "main/uninstall/removal_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fake_file_tree.h"
#include "fakes/fake_registry.h"
#include "main/installation/string_resources.h"
#include "main/uninstall/install_record.h"
#include "program_run/fake_log_writer.h"

namespace holter::uninstall {
namespace {

using platform::RegistryHive;
using Style = RemovalDialogs::Style;

// The installation log lies in the target folder; Logged reads it back from the fake writer.
const std::string kTarget = "C:\\Холтер\\";
const std::string kLogFile = kTarget + "install.log";
// The protected folder of a machine-wide entry, where the record lies.
const std::string kHome = "C:\\Program Files\\Ордалин\\C_Холтер\\";
// The machine-wide entry the record names, which only the protected record may remove.
const std::string kKey = std::string(kUninstallKeyRoot) + "Ордалин";

class Resources final : public platform::ProgramResources {
public:
    // Only the product name is known; every other id gives an empty string.
    std::string Text(int id) const override { return id == installation::kProductNameResource ? "Ордалин" : ""; }
    std::optional<std::string> RawData(const std::string&) const override { return std::nullopt; }
};

class RecordingDialogs final : public RemovalDialogs {
public:
    // What every question gets answered; a test sets false to decline the removal.
    bool answer = true;
    std::vector<std::string> asked;
    // Each message with its style, so a test can see an error shown and find its text in the log.
    std::vector<std::pair<std::string, Style>> told;
    bool Ask(const std::string& question) override {
        asked.push_back(question);
        return answer;
    }
    void Tell(const std::string& text, Style style) override { told.emplace_back(text, style); }
};

// An installed suite with one library the installation laid down, its record and its entry.
class RemovalFlow : public ::testing::Test {
protected:
    void SetUp() override {
        InstallRecord record;
        // One library with the same values in the record and in the tree, plus the machine entry,
        // all of which a full removal takes away.
        record.files = {{"udf\\ib_udf.dll", {100, 5000}}};
        record.entries = {{RegistryHive::machine, kKey}};
        files.add_file(kHome + kRecordFileName, FormatRecord(record));
        tree.add_folder("C:\\Холтер");
        tree.add_folder(kTarget + "udf");
        tree.add_file(kTarget + "udf\\ib_udf.dll", {100, 5000});
        tree.add_file(kHome + kRecordFileName, {10, 1});
        registry.CreateKey(RegistryHive::machine, kKey);
    }

    int Run(bool silent) {
        // A fixed clock keeps the log's time stamps the same on every run.
        program_run::InstallLog log(writer, [] { return platform::LocalDateTime{2026, 12, 16, 10, 0, 0}; }, {kLogFile});
        // The version, system and command line go into the log's header; the last lambda counts
        // how often the uninstaller's own removal is asked for.
        const RemovalRun run{kTarget, record_folder, silent, {tree, files, registry, resources}, dialogs, log,
                             {"1.0.0.0", "Windows 10.0.19045 (x64)", "Uninstall.exe /VERYSILENT"},
                             [this] { ++uninstaller_removals; }};
        return Uninstall(run);
    }
    // operator[] gives an empty string if nothing was logged to this file.
    std::string Logged() { return writer.files[kLogFile]; }

    test::FakeFileSystem files;
    test::FakeFileTree tree;
    test::FakeRegistry registry;
    Resources resources;
    RecordingDialogs dialogs;
    test::FakeLogWriter writer;
    int uninstaller_removals = 0;
    // The record is read from the protected folder unless a test points this at the target.
    std::string record_folder = kHome;
};

TEST_F(RemovalFlow, ASilentRemovalAsksNothingRemovesAndEndsWithZero) {
    // A silent run asks and tells nothing, and returns 0 after removing the library and the entry.
    EXPECT_EQ(Run(true), 0);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(dialogs.told.empty());
    EXPECT_FALSE(tree.exists(kTarget + "udf\\ib_udf.dll"));
    EXPECT_FALSE(registry.has_key(RegistryHive::machine, kKey));
    EXPECT_EQ(uninstaller_removals, 1);
    const std::string log = Logged();
    EXPECT_NE(log.find("Удаление комплекса, версия программы 1.0.0.0, Windows 10.0.19045 (x64)"), std::string::npos);
    EXPECT_NE(log.find("Командная строка: Uninstall.exe /VERYSILENT"), std::string::npos);
    EXPECT_NE(log.find("Комплекс \"Ордалин\" удалён."), std::string::npos) << log;
    EXPECT_NE(log.find("Код завершения: 0"), std::string::npos) << log;
}

TEST_F(RemovalFlow, TheUserWhoAnswersNoKeepsEverything) {
    dialogs.answer = false;
    // Declining returns 1602 and changes nothing; the uninstaller's removal is not asked for
    // either.
    EXPECT_EQ(Run(false), 1602);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{kRemovalQuestion}));
    EXPECT_TRUE(dialogs.told.empty());
    EXPECT_TRUE(tree.exists(kTarget + "udf\\ib_udf.dll"));
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, kKey));
    EXPECT_EQ(uninstaller_removals, 0);
    EXPECT_NE(Logged().find("Удаление отменено пользователем."), std::string::npos);
    EXPECT_NE(Logged().find("Код завершения: 1602"), std::string::npos);
}

TEST_F(RemovalFlow, WithoutARecordNothingIsRemovedAndTheErrorIsShownAndLogged) {
    files.RemoveFile(kHome + kRecordFileName);
    // With no record there is nothing to go by: the run returns 1603, shows one error and removes
    // nothing.
    EXPECT_EQ(Run(false), 1603);
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].second, Style::Error);
    EXPECT_NE(dialogs.told[0].first.find("Ничего не удалено."), std::string::npos);
    EXPECT_TRUE(tree.exists(kTarget + "udf\\ib_udf.dll"));
    EXPECT_EQ(uninstaller_removals, 0);
    // The shown error text appears word for word in the log.
    EXPECT_NE(Logged().find(dialogs.told[0].first), std::string::npos);
    EXPECT_NE(Logged().find("Код завершения: 1603"), std::string::npos);
}

// A record in the installation folder, which any user may change, removes no entry of the machine's list:
// only the protected record of a machine-wide installation may.
TEST_F(RemovalFlow, ARecordInTheInstallationFolderRemovesNoEntryOfTheMachinesList) {
    // An identical record placed in the target folder and read from there.
    files.add_file(kTarget + kRecordFileName, files.content(kHome + kRecordFileName).value());
    tree.add_file(kTarget + kRecordFileName, {10, 1});
    record_folder = kTarget;
    EXPECT_EQ(Run(true), 0);
    EXPECT_FALSE(tree.exists(kTarget + "udf\\ib_udf.dll"));
    // The library is still removed, but the machine key stays and the log names it as kept.
    EXPECT_TRUE(registry.has_key(RegistryHive::machine, kKey));
    EXPECT_NE(Logged().find("Сохранена запись в списке программ: " + kKey + " (запись для всего компьютера"),
              std::string::npos);
}

}  // namespace
}  // namespace holter::uninstall
