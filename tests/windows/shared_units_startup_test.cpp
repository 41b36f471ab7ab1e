// Start-up of the shared units reads Settings\holter.ini and Settings\EngView.lng beside the program's own
// file, whatever folder it was started from.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/handles.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

DWORD run_from(const fs::path& program, const std::wstring& working_folder) {
    std::wstring command = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, working_folder.c_str(),
                        &startup, &process))
        return 0xFFFFFFFF;
    holter::win32::KernelHandle process_handle(process.hProcess), thread_handle(process.hThread);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A distribution folder with blanks and Cyrillic letters in its name, holding a copy of the probe program.
class DistributionFolder {
public:
    DistributionFolder() {
        folder_ = fs::temp_directory_path() / (L"Ордалин дистрибутив " + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(holter::test::fixture_path(L"shared_units_probe.exe"), program());
    }
    ~DistributionFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path program() const { return folder_ / L"shared_units_probe.exe"; }
    fs::path settings() const { return folder_ / L"Settings"; }

private:
    fs::path folder_;
};

std::wstring system_folder() {
    wchar_t buffer[MAX_PATH] = {};
    GetSystemDirectoryW(buffer, MAX_PATH);
    return buffer;
}

}  // namespace

TEST(SharedUnitsStartUp, ReadsSettingsAndLanguageFileBesideTheProgram) {
    ASSERT_TRUE(fs::exists(holter::test::fixture_path(L"shared_units_probe.exe")));
    DistributionFolder distribution;
    fs::create_directory(distribution.settings());
    write(distribution.settings() / L"holter.ini", "[options]\r\nHardwareType=7\r\nLanguageSetting=ENG\r\n");
    write(distribution.settings() / L"EngView.lng", "[OD_Messages]\r\nNormo=Normosthenic\r\n");
    EXPECT_EQ(run_from(distribution.program(), system_folder()), 1107u);
}

TEST(SharedUnitsStartUp, WithoutSettingsFolderEverySettingTakesItsDefault) {
    DistributionFolder distribution;
    EXPECT_EQ(run_from(distribution.program(), system_folder()), 1u);  // HardwareType 1, Russian, built-in texts
    EXPECT_FALSE(fs::exists(distribution.settings()));                   // nothing created
}
