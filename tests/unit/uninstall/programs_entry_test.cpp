/*
 * Checks the helpers that build, name and write an installation's entry in the programs list: its
 * values from a set of facts, its key, its shown name when several folders hold the product, the
 * hive it lands in, and how the quiet command of one folder's own entry is found. A fake registry
 * holds both hives, and closing a hive to writing shows the fallback from the machine to the user
 * and the error when neither takes the entry.
 */
#include "main/uninstall/programs_entry.h"

#include <gtest/gtest.h>

#include "fakes/fake_registry.h"

namespace holter::uninstall {
namespace {

using platform::RegistryHive;

// Display name, release level, publisher, target with its trailing separator, main program and
// size in bytes; 3 * 1024 + 1 is 3073 bytes, which rounds up to 4 KiB.
ProgramsEntryFacts facts() {
    return {"Ордалин", "010121", "ООО «Поставщик»", "C:\\Program Files\\Холтер\\", "Kabinet.exe", 3 * 1024 + 1};
}

// The key ProgramsEntryKey must give for these facts, and the one the fake registry is searched
// under.
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ордалин";

TEST(ProgramsEntry, HoldsEveryValueTheProgramsListAndDeploymentToolsRead) {
    // The values come in this fixed order, ten of them; InstallLocation loses the target's
    // trailing separator, while DisplayIcon and both commands join file names to the target as
    // given.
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
    // Index 3 is InstallLocation in the order above; unlike C:\Program Files\Холтер\, a drive root
    // keeps its trailing separator.
    EXPECT_EQ(ProgramsEntryValues(root)[3], (EntryValue{"InstallLocation", std::string("D:\\")}));
}

TEST(ProgramsEntry, GoesForTheWholeMachineWhenThisUserMayWriteThere) {
    test::FakeRegistry registry;
    // The returned entry names the hive and key actually written, for the record to keep.
    const RecordedEntry entry = WriteProgramsEntry(facts(), registry);
    EXPECT_EQ(entry, (RecordedEntry{RegistryHive::machine, kKey}));
    EXPECT_FALSE(registry.has_key(RegistryHive::user, kKey));
    const auto& values = registry.values(RegistryHive::machine, kKey);
    EXPECT_EQ(values.at("DisplayName").first, "Ордалин");
    // Each value is a pair of text and number; the number is what holds NoModify and
    // EstimatedSize.
    EXPECT_EQ(values.at("NoModify").second, 1u);
    EXPECT_EQ(values.at("EstimatedSize").second, 4u);
    EXPECT_EQ(values.size(), 10u);
}

TEST(ProgramsEntry, GoesForTheUserWhenTheMachineKeyIsClosedToThem) {
    test::FakeRegistry registry;
    // Only the machine hive is closed, so the entry lands in the user's.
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
    // The second write reuses the same key: the level changes and the count of values stays at
    // ten.
    WriteProgramsEntry(newer, registry);
    EXPECT_EQ(registry.values(RegistryHive::machine, kKey).at("DisplayVersion").first, "150921");
    EXPECT_EQ(registry.values(RegistryHive::machine, kKey).size(), 10u);
}

// Every installation folder has an entry of its own: a second folder never takes over the first one's.
TEST(ProgramsEntry, EachInstallationFolderHasAnEntryOfItsOwn) {
    // The key of a second folder's entry: the product's key plus the folder, with "/" for "\" and
    // no trailing separator.
    const std::string other_folder_key = kKey + " (D:/Holter)";
    const struct Case {
        const char* what;
        std::optional<std::pair<RegistryHive, std::string>> existing;  // the product's entry and its folder
        std::optional<RecordedEntry> earlier;                            // what the folder's own record names
        std::string target;
        std::string shown;
    } cases[] = {
        {"no entry yet", std::nullopt, std::nullopt, "D:\\Holter\\", "Ордалин"},
        {"the product's entry is this folder's", std::pair{RegistryHive::machine, std::string("d:\\HOLTER")},
         std::nullopt, "D:\\Holter\\", "Ордалин"},
        {"the product's entry is another folder's", std::pair{RegistryHive::machine, std::string("C:\\Holter")},
         std::nullopt, "D:\\Holter\\", "Ордалин (D:\\Holter)"},
        {"another folder's entry for the user alone", std::pair{RegistryHive::user, std::string("C:\\Holter")},
         std::nullopt, "D:\\Holter\\", "Ордалин (D:\\Holter)"},
        {"a drive root", std::pair{RegistryHive::machine, std::string("C:\\Holter")}, std::nullopt, "E:\\",
         "Ордалин (E:\\)"},
        {"a repeated installation keeps the product's name",
         std::pair{RegistryHive::machine, std::string("C:\\Holter")}, RecordedEntry{RegistryHive::machine, kKey},
         "C:\\Holter\\", "Ордалин"},
        {"a repeated installation keeps its folder's name", std::pair{RegistryHive::machine, std::string("C:\\Holter")},
         RecordedEntry{RegistryHive::machine, other_folder_key}, "D:\\Holter\\", "Ордалин (D:\\Holter)"},
    };
    // Each case starts with a fresh registry holding at most the product's key and its
    // InstallLocation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeRegistry registry;
        if (c.existing) {
            ASSERT_TRUE(registry.CreateKey(c.existing->first, kKey));
            registry.WriteText(c.existing->first, kKey, "InstallLocation", c.existing->second);
        }
        EXPECT_EQ(EntryDisplayName("Ордалин", c.target, c.earlier, registry), c.shown);
    }
    // A key's name cannot hold "\": the folder's separators become "/" there, and only there.
    ProgramsEntryFacts second = facts();
    second.display_name = "Ордалин (D:\\Holter)";
    EXPECT_EQ(ProgramsEntryKey(second), other_folder_key);
    // The shown name keeps its backslash; only the key changes it.
    EXPECT_EQ(ProgramsEntryValues(second)[0], (EntryValue{"DisplayName", std::string("Ордалин (D:\\Holter)")}));
}

TEST(ProgramsEntry, NeitherHiveTakingItIsAnError) {
    test::FakeRegistry registry;
    registry.make_hive_unwritable(RegistryHive::machine);
    registry.make_hive_unwritable(RegistryHive::user);
    // When both hives refuse, the writer throws runtime_error rather than returning an entry.
    EXPECT_THROW(WriteProgramsEntry(facts(), registry), std::runtime_error);
}

// The package's removal runs the quiet command of this folder's own entry, and of no other installation's.
TEST(ProgramsEntry, FindsTheQuietCommandOfThisFoldersOwnEntry) {
    test::FakeRegistry registry;
    // Makes an entry for one folder in the given hive, with its InstallLocation and a quiet
    // command naming that folder.
    const auto entry = [&](RegistryHive hive, const std::string& key, const std::string& folder) {
        ASSERT_TRUE(registry.CreateKey(hive, key));
        registry.WriteText(hive, key, "InstallLocation", folder);
        registry.WriteText(hive, key, "QuietUninstallString", "\"" + folder + "\\Uninstall.exe\" /VERYSILENT");
    };
    // Nothing is found while the registry is empty.
    EXPECT_EQ(OwnQuietUninstallCommand("Ордалин", "C:\\Holter\\", registry), std::nullopt);
    entry(RegistryHive::machine, kKey, "C:\\Holter");
    entry(RegistryHive::machine, kKey + " (D:/Ордалин пакет)", "D:\\Ордалин пакет");
    entry(RegistryHive::user, kKey + " (E:/Holter)", "E:\\Holter");
    EXPECT_EQ(OwnQuietUninstallCommand("Ордалин", "c:\\HOLTER\\", registry), "\"C:\\Holter\\Uninstall.exe\" /VERYSILENT");
    EXPECT_EQ(OwnQuietUninstallCommand("Ордалин", "D:\\Ордалин пакет\\", registry),
              "\"D:\\Ордалин пакет\\Uninstall.exe\" /VERYSILENT");
    // An entry in the user's hive, under a folder key, is found as well.
    EXPECT_EQ(OwnQuietUninstallCommand("Ордалин", "E:\\Holter\\", registry), "\"E:\\Holter\\Uninstall.exe\" /VERYSILENT");
    // The product's key now names another folder: not this folder's entry.
    EXPECT_EQ(OwnQuietUninstallCommand("Ордалин", "F:\\Holter\\", registry), std::nullopt);
    // A different product name finds nothing, although C:\Holter has an entry.
    EXPECT_EQ(OwnQuietUninstallCommand("Другая", "C:\\Holter\\", registry), std::nullopt);
}

}  // namespace
}  // namespace holter::uninstall
