#pragma once
// What is checked after "Начать установку" and before the run changes anything: that every file the run
// copies is in the distribution and can be read, that the target's volume has room for what it copies,
// and that no file the run replaces is held open by another program. Nothing here changes the disk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "main/installation/installation.h"

namespace holter::installation {

// A file of the target that the run would replace and another program holds open.
struct HeldFile {
    std::string path;
    platform::FileHeld held;
};

struct CheckFindings {
    // Distribution files, relative to the distribution folder: the missing ones as they are, the
    // unreadable ones with the reason.
    std::vector<std::string> missing;
    std::uint64_t bytes_needed = 0;          // what the run may need on the target's volume at its peak
    std::optional<std::uint64_t> bytes_free;  // nothing when the system cannot tell
    std::vector<HeldFile> held;
    int files_checked = 0;  // distribution files looked at

    bool short_of_room() const { return bytes_free && *bytes_free < bytes_needed; }
};

// Room kept free beyond what the copies take: the settings files, the log, the shortcut and the file
// system's own bookkeeping.
inline constexpr std::uint64_t kRoomMargin = std::uint64_t{16} << 20;

// Looks at the distribution and the target as the run with these choices would use them. `target` and
// `distribution` end in "\".
CheckFindings CheckBeforeInstalling(const InstallationServices& services, const InstallationChoices& choices,
                                    const std::string& distribution, const std::string& target);

// The messages the user is shown, each file on a line of its own ("\n" between lines).
std::string MissingFilesMessage(const CheckFindings& found);
std::string HeldFilesMessage(const CheckFindings& found);

}  // namespace holter::installation
