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

}  // namespace
