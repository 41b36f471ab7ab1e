// The font-size page's system calls: the setup library is taken from the system folder only and freed
// again whatever its function returned; the restart asks for a planned installation restart that lets
// programs save their documents, with the shutdown privilege enabled first.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_system_setup.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::win32::CallSystemTextFunction;

constexpr wchar_t kProbe[] = L"holter_font_size_probe.dll";

fs::path system_folder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// The probe library placed in `folder` for one scope, and its trace file in a scratch folder.
class PlacedProbe {
public:
    explicit PlacedProbe(const fs::path& folder) : path_(folder / kProbe) {
        placed_ = CopyFileW(holter::test::fixture_path(L"font_size_probe.dll").c_str(), path_.c_str(), FALSE) != 0;
        trace_ = holter::win32::widen(scratch_.path()) + L"trace.txt";
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_TRACE", trace_.c_str());
    }
    PlacedProbe(const PlacedProbe&) = delete;
    PlacedProbe& operator=(const PlacedProbe&) = delete;
    ~PlacedProbe() {
        SetEnvironmentVariableW(L"HOLTER_FIXTURE_TRACE", nullptr);
        DeleteFileW(path_.c_str());
    }
    bool placed() const { return placed_; }
    // What the probe's function was given, as UTF-16 bytes.
    std::string trace() const { return read_bytes(holter::win32::narrow(trace_)).value_or(""); }

private:
    ScratchFolder scratch_;
    fs::path path_;
    std::wstring trace_;
    bool placed_ = false;
};

std::string utf16_bytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

TEST(SystemTextFunction, ALibraryBesideTheProgramIsNeverLoaded) {
    // A library planted in the program's own folder (the classic search order's first place) is ignored.
    PlacedProbe probe(fs::path(holter::win32::program_folder()));
    ASSERT_TRUE(probe.placed());
    EXPECT_FALSE(CallSystemTextFunction(kProbe, "SetupChangeFontSize", L"120"));
    EXPECT_EQ(probe.trace(), "");
    EXPECT_EQ(GetModuleHandleW(kProbe), nullptr);
}

TEST(SystemTextFunction, ALibraryOfTheSystemFolderIsCalledAndFreedWhateverItReturned) {
    PlacedProbe probe(system_folder());
    if (!probe.placed()) GTEST_SKIP() << "the system folder is not writable for this user";
    struct Case {
        const char* function;
        const wchar_t* text;
        bool result;
    } cases[] = {
        {"SetupChangeFontSize", L"120", true},
        {"SetupChangeFontSize", L"96", false},  // the function reports failure
        {"NoSuchFunction", L"120", false},      // the function is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(CallSystemTextFunction(kProbe, c.function, c.text), c.result);
        EXPECT_EQ(GetModuleHandleW(kProbe), nullptr) << "the library stays loaded";
    }
    EXPECT_EQ(probe.trace(), utf16_bytes(L"12096"));
}

// Where the system refuses the System32 search flag (Vista, 7 without KB2533623), the library is loaded by
// its full path in the system folder: never the one beside the program.
TEST(SystemTextFunction, TheFullPathWayLoadsTheSystemFoldersLibraryOnly) {
    {
        PlacedProbe beside(fs::path(holter::win32::program_folder()));
        ASSERT_TRUE(beside.placed());
        EXPECT_EQ(holter::win32::LoadSystemLibraryByPath(kProbe), nullptr);
    }
    PlacedProbe probe(system_folder());
    if (!probe.placed()) GTEST_SKIP() << "the system folder is not writable for this user";
    const holter::win32::LibraryModule module(holter::win32::LoadSystemLibraryByPath(kProbe));
    ASSERT_TRUE(module);
    wchar_t loaded[MAX_PATH * 2] = {};
    GetModuleFileNameW(module.get(), loaded, MAX_PATH * 2);
    EXPECT_EQ(_wcsicmp(fs::path(loaded).parent_path().c_str(), system_folder().c_str()), 0) << fs::path(loaded);
}

TEST(SystemTextFunction, AMissingLibraryIsAFailure) {
    EXPECT_FALSE(CallSystemTextFunction(L"holter_no_such_library.dll", "SetupChangeFontSize", L"120"));
}

TEST(RestartWindows, AsksForAPlannedInstallationRestartThatForcesOnlyHungPrograms) {
    EXPECT_EQ(holter::win32::kRestartFlags, UINT{EWX_REBOOT | EWX_FORCEIFHUNG});
    EXPECT_EQ(holter::win32::kRestartFlags & EWX_FORCE, 0u);
    EXPECT_EQ(holter::win32::kRestartReason, DWORD{0x00040000 | 0x00000002 | 0x80000000});
}

TEST(RestartWindows, TheShutdownPrivilegeIsEnabledInTheProcessToken) {
    ASSERT_TRUE(holter::win32::EnableShutdownPrivilege());
    HANDLE opened = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened));
    const holter::win32::KernelHandle token(opened);
    LUID shutdown{};
    ASSERT_TRUE(LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &shutdown));
    PRIVILEGE_SET wanted{1, PRIVILEGE_SET_ALL_NECESSARY, {{shutdown, 0}}};
    BOOL held = FALSE;
    ASSERT_TRUE(PrivilegeCheck(token.get(), &wanted, &held));
    EXPECT_TRUE(held);
}

TEST(Display, ReportsTheLogicalResolutionTheSystemIsSetTo) {
    // The user's setting as the system keeps it (absent: the small-font default of 96).
    DWORD set = 96, size = sizeof set;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", RRF_RT_REG_DWORD, nullptr, &set, &size);
    EXPECT_EQ(holter::win32::Win32Display().LogicalDpi(), static_cast<int>(set));
}

}  // namespace
