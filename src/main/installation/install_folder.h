#pragma once
// The installation folder page: what the forward button makes of the typed folder, and the folders it
// prepares before the components page.
#include <string>
#include <string_view>
#include <vector>

#include "main/installation/string_resources.h"
#include "platform/file_system.h"
#include "platform/program_resources.h"

namespace holter::installation {

// The text without its leading and trailing characters of code 32 or less (blanks, control characters).
std::string TrimControl(std::string_view text);

enum class FolderVerdict { Accepted, Empty, Root };

struct FolderCheck {
    FolderVerdict verdict;
    std::string text;  // what the folder edit shows afterwards
};

// Whether the path names the root of a drive or volume in any spelling Windows accepts: "/" read as "\",
// doubled separators and "." parts folded, ".." parts taken back (never above the root), and a "\\?\" or
// "\\.\" prefix removed ("C:", "C:/", "C:\\", "C:\.", "C:\Holter\..", "\\?\C:\", "\\?\Volume{..}\", "\").
// A share ("\\server\share") is not a drive root; a relative path is not decided here.
bool NamesDriveRoot(std::string_view path);

// The folder the page first offers: "C:\" followed by the suite's folder name (string resource 0).
inline std::string DefaultInstallFolder(const std::string& app_name) { return "C:\\" + app_name; }
inline std::string DefaultInstallFolder(const platform::ProgramResources& resources) {
    return DefaultInstallFolder(resources.Text(kFolderNameResource));
}

// Trims the typed folder, refuses an empty entry (text unchanged), appends a backslash unless there is
// one, and refuses a normalised text of 3 characters or fewer, or one that names a drive root in another
// spelling, as a drive root (text normalised, never folded: the edit shows what was typed).
// `base_folder` is the folder that a relative entry lies under (the distribution folder, which start-up
// makes current); a relative entry that climbs from there to its drive's root ("..\..") is refused too.
// Without a base folder relative entries are not followed.
[[nodiscard]] FolderCheck CheckInstallFolder(std::string_view typed, std::string_view base_folder = {});

// Creates the target folder (ending in "\") and its Settings\ subfolder when they are missing, one
// level each; a folder that cannot be created is left to the installation sequence to report. Returns the
// folders it created, for the installation to remove should it be undone.
std::vector<std::string> PrepareInstallFolder(const std::string& target, platform::FileSystem& files);

inline constexpr char kNoFolderMessage[] = "Не выбран путь для установки программы!";
inline constexpr char kRootFolderMessage[] = "Программу нелзя устанавливать в корневой каталог!";

}  // namespace holter::installation
