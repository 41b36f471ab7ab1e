#pragma once
// UpdateReleaseLevel on Windows: MSXML and the Win32 file system, inside its own COM initialisation,
// which nests in the thread's own and leaves the thread as it found it.
#include <string>

namespace holter::win32 {

// Records Level in Folder + "ReleaseInfo"; throws std::runtime_error (see main/release_info.h).
void UpdateReleaseLevel(const std::string& Folder, const std::string& Level);

}  // namespace holter::win32
