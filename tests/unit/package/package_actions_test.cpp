// The Windows Installer package's properties as its custom actions read them, the installer's command line
// they make, and the package's outcome for each exit code.
#include "main/package/package_actions.h"

#include <gtest/gtest.h>

namespace holter::package {
namespace {

// These baseline properties map without refusal. The source folder is a UNC path that ends in a
// separator, and the install folder holds a blank, so the quoting in the command line is
// exercised. The flags stay empty.
PackageProperties Properties() {
    PackageProperties properties;
    properties.source_folder = "\\\\сервер\\Дистрибутив\\Ордалин\\";
    properties.install_folder = "D:\\Ордалин пакет";
    properties.product_name = "Ордалин";
    return properties;
}

TEST(PackageActions, ReadsTheActionDataOneNameAndValueALine) {
    // Lines are split at newlines, and a CR before the newline is dropped, as the MSILOG value
    // shows. Lines with an unknown name or no "=" are ignored.
    const PackageProperties read = ReadActionData(
        "SOURCEDIR=\\\\сервер\\Дистрибутив\\\nINSTALLDIR=D:\\Ордалин=1\nNODRIVER=1\nLARGEFONTS=\nMSILOG=C:\\Logs\\o.log\r\n"
        "PRODUCTNAME=Ордалин\nUNKNOWN=x\nno equals sign\n");
    EXPECT_EQ(read.source_folder, "\\\\сервер\\Дистрибутив\\");
    EXPECT_EQ(read.install_folder, "D:\\Ордалин=1");  // only the first "=" separates
    EXPECT_EQ(read.no_driver, "1");
    // A name that is present with nothing after "=" yields an empty value, the same as an absent
    // name.
    EXPECT_EQ(read.large_fonts, "");
    EXPECT_EQ(read.msi_log, "C:\\Logs\\o.log");
    EXPECT_EQ(read.product_name, "Ордалин");
    // Empty action data leaves every property empty.
    EXPECT_EQ(ReadActionData("").install_folder, "");
}

TEST(PackageActions, MapsEachPropertyToItsSwitch) {
    const struct {
        const char* no_driver;
        const char* large_fonts;
        const char* msi_log;
        const char* switches;
    } cases[] = {
        {"", "", "", ""},
        {"0", "0", "", ""},
        {"1", "", "", " /NODRIVER"},
        {"", "1", "", " /LARGEFONTS"},
        {"1", "1", "C:\\Журналы\\ordalin.log", " /NODRIVER /LARGEFONTS \"/LOG=C:\\Журналы\\ordalin.Install.log\""},
    };
    for (const auto& c : cases) {
        PackageProperties properties = Properties();
        // "0" behaves like an empty flag: no switch is added. Only "1" turns a switch on.
        properties.no_driver = c.no_driver;
        properties.large_fonts = c.large_fonts;
        properties.msi_log = c.msi_log;
        const InstallerStart start = InstallerStartFor(properties);
        EXPECT_FALSE(start.refused()) << start.refusal;
        // The program is the source folder followed by Install.exe. The command line quotes the
        // program, adds the fixed silent and all-users switches, and quotes the whole "/DIR="
        // argument because the folder can contain blanks.
        EXPECT_EQ(start.program, "\\\\сервер\\Дистрибутив\\Ордалин\\Install.exe");
        // Optional switches follow in the order NODRIVER, LARGEFONTS, LOG. The log path comes from
        // MSILOG through InstallerLogBeside, so ordalin.log becomes ordalin.Install.log.
        EXPECT_EQ(start.command_line, std::string("\"\\\\сервер\\Дистрибутив\\Ордалин\\Install.exe\" /VERYSILENT "
                                                  "/ALLUSERS \"/DIR=D:\\Ордалин пакет\"") +
                                          c.switches)
            << c.switches;
    }
}

TEST(PackageActions, TheDistributionFolderGetsItsSeparator) {
    PackageProperties properties = Properties();
    // A source folder without a trailing separator gets one before Install.exe is appended.
    properties.source_folder = "E:\\Ордалин";
    EXPECT_EQ(InstallerStartFor(properties).program, "E:\\Ордалин\\Install.exe");
}

TEST(PackageActions, RefusesWhatItCannotMapAndSaysWhy) {
    const struct {
        void (*change)(PackageProperties&);
        const char* refusal;
    } cases[] = {
        {[](PackageProperties& p) { p.source_folder.clear(); },
         "Пакет не знает папки, из которой он запущен (SOURCEDIR): программа установки не запущена."},
        {[](PackageProperties& p) { p.install_folder.clear(); },
         "INSTALLDIR=\"\": нужна полная папка установки (например, D:\\Ордалин или \\\\сервер\\ресурс\\Ордалин)."},
        {[](PackageProperties& p) { p.install_folder = "Ордалин"; },
         "INSTALLDIR=\"Ордалин\": нужна полная папка установки (например, D:\\Ордалин или \\\\сервер\\ресурс\\Ордалин)."},
        {[](PackageProperties& p) { p.no_driver = "yes"; }, "NODRIVER=\"yes\": допустимы только 1 или 0."},
        {[](PackageProperties& p) { p.large_fonts = "2"; }, "LARGEFONTS=\"2\": допустимы только 1 или 0."},
    };
    for (const auto& c : cases) {
        PackageProperties properties = Properties();
        c.change(properties);
        // A refused start has no command line at all. The refusal names the property and its value
        // in quotes, so the user sees what was rejected.
        const InstallerStart start = InstallerStartFor(properties);
        EXPECT_TRUE(start.refused());
        EXPECT_EQ(start.refusal, c.refusal);
        EXPECT_EQ(start.command_line, "");
    }
}

// A whole folder starts with a drive letter, a colon and a separator (either slash), or with two
// separators and a server name.
TEST(PackageActions, KnowsAWholeFolder) {
    for (const char* whole : {"C:\\", "d:/Ордалин", "D:\\Ордалин пакет\\", "\\\\server\\share\\Ордалин", "//srv/s"})
        EXPECT_TRUE(IsWholeFolder(whole)) << whole;
    // These are rejected: a bare drive, a drive-relative path, a relative name, a root without a
    // drive, "\\\\" alone, three leading separators, and a digit as the drive letter.
    for (const char* part : {"", "C:", "C:Ордалин", "Ордалин", "\\Ордалин", "\\\\", "\\\\\\server", "1:\\x"})
        EXPECT_FALSE(IsWholeFolder(part)) << part;
}

// An empty MSILOG gives no log path, so no LOG switch is added. Only an extension in the file name
// is replaced: the dot in "Logs.d" is kept, and a name without an extension simply gains
// ".Install.log".
TEST(PackageActions, PutsTheInstallersLogBesideMsiexecsOwn) {
    EXPECT_EQ(InstallerLogBeside(""), "");
    EXPECT_EQ(InstallerLogBeside("C:\\Logs\\ordalin.log"), "C:\\Logs\\ordalin.Install.log");
    EXPECT_EQ(InstallerLogBeside("C:\\Logs\\ordalin"), "C:\\Logs\\ordalin.Install.log");
    EXPECT_EQ(InstallerLogBeside("C:\\Logs.d\\ordalin"), "C:\\Logs.d\\ordalin.Install.log");
    EXPECT_EQ(InstallerLogBeside("\\\\srv\\журналы\\%COMPUTERNAME%.txt"), "\\\\srv\\журналы\\%COMPUTERNAME%.Install.log");
}

TEST(PackageActions, TurnsExitCodesIntoThePackagesOutcome) {
    // Only 0 and 3010 differ from failure for the installer. Every other code tried, up to the
    // largest unsigned value, gives Failure.
    EXPECT_EQ(ResultOfInstaller(0), ActionResult::Success);
    EXPECT_EQ(ResultOfInstaller(3010), ActionResult::RestartNeeded);
    for (const std::uint32_t code : {1u, 1602u, 1603u, 1618u, 1639u, 0xFFFFFFFFu})
        EXPECT_EQ(ResultOfInstaller(code), ActionResult::Failure) << code;
    EXPECT_EQ(ResultOfRemoval(0), ActionResult::Success);
    // For removal, only 0 succeeds, and 3010 counts as a failure too.
    for (const std::uint32_t code : {1602u, 1603u, 1618u, 1639u, 3010u})
        EXPECT_EQ(ResultOfRemoval(code), ActionResult::Failure) << code;
}

}  // namespace
}  // namespace holter::package
