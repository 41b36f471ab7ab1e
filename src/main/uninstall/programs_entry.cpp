/*
 * Builds the suite's entry in the installed-programs list, writes it, and finds out which existing
 * entry belongs to a given installation folder. A key's name is kUninstallKeyRoot plus the display
 * name, with "/" for "\". The display name is the product's name, or the product's name with the
 * folder in brackets when another folder already holds that name. EntryDisplayName picks the name
 * before anything is written. ProgramsEntryValues and WriteProgramsEntry then lay the entry down,
 * in the machine's hive first and the user's hive after it. IsOwnEntry and
 * OwnQuietUninstallCommand tie an entry to a folder by comparing its InstallLocation with
 * SamePath.
 */
#include "main/uninstall/programs_entry.h"

#include <algorithm>
#include <stdexcept>

namespace holter::uninstall {
namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// InstallLocation names the folder as the system writes folders: without a trailing separator
// (a drive root keeps its own).
std::string without_trailing_separator(std::string folder) {
    // The size test spares a drive root: "D:\Holter\" becomes "D:\Holter", while "C:\" (three
    // characters) stays as it is.
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::string shown_name(const ProgramsEntryFacts& facts) {
    return facts.display_name.empty() ? facts.product_name : facts.display_name;
}

// The bracketed folder carries backslashes, which a key's name would read as subkeys, so "Ордалин
// (D:\Holter)" is stored under the key name "Ордалин (D:/Holter)".
std::string key_of(std::string display_name) {
    std::replace(display_name.begin(), display_name.end(), '\\', '/');
    return kUninstallKeyRoot + display_name;
}

std::string with_folder(const std::string& product_name, const std::string& target) {
    return product_name + " (" + without_trailing_separator(target) + ")";
}

}  // namespace

std::string EntryDisplayName(const std::string& product_name, const std::string& target,
                             const std::optional<RecordedEntry>& earlier, const platform::Registry& registry) {
    const std::string own_key = key_of(product_name);
    // A repeated installation keeps the name its earlier entry had. The plain name is kept only
    // when the earlier key is exactly the plain key; any other earlier key gives the bracketed
    // name with the current folder.
    if (earlier) return earlier->key == own_key ? product_name : with_folder(product_name, target);
    // The machine's hive is read before the user's. A plain-named entry whose InstallLocation
    // names another folder forces the bracketed name. A missing entry, or one naming this folder,
    // leaves the plain name.
    for (const auto hive : {platform::RegistryHive::machine, platform::RegistryHive::user}) {
        const std::optional<std::string> location = registry.ReadText(hive, own_key, "InstallLocation");
        if (location && !SamePath(*location, without_trailing_separator(target))) return with_folder(product_name, target);
    }
    return product_name;
}

std::vector<std::string> EntryKeysFor(const std::string& product_name, const std::string& target) {
    return {key_of(product_name), key_of(with_folder(product_name, target))};
}

bool IsOwnEntry(const RecordedEntry& entry, const std::string& product_name, const std::string& target,
                const platform::Registry& registry) {
    const std::vector<std::string> keys = EntryKeysFor(product_name, target);
    // Only the two names this product and folder can produce count; any other key is never treated
    // as this folder's own.
    if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return SamePath(key, entry.key); }))
        return false;
    const std::optional<std::string> location = registry.ReadText(entry.hive, entry.key, "InstallLocation");
    // An entry whose InstallLocation can no longer be read (key or value gone) still counts as
    // own, so its stale record line can be cleaned up.
    return !location || SamePath(*location, without_trailing_separator(target));
}

std::optional<std::string> OwnQuietUninstallCommand(const std::string& product_name, const std::string& target,
                                                    const platform::Registry& registry) {
    // Four places are tried in order: the machine's plain key, the machine's bracketed key, then
    // the same two in the user's hive. The first one naming this folder and holding a non-empty
    // command wins.
    for (const auto hive : {platform::RegistryHive::machine, platform::RegistryHive::user}) {
        for (const std::string& key : EntryKeysFor(product_name, target)) {
            const std::optional<std::string> location = registry.ReadText(hive, key, "InstallLocation");
            if (!location || !SamePath(*location, without_trailing_separator(target))) continue;
            if (auto command = registry.ReadText(hive, key, "QuietUninstallString"); command && !command->empty())
                return command;
        }
    }
    return std::nullopt;
}

std::string ProgramsEntryKey(const ProgramsEntryFacts& facts) { return key_of(shown_name(facts)); }

std::vector<EntryValue> ProgramsEntryValues(const ProgramsEntryFacts& facts) {
    // Example: target "D:\Holter\" and uninstaller folder "C:\P\X\" give "C:\P\X\Uninstall.exe"
    // quoted, then /UNINSTALL, then "/DIR=D:\Holter" quoted. With no separate folder the /DIR part
    // is left out.
    const std::string folder = facts.uninstaller_folder.empty() ? facts.target : facts.uninstaller_folder;
    std::string uninstaller = quoted(folder + kUninstallerFileName) + " /UNINSTALL";
    if (folder != facts.target) uninstaller += " " + quoted("/DIR=" + without_trailing_separator(facts.target));
    // Rounded up to whole KiB: 1 byte gives 1, 1024 gives 1, 1025 gives 2, and 0 gives 0. The
    // value is then clamped below to fit a DWORD.
    const std::uint64_t kib = (facts.installed_bytes + 1023) / 1024;
    return {
        {"DisplayName", shown_name(facts)},
        {"DisplayVersion", facts.release_level},
        {"Publisher", facts.publisher},
        {"InstallLocation", without_trailing_separator(facts.target)},
        {"DisplayIcon", facts.target + facts.main_program},
        {"UninstallString", uninstaller},
        {"QuietUninstallString", uninstaller + " /VERYSILENT"},
        {"NoModify", std::uint32_t{1}},
        {"NoRepair", std::uint32_t{1}},
        {"EstimatedSize", static_cast<std::uint32_t>(std::min<std::uint64_t>(kib, 0xFFFFFFFFu))},
    };
}

RecordedEntry WriteProgramsEntry(const ProgramsEntryFacts& facts, platform::Registry& registry, bool machine_wide) {
    // Tries the machine's hive first. The user's hive is used when machine_wide is false or the
    // machine's key cannot be created. Only a failure in the user's hive too throws, and nothing
    // has been written by then.
    RecordedEntry entry{platform::RegistryHive::machine, ProgramsEntryKey(facts)};
    if (!machine_wide || !registry.CreateKey(entry.hive, entry.key)) {
        entry.hive = platform::RegistryHive::user;
        if (!registry.CreateKey(entry.hive, entry.key))
            throw std::runtime_error("Не удалось создать запись в списке установленных программ: " + entry.key);
    }
    // Each value goes out as text or as a number, by the alternative its variant holds.
    for (const auto& value : ProgramsEntryValues(facts)) {
        if (const auto* text = std::get_if<std::string>(&value.data))
            registry.WriteText(entry.hive, entry.key, value.name, *text);
        else
            registry.WriteNumber(entry.hive, entry.key, value.name, std::get<std::uint32_t>(value.data));
    }
    return entry;
}

std::uint64_t InstalledBytes(const InstallRecord& record) {
    std::uint64_t total = 0;
    // Sums the recorded sizes of every listed file, as the stamps hold them.
    for (const auto& file : record.files) total += file.stamp.size;
    return total;
}

}  // namespace holter::uninstall
