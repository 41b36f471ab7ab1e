// Start-up of the shared units reads Settings\holter.ini and Settings\EngView.lng beside the program's own
// file, whatever folder it was started from.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

TEST(SharedUnitsStartUp, ReadsSettingsAndLanguageFileBesideTheProgram) {
    ASSERT_TRUE(fs::exists(holter::test::fixture_path(L"shared_units_probe.exe")));
    DistributionFolder distribution;
    fs::create_directory(distribution.settings());
    write(distribution.settings() / L"holter.ini", "[options]\r\nHardwareType=7\r\nLanguageSetting=ENG\r\n");
    write(distribution.settings() / L"EngView.lng", "[OD_Messages]\r\nNormo=Normosthenic\r\n");
    EXPECT_EQ(holter::test::run_program_in(distribution.program(), holter::test::system_folder()), 1107u);
}

TEST(SharedUnitsStartUp, WithoutSettingsFolderEverySettingTakesItsDefault) {
    DistributionFolder distribution;
    EXPECT_EQ(holter::test::run_program_in(distribution.program(), holter::test::system_folder()), 1u);  // HardwareType 1, Russian, built-in texts
    EXPECT_FALSE(fs::exists(distribution.settings()));                   // nothing created
}
