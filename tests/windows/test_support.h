#pragma once
// Helpers shared by the Windows-side tests.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/program_folder.h"

namespace holter::test {

// A fixture program built by tools/fixtures (next to the test binary's build tree).
inline std::filesystem::path fixture_path(const std::wstring& name) {
    return std::filesystem::weakly_canonical(std::filesystem::path(win32::program_folder()) / L"..\\..\\fixtures" /
                                             name);
}

}  // namespace holter::test
