// Copies and saves onto a volume that fills up part-way: every routine reports the failure (or, for the
// reference stores, which report nothing, leaves no store short) and every file that was there before is
// byte for byte as it was. The volume is a small tmpfs that the test command mounts when it runs as root
// and the Wine session shows as a drive (HOLTER_SMALL_VOLUME_DRIVE names it); without one the tests are
// skipped and say so. The tests share the volume, so they take turns through a named mutex.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ini/ini_editor.h"
#include "install/win32/windows_services.h"
#include "main/deployment/headless_window.h"
#include "main/installation/installation.h"
#include "main/installation/installation_plan.h"
#include "main/installation/fonts/font_installation.h"
#include "release_info_update.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_registry.h"
#include "scratch_folder.h"
#include "test_support.h"
#include "shell/create_nsi.h"

namespace {

using holter::test::read_bytes;
using holter::test::RecordingLog;
using holter::test::ScratchFolder;
using holter::test::write_bytes;
using holter::win32::narrow;
using holter::win32::widen;

constexpr ULONGLONG kLargestSmallVolume = ULONGLONG{64} << 20;

// Bytes that differ from block to block, so that a lost or repeated block shows.
std::string patterned_bytes(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4093 + seed) & 0xFF);
    return bytes;
}

class FullVolume : public testing::Test {
protected:
    void SetUp() override {
        const char* drive = std::getenv("HOLTER_SMALL_VOLUME_DRIVE");
        if (!drive || !*drive)
            GTEST_SKIP() << "No small volume: the test command mounts one when it runs as root "
                            "(HOLTER_SMALL_VOLUME_DRIVE names its drive)";
        ULARGE_INTEGER total{};
        if (!GetDiskFreeSpaceExW(widen(drive).c_str(), nullptr, &total, nullptr))
            GTEST_SKIP() << "The small volume " << drive << " cannot be reached";
        // Never fill a real disk: a drive that is not small is a set-up fault.
        ASSERT_LE(total.QuadPart, kLargestSmallVolume) << drive << " is no small volume";
        turn_.reset(CreateMutexW(nullptr, FALSE, L"holter small volume"));
        ASSERT_TRUE(turn_);
        WaitForSingleObject(turn_.get(), INFINITE);  // an abandoned turn is a turn too
        holding_turn_ = true;
        root_ = std::filesystem::path(widen(drive)) / L"Ордалин полный диск";
        clear();
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        if (!holding_turn_) return;
        filler_.reset();
        clear();
        ReleaseMutex(turn_.get());
    }

    // A path on the volume, UTF-8.
    std::string operator/(const std::string& name) const { return narrow(root_.wstring()) + "\\" + name; }

