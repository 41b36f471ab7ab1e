#pragma once
// The installation's checks on Win32: folder searches, a trial open for reading, a trial open for
// replacing (with the restart manager naming the programs that hold a file), and the volume's free space.
#include "platform/file_checks.h"

namespace holter::win32 {

class Win32FileChecks final : public platform::FileChecks {
public:
    std::vector<platform::TreeFile> TreeFiles(const std::string& folder) const override;
    std::optional<std::uint64_t> FileSize(const std::string& path) const override;
    std::optional<std::string> ReadFailure(const std::string& path) const override;
    std::optional<platform::FileHeld> HeldOpen(const std::string& path) const override;
    std::optional<std::uint64_t> FreeBytes(const std::string& folder) const override;
};

// The programs that the restart manager says hold the file open; empty when it cannot tell.
std::vector<std::string> ProgramsHolding(const std::wstring& path);

}  // namespace holter::win32
