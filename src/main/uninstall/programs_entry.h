#pragma once
// The suite's entry in the system's list of installed programs ("Programs and Features" and the
// deployment tools that read the same keys): one subkey of the Uninstall key, for the whole machine when
// this user may write there, else for the user alone. Windows lists an entry that has both a display
// name and an uninstall command.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "main/uninstall/install_record.h"
#include "platform/registry.h"

namespace holter::uninstall {

struct ProgramsEntryFacts {
    std::string product_name;   // string resource 1
    std::string release_level;  // the release just installed
    std::string publisher;      // the supplier
    std::string target;         // the installation folder, ending in "\"
    std::string main_program;   // string resource 4: the suite's main program, its icon shown in the list
    std::uint64_t installed_bytes = 0;
    // The folder that holds Uninstall.exe (ending in "\\"); the installation folder when empty. Another
    // folder's uninstaller is told the installation folder with /DIR.
    std::string uninstaller_folder;
    // The name the list shows and, with "/" for "\" (a key's name cannot hold one), the key's name: the
    // product's name when empty (EntryDisplayName).
    std::string display_name;
};

// The name this installation's entry takes, so that every installation folder has an entry of its own:
// the product's name, unless an entry of that name in either hive belongs to another folder (its
// InstallLocation names another one); then the product's name with this folder in brackets,
// "Ордалин (D:\Holter)". `earlier`: the entry the folder's own record names (a repeated installation into
// the same folder), whose name it keeps.
std::string EntryDisplayName(const std::string& product_name, const std::string& target,
                             const std::optional<RecordedEntry>& earlier, const platform::Registry& registry);

struct EntryValue {
    std::string name;
    std::variant<std::string, std::uint32_t> data;  // REG_SZ or REG_DWORD
    friend bool operator==(const EntryValue&, const EntryValue&) = default;
};

// The keys an entry of the product's for this folder can have: the product's name alone, or with the folder.
std::vector<std::string> EntryKeysFor(const std::string& product_name, const std::string& target);

// Whether the entry `entry` is this folder's own: one of EntryKeysFor, whose InstallLocation names `target`
// (or that is gone already). Another installation's entry, or anybody's, is not.
bool IsOwnEntry(const RecordedEntry& entry, const std::string& product_name, const std::string& target,
                const platform::Registry& registry);

// The quiet uninstall command (QuietUninstallString) of the suite's own entry for the installation in
// `target`: one of EntryKeysFor whose InstallLocation names `target`, the machine's list before the user's;
// nothing when neither holds one (the suite was removed already, or never installed there).
std::optional<std::string> OwnQuietUninstallCommand(const std::string& product_name, const std::string& target,
                                                    const platform::Registry& registry);

// The key below the hive: kUninstallKeyRoot + the display name, "/" for "\".
std::string ProgramsEntryKey(const ProgramsEntryFacts& facts);

// Every value of the entry, in the order they are written.
std::vector<EntryValue> ProgramsEntryValues(const ProgramsEntryFacts& facts);

// Writes (or, for a repeated installation, rewrites) the entry and says where it went: for the whole machine
// when `machine_wide` and the machine's hive takes it, else for the user. Throws std::runtime_error when no
// hive takes it.
RecordedEntry WriteProgramsEntry(const ProgramsEntryFacts& facts, platform::Registry& registry,
                                 bool machine_wide = true);

// The installed size of the recorded files in bytes (EstimatedSize holds it in KiB, rounded up).
std::uint64_t InstalledBytes(const InstallRecord& record);

}  // namespace holter::uninstall
