// The installation as data: which steps the choices call for, and which files each group copies from
// where to where.
#include <gtest/gtest.h>

#include "main/installation/installation.h"
#include "main/installation/installation_plan.h"

namespace holter::installation {
namespace {

TEST(PlanInstallation, PhasesAndTheirStepsFollowTheChoices) {
    using enum InstallStep;
    // busy and after are the expected steps of the second and third phases; the first phase is the
    // same in every case.
    struct Case {
        bool driver, second_brand;
        std::vector<InstallStep> busy, after;
    } cases[] = {
        {true, false,
         {SettingsFiles, DatabaseFolder, DatabaseFile, EngineFiles, LanguageFiles, EngineFunctions, SuiteLibraries,
          LastNumber},
         {Fonts, Driver, Backup, Updater, Release, Shortcut, Closing}},
        {false, false,
         {SettingsFiles, DatabaseFolder, DatabaseFile, EngineFiles, LanguageFiles, EngineFunctions, SuiteLibraries,
          LastNumber},
         {Fonts, Backup, Updater, Release, Shortcut, Closing}},
        {true, true,
         {SettingsFiles, DatabaseFolder, DatabaseFile, EngineFiles, LanguageFiles, EngineFunctions, SuiteLibraries,
          LastNumber, SecondBrand},
         {Fonts, Driver, Backup, Updater, Release, Shortcut, Closing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "driver " << c.driver << ", second brand " << c.second_brand);
        InstallationChoices choices;
        choices.install_driver = c.driver;
        choices.second_brand = c.second_brand;
        const auto plan = PlanInstallation(choices);
        // Three phases whatever the choices; only the second is busy, and the Driver and
        // SecondBrand steps appear only when chosen.
        ASSERT_EQ(plan.size(), 3u);
        EXPECT_FALSE(plan[0].busy);
        EXPECT_EQ(plan[0].steps, (std::vector<InstallStep>{Checks, TargetFolder, Options}));
        EXPECT_TRUE(plan[1].busy);
        EXPECT_EQ(plan[1].steps, c.busy);
        EXPECT_FALSE(plan[2].busy);
        EXPECT_EQ(plan[2].steps, c.after);
        // What the run changes can be undone up to the fonts; from there on it starts programs.
        EXPECT_TRUE(plan[0].undoable);
        EXPECT_TRUE(plan[1].undoable);
        EXPECT_FALSE(plan[2].undoable);
    }
}

// Variant B lacks gbak.exe and gds32.dll and has other runtime libraries in their place; the order
// of the files is part of the expectation.
TEST(EngineFiles, VariantAHasTwelveFilesVariantBTenWithTheOlderRuntime) {
    const std::vector<std::string_view> a{"aliases.conf", "firebird.conf", "fbclient.Dll", "ib_util.Dll",
                                          "icudt30.Dll",  "icuin30.Dll",   "icuuc30.Dll",  "msvcp80.Dll",
                                          "msvcr80.Dll",  "firebird.msg",  "gbak.exe",     "gds32.dll"};
    const std::vector<std::string_view> b{"aliases.conf", "firebird.conf", "fbclient.Dll", "ib_util.Dll",
                                          "icudt30.Dll",  "icuin30.Dll",   "icuuc30.Dll",  "msvcp71.Dll",
                                          "msvcr71.Dll",  "firebird.msg"};
    EXPECT_EQ(EngineFiles(0), a);
    EXPECT_EQ(EngineFiles(1), b);
    EXPECT_EQ(EngineFiles(-1), b);  // no item chosen: any index but 0 is variant B
}

TEST(PlanCopies, EachGroupJoinsItsFoldersByPlainConcatenation) {
    using InstallStep::DatabaseFile, InstallStep::LanguageFiles, InstallStep::EngineFunctions,
        InstallStep::SuiteLibraries;
    struct Case {
        InstallStep group;
        std::size_t count;
        // The plan's first copy for the group, with name, source and destination.
        FileCopy first;
    } cases[] = {
        {DatabaseFile, 1, {"NV3.FDB", "D:\\Дист\\DTAfb\\NV3.FDB", "C:\\Х\\DTAfb\\NV3.FDB"}},
        {InstallStep::EngineFiles, 12, {"aliases.conf", "D:\\Дист\\Firebird\\aliases.conf", "C:\\Х\\aliases.conf"}},
        {LanguageFiles, 2, {"fbintl.conf", "D:\\Дист\\Firebird\\intl\\fbintl.conf", "C:\\Х\\intl\\fbintl.conf"}},
        {EngineFunctions, 5, {"fbudf.dll", "D:\\Дист\\Firebird\\udf\\fbudf.dll", "C:\\Х\\udf\\fbudf.dll"}},
        {SuiteLibraries, 4, {"Arvel.Dll", "D:\\Дист\\UDF\\Arvel.Dll", "C:\\Х\\udf\\Arvel.Dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StepName(c.group));
        const auto copies = PlanCopies(c.group, "D:\\Дист\\", "C:\\Х\\", 0);
        ASSERT_EQ(copies.size(), c.count);
        EXPECT_EQ(copies[0].name, c.first.name);
        EXPECT_EQ(copies[0].source, c.first.source);
        EXPECT_EQ(copies[0].dest, c.first.dest);
    }
    // Fonts is not a copy group, so asking for its copies throws rather than returning an empty
    // list.
    EXPECT_THROW(PlanCopies(InstallStep::Fonts, "D:\\", "C:\\", 0), std::logic_error);
}

TEST(StepName, NamesEveryStep) {
    using enum InstallStep;
    // Every enum value from TargetFolder to Closing is cast and named, so the steps are taken to
    // be contiguous there; "?" is what StepName gives a step it has no name for.
    for (int step = static_cast<int>(TargetFolder); step <= static_cast<int>(Closing); ++step)
        EXPECT_STRNE(StepName(static_cast<InstallStep>(step)), "?");
    EXPECT_STREQ(StepName(DatabaseFile), "DatabaseFile");
}

}  // namespace
}  // namespace holter::installation
