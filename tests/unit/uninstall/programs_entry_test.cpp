#include "main/uninstall/programs_entry.h"

#include <gtest/gtest.h>

#include "fakes/fake_registry.h"

namespace holter::uninstall {
namespace {

using platform::RegistryHive;

ProgramsEntryFacts facts() {
    return {"Ордалин", "010121", "ООО «Поставщик»", "C:\\Program Files\\Холтер\\", "Kabinet.exe", 3 * 1024 + 1};
}

const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ордалин";

TEST(ProgramsEntry, HoldsEveryValueTheProgramsListAndDeploymentToolsRead) {
    const std::vector<EntryValue> expected = {
        {"DisplayName", std::string("Ордалин")},
        {"DisplayVersion", std::string("010121")},
        {"Publisher", std::string("ООО «Поставщик»")},
        {"InstallLocation", std::string("C:\\Program Files\\Холтер")},
        {"DisplayIcon", std::string("C:\\Program Files\\Холтер\\Kabinet.exe")},
        // Quoted: the folder has blanks.
        {"UninstallString", std::string("\"C:\\Program Files\\Холтер\\Uninstall.exe\" /UNINSTALL")},
        {"QuietUninstallString", std::string("\"C:\\Program Files\\Холтер\\Uninstall.exe\" /UNINSTALL /VERYSILENT")},
        {"NoModify", std::uint32_t{1}},
        {"NoRepair", std::uint32_t{1}},
        {"EstimatedSize", std::uint32_t{4}},  // 3 KiB and one byte, rounded up
    };
    EXPECT_EQ(ProgramsEntryValues(facts()), expected);
    EXPECT_EQ(ProgramsEntryKey(facts()), kKey);
}

TEST(ProgramsEntry, InstallLocationOfADriveRootKeepsItsSeparator) {
    ProgramsEntryFacts root = facts();
    root.target = "D:\\";
    EXPECT_EQ(ProgramsEntryValues(root)[3], (EntryValue{"InstallLocation", std::string("D:\\")}));
}

TEST(ProgramsEntry, GoesForTheWholeMachineWhenThisUserMayWriteThere) {
    test::FakeRegistry registry;
    const RecordedEntry entry = WriteProgramsEntry(facts(), registry);
    EXPECT_EQ(entry, (RecordedEntry{RegistryHive::machine, kKey}));
    EXPECT_FALSE(registry.has_key(RegistryHive::user, kKey));
    const auto& values = registry.values(RegistryHive::machine, kKey);
    EXPECT_EQ(values.at("DisplayName").first, "Ордалин");
    EXPECT_EQ(values.at("NoModify").second, 1u);
    EXPECT_EQ(values.at("EstimatedSize").second, 4u);
    EXPECT_EQ(values.size(), 10u);
}

TEST(ProgramsEntry, GoesForTheUserWhenTheMachineKeyIsClosedToThem) {
    test::FakeRegistry registry;
    registry.make_hive_unwritable(RegistryHive::machine);
    EXPECT_EQ(WriteProgramsEntry(facts(), registry), (RecordedEntry{RegistryHive::user, kKey}));
    EXPECT_EQ(registry.values(RegistryHive::user, kKey).at("UninstallString").first,
              "\"C:\\Program Files\\Холтер\\Uninstall.exe\" /UNINSTALL");
}

TEST(ProgramsEntry, ARepeatedInstallationRewritesTheSameEntry) {
    test::FakeRegistry registry;
    WriteProgramsEntry(facts(), registry);
    ProgramsEntryFacts newer = facts();
    newer.release_level = "150921";
    WriteProgramsEntry(newer, registry);
    EXPECT_EQ(registry.values(RegistryHive::machine, kKey).at("DisplayVersion").first, "150921");
    EXPECT_EQ(registry.values(RegistryHive::machine, kKey).size(), 10u);
}

TEST(ProgramsEntry, NeitherHiveTakingItIsAnError) {
    test::FakeRegistry registry;
    registry.make_hive_unwritable(RegistryHive::machine);
    registry.make_hive_unwritable(RegistryHive::user);
    EXPECT_THROW(WriteProgramsEntry(facts(), registry), std::runtime_error);
}

}  // namespace
}  // namespace holter::uninstall
