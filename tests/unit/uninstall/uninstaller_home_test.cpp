// Where a machine-wide entry's uninstaller lives: one folder per installation folder under the suite's own
// folder in Program Files, named so that the command processor expands nothing in it.
#include "main/uninstall/uninstaller_home.h"

#include <gtest/gtest.h>

namespace holter::uninstall {
namespace {

TEST(UninstallerHome, OneFolderPerInstallationFolderInPlainLetters) {
    const struct {
        const char* target;
        const char* home;
    } cases[] = {
        {"C:\\Holter\\", "C:\\Program Files\\Ордалин\\C_Holter\\"},
        {"C:\\Holter", "C:\\Program Files\\Ордалин\\C_Holter\\"},
        {"D:\\Мой Холтер\\", "C:\\Program Files\\Ордалин\\D_Мой Холтер\\"},
        {"C:\\X%i\\", "C:\\Program Files\\Ордалин\\C_X_i\\"},
        {"C:\\Y%PATH%!A!^&b\\", "C:\\Program Files\\Ордалин\\C_Y_PATH_A_b\\"},
        {"\\\\server\\share\\a.b-c\\", "C:\\Program Files\\Ордалин\\_server_share_a.b-c\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProtectedUninstallFolder("C:\\Program Files", c.target), c.home) << c.target;
    EXPECT_EQ(ProtectedUninstallFolder("C:\\Program Files\\", "C:\\Holter\\"), "C:\\Program Files\\Ордалин\\C_Holter\\");
}

TEST(UninstallerHome, OnlyFoldersWithinTheSuitesOwnAreProtected) {
    EXPECT_TRUE(IsProtectedUninstallFolder("C:\\Program Files", "C:\\Program Files\\Ордалин\\C_Holter\\"));
    EXPECT_TRUE(IsProtectedUninstallFolder("c:\\program files\\", "C:\\PROGRAM FILES\\ОРДАЛИН\\C_Holter"));
    EXPECT_FALSE(IsProtectedUninstallFolder("C:\\Program Files", "C:\\Program Files\\Ордалин-подделка\\C_Holter\\"));
    EXPECT_FALSE(IsProtectedUninstallFolder("C:\\Program Files", "C:\\Holter\\"));
    EXPECT_FALSE(IsProtectedUninstallFolder("", "C:\\Ордалин\\C_Holter\\"));
}

}  // namespace
}  // namespace holter::uninstall