    // Fills the volume until the system refuses another byte, then frees about `room` bytes again.
    void fill_leaving(ULONGLONG room) {
        filler_.reset(CreateFileW((root_ / L"заполнитель.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(filler_);
        const std::string block(64 << 10, 'F');
        for (DWORD chunk : {DWORD{64 << 10}, DWORD{4 << 10}, DWORD{512}}) {
            DWORD written = 0;
            while (WriteFile(filler_.get(), block.data(), chunk, &written, nullptr) && written == chunk) {
            }
        }
        ULARGE_INTEGER free{};
        GetDiskFreeSpaceExW(root_.c_str(), &free, nullptr, nullptr);
        ASSERT_LT(free.QuadPart, ULONGLONG{64} << 10) << "the volume did not fill up";
        if (room == 0) return;
        LARGE_INTEGER size{};
        ASSERT_TRUE(GetFileSizeEx(filler_.get(), &size));
        LARGE_INTEGER end{};
        end.QuadPart = size.QuadPart > static_cast<LONGLONG>(room) ? size.QuadPart - static_cast<LONGLONG>(room) : 0;
        ASSERT_TRUE(SetFilePointerEx(filler_.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(filler_.get()));
    }

    // Every file on the volume but the filler, with its bytes.
    std::map<std::string, std::string> files_on_volume() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (entry.is_directory() || entry.path().filename() == L"заполнитель.bin") continue;
            found[narrow(entry.path().wstring())] = read_bytes(narrow(entry.path().wstring())).value_or("<unreadable>");
        }
        return found;
    }

private:
    void clear() {
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
             !ignored && it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(root_, ignored);
    }

    holter::win32::KernelHandle turn_;
    bool holding_turn_ = false;
    std::filesystem::path root_;
    holter::win32::FileHandle filler_;
};

// ---- CopyOneFile: the same cases as the fake's, whose copies leave the old target as it was too ----

TEST_F(FullVolume, CopyOneFileReportsFalseAndLeavesTheOldTargetWhole) {
    ScratchFolder distribution;
    const std::string source = distribution / "fbclient.dll";
    write_bytes(source, patterned_bytes(1 << 20, 1));
    write_bytes(*this / "старый.dll", patterned_bytes(300 << 10, 2));
    fill_leaving(64 << 10);
    const auto before = files_on_volume();
    for (const std::string& dest : {*this / "старый.dll", *this / "новый.dll"}) {
        SCOPED_TRACE(dest);
        int reports = 0;
        EXPECT_FALSE(holter::win32::Win32FileOperations(64 << 10).CopyOneFile(source, dest, [&](auto, auto) { ++reports; }));
        EXPECT_GT(reports, 0) << "the copy had begun when the disk filled up";
        EXPECT_EQ(files_on_volume(), before) << "the old file whole, nothing new beside it";
    }
}

// ---- Saves through ReplaceWholeFile ----

TEST_F(FullVolume, TheIniEditorRaisesNamingTheFileAndLeavesItWhole) {
    const std::string path = *this / "holter.ini";
    std::string old = "[options]\r\nFilterType=2\r\n";
    for (int i = 0; old.size() < (200 << 10); ++i) old += "; строка " + std::to_string(i) + " заметок врача\r\n";
    write_bytes(path, old);
    fill_leaving(16 << 10);
    holter::win32::Win32FileSystem files;
    holter::common::ini::IniEditor editor(files, path);
    editor.WriteString("options", "FilterType", "0");
    try {
        editor.UpdateFile();
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_EQ(files_on_volume(), (std::map<std::string, std::string>{{path, old}}));
}

TEST_F(FullVolume, ReleaseInfoRaisesWithItsPrefixAndLeavesTheFileWhole) {
    const std::string path = *this / "ReleaseInfo";
    std::string old = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ROOT>\r\n\t<Version>1</Version>\r\n"
                      "\t<Level>010121</Level>\r\n";
    while (old.size() < (200 << 10)) old += "\t<!-- \xC2\xFB\xEF\xF3\xF1\xEA 010121 -->\r\n";
    old += "</ROOT>\r\n";
    write_bytes(path, old);
    fill_leaving(16 << 10);
    std::string message;
    try {
        holter::win32::UpdateReleaseLevel(*this / "", "150921");
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    EXPECT_EQ(message.rfind("Не удалось получить сведения о выпуске, ошибка: ", 0), 0u) << message;
    EXPECT_EQ(files_on_volume(), (std::map<std::string, std::string>{{path, old}}));
}

// ---- Reference stores: they report nothing, so none may stay short ----

TEST_F(FullVolume, AStoreThatCannotBeWrittenWholeIsLeftMissingAndAFilledOneAsItWas) {
    const std::string settings = *this / "Settings\\";
    holter::test::make_folder(settings);
    write_bytes(settings + "uca.nsi", patterned_bytes(840, 3));
    fill_leaving(0);
    holter::win32::Win32FileSystem files;
    EXPECT_NO_THROW(holter::shell::CreateNSIFiles(files, settings));
    EXPECT_EQ(files_on_volume(), (std::map<std::string, std::string>{{settings + "uca.nsi", patterned_bytes(840, 3)}}));
}

// ---- Fonts ----

TEST_F(FullVolume, AFontThatCannotBeCopiedRaisesAndIsNeitherLeftNorRegisteredNorLogged) {
    ScratchFolder distribution;
    holter::test::make_folder(distribution / "fonts");
    const std::string font = read_bytes(std::string(HOLTER_TEST_DATA) + "/fonts/LiberationSans-Regular.ttf").value_or("");
    ASSERT_GT(font.size(), size_t{128 << 10});
    for (const char* name : holter::installation::SuiteFonts) write_bytes(distribution / "fonts\\" + name, font);
    const std::string fonts_folder = *this / "fonts\\";
    holter::test::make_folder(fonts_folder);
    write_bytes(fonts_folder + "SYMBOL.TTF", patterned_bytes(100 << 10, 4));
    fill_leaving(64 << 10);
    const auto before = files_on_volume();

    holter::win32::Win32FileOperations operations;
    holter::win32::Win32FileSystem files;
    holter::win32::Win32FontSystem fonts;
    holter::win32::Win32Registry registry;
    RecordingLog log;
    holter::installation::FontPorts ports{operations, files, fonts, registry, log};
    const holter::installation::FontFolders folders{distribution / "fonts\\", fonts_folder};
    std::string message;
    try {
        holter::installation::InstallFonts(folders, ports);
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    EXPECT_EQ(message, holter::installation::FontCopyFailureMessage(folders.source + "ARIAL.TTF", fonts_folder + "ARIAL.TTF"));
    EXPECT_EQ(files_on_volume(), before);
    EXPECT_TRUE(log.lines.empty());
    holter::win32::RegistryKey key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                            KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put()),
              ERROR_SUCCESS);
    wchar_t data[MAX_PATH] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegQueryValueExW(key.get(), L"Liberation Sans (TrueType)", nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                         &size) == ERROR_SUCCESS) {
        EXPECT_NE(std::wstring(data), L"ARIAL.TTF") << "the font was registered";
    }
}

// ---- A repeated installation that fills the volume part-way is undone ----

// The installer's folder is the distribution's; everything else as on Windows.
class DistributionProcess final : public holter::platform::ProcessEnvironment {
public:
    explicit DistributionProcess(std::string folder) : folder_(std::move(folder)) {}
    std::string ProgramFolder() const override { return folder_; }
    void SetCurrentFolder(const std::string& folder) override { system_.SetCurrentFolder(folder); }
    holter::platform::LocalDateTime LocalNow() const override { return system_.LocalNow(); }

private:
    std::string folder_;
    holter::win32::Win32ProcessEnvironment system_;
};

// A volume whose free-space figure overstates what it will take (a share with a quota the figure does not
// show, or another program writing at the same time): the checks pass and the copy runs into a full disk.
class OverstatedRoom final : public holter::platform::FileChecks {
public:
    std::vector<holter::platform::TreeFile> TreeFiles(const std::string& folder) const override {
        return real_.TreeFiles(folder);
    }
    std::optional<std::uint64_t> FileSize(const std::string& path) const override { return real_.FileSize(path); }
    std::optional<std::string> ReadFailure(const std::string& path) const override { return real_.ReadFailure(path); }
    std::optional<holter::platform::FileHeld> HeldOpen(const std::string& path) const override {
        return real_.HeldOpen(path);
    }
    std::optional<std::uint64_t> FreeBytes(const std::string&) const override { return std::uint64_t{1} << 40; }

private:
    holter::win32::Win32FileChecks real_;
};

TEST_F(FullVolume, ARepeatedInstallationThatRunsOutOfRoomLeavesEveryEngineFileAsItWas) {
    using namespace holter::installation;
    ScratchFolder distribution;
    const std::string target = *this / "Ордалин\\";
    for (const char* folder : {"", "Settings", "DTAfb", "intl", "udf"}) CreateDirectoryW(widen(target + folder).c_str(), nullptr);
    for (const char* folder : {"DTAfb", "Firebird", "Firebird\\intl", "Firebird\\udf", "UDF"})
        CreateDirectoryW(widen(distribution / folder).c_str(), nullptr);

    // The earlier installation, each file with content and a time of its own; the new release's files.
    std::map<std::string, ULONGLONG> times;
    unsigned seed = 0;
    const auto lay = [&](const std::string& dest, const std::string& source, std::size_t new_size) {
        write_bytes(dest, patterned_bytes(2000 + seed, seed));
        const ULONGLONG time = holter::test::file_time(2020, 1, 1 + seed % 28, 10, 0, 0, 0);
        holter::test::set_write_time(dest, time);
        times[dest] = time;
        write_bytes(source, patterned_bytes(new_size, seed + 100));
        ++seed;
    };
    const std::string d = distribution.path();
    for (auto name : EngineFiles(0)) {
        const std::string file(name);
        // The last engine file of the new release is bigger than the room that is left.
        lay(target + file, d + "Firebird\\" + file, file == "gds32.dll" ? std::size_t{3} << 20 : 3000);
    }
    for (auto name : LanguageFiles()) lay(target + "intl\\" + std::string(name), d + "Firebird\\intl\\" + std::string(name), 3000);
    for (auto name : EngineFunctionFiles()) lay(target + "udf\\" + std::string(name), d + "Firebird\\udf\\" + std::string(name), 3000);
    for (auto name : SuiteLibraryFiles()) lay(target + "udf\\" + std::string(name), d + "UDF\\" + std::string(name), 3000);
    write_bytes(target + "Settings\\holter.ini", "[options]\r\nFilterType=3\r\nOther=kept\r\n");
    write_bytes(target + "DTAfb\\NV3.FDB", "the clinic's database");
    write_bytes(d + "DTAfb\\NV3.FDB", "an empty database");
    fill_leaving(512 << 10);
    const auto before = files_on_volume();

    holter::win32::WindowsServices system;
    DistributionProcess process(d);
    OverstatedRoom checks;
    const InstallationServices services{system.files,     system.operations, checks,          system.fonts,
                                       system.registry,  system.links,      system.xml,      system.resources,
                                       system.display,   process,           system.setup};
    holter::deployment::HeadlessWindow window;
    InstallationObserver observer;
    Installation installation(services, window, observer);
    InstallationChoices choices;
    choices.target_text = target;
    choices.install_driver = false;
    const InstallationOutcome outcome = installation.Run(choices);

    EXPECT_EQ(outcome.kind, OutcomeKind::Stopped);
    EXPECT_EQ(outcome.step, InstallStep::EngineFiles);
    EXPECT_EQ(outcome.message, "Копирование файла gds32.dll....ОШИБКА!!!");
    // Eleven engine files had been replaced, and holter.ini: all twelve are back.
    ASSERT_FALSE(window.lines().empty());
    EXPECT_EQ(window.lines().back(), "Отмена изменений: восстановлено 12 файлов, удалено 2");
    EXPECT_EQ(files_on_volume(), before) << "every file of the earlier installation byte for byte, nothing beside it";
    for (const auto& [path, time] : times) EXPECT_EQ(holter::test::write_time_of(path), time) << path;
}

}  // namespace
