// An installation for every user: the public desktop it puts the shortcut on, and whether the process runs
// as the system account (as a Windows Installer package's custom action does on Windows).
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "main/program_run/win32/system_facts.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace {

using holter::win32::narrow;

TEST(PublicDesktop, IsTheSystemsCommonDesktopFolderWithoutATrailingSeparator) {
    const std::string folder = holter::win32::PublicDesktopFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    wchar_t expected[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, 0, expected)));
    EXPECT_EQ(folder, narrow(expected));
    // Not the desktop of the user the tests run as: every user sees it.
    wchar_t own[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, own)));
    EXPECT_NE(folder, narrow(own));
}

// The tests run as an ordinary account (under Wine the Unix user's, which is never the system account,
// whoever starts Wine: Wine cannot show a run as the system account).
TEST(SystemAccount, TheTestsDoNotRunAsTheSystemAccount) { EXPECT_FALSE(holter::win32::RunsAsSystemAccount()); }

}  // namespace
