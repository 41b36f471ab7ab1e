// A whole run over a complete distribution: the progress log line by line, what lies on disk afterwards,
// the child programs, the release level, the shortcut, the closing, and what the observer is told.
#include <gtest/gtest.h>

#include <algorithm>

#include "installation/installation_fixture.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {
namespace {

using test::InstallationRig;

// The log of a run that succeeds; `new_database_folder`: the target had no DTAfb\ yet.
std::vector<std::string> CompleteLog(int variant, bool driver, bool new_database_folder = true) {
    // Expected lines in run order; the release, updater and shortcut steps add no line to this
    // list.
    std::vector<std::string> log{"Создание настроечных файлов....Завершено"};
    if (new_database_folder) log.push_back("Каталог <DTAfb> создан...");
    log.push_back("Копирование файла NV3.FDB....Завершено");
    // Engine files, language files, engine functions and suite libraries, in that order, one line
    // per file; variant 0 gives 12 engine lines, any other 10.
    for (auto group : {EngineFiles(variant), LanguageFiles(), EngineFunctionFiles(), SuiteLibraryFiles()})
        for (auto name : group) log.push_back("Копирование файла " + std::string(name) + "....Завершено");
    // Built from StubFonts' title, "Title " plus the bare file name.
    for (const char* font : installation::SuiteFonts) log.push_back(installation::FontInstalledLine(std::string("Title ") + font));
    if (driver) {
        log.push_back("Началась установка драйверов устройства...");
        log.push_back("Установка драйверов устройства завершена");
    }
    return log;
}

TEST(InstallationRun, ACompleteRunLogsEveryStepInOrder) {
    struct Case {
        int variant;
        bool driver;
    } cases[] = {{0, true}, {1, true}, {0, false}};
    // The variant changes only the engine lines; without the driver both driver lines vanish, and
    // neither the installer nor the shell folder copy is called.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", driver " << c.driver);
        InstallationRig rig;
        rig.choices.engine_variant = c.variant;
        rig.choices.install_driver = c.driver;
        const InstallationOutcome outcome = rig.Run();
        EXPECT_EQ(outcome.kind, OutcomeKind::Completed);
        EXPECT_EQ(rig.window.lines, CompleteLog(c.variant, c.driver));
        EXPECT_EQ(rig.ran(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")), c.driver);
        EXPECT_EQ(rig.called("ShellCopyFolder("), c.driver);
    }
}

TEST(InstallationRun, ACompleteRunLeavesTheSuiteOnDisk) {
    InstallationRig rig;
    rig.Run();
    auto& files = rig.files;
    EXPECT_EQ(files.content(rig.target("DTAfb\\NV3.FDB")), "database");
    EXPECT_EQ(files.content(rig.target("gds32.dll")), "engine gds32.dll");
    EXPECT_EQ(files.content(rig.target("intl\\fbintl.dll")), "intl");
    EXPECT_EQ(files.content(rig.target("udf\\ib_udf2.sql")), "udf");
    EXPECT_EQ(files.content(rig.target("udf\\Dravon.Dll")), "lib");
    // A fresh settings file holds only FilterType=0 and HardwareType=1 in [options].
    EXPECT_EQ(files.content(rig.target("Settings\\holter.ini")), "[options]\r\nFilterType=0\r\nHardwareType=1\r\n");
    // 840 bytes each, 60 × 14.
    EXPECT_EQ(files.content(rig.target("Settings\\uca.nsi"))->size(), 60u * 14u);
    EXPECT_EQ(files.content(rig.target("Settings\\wra.nsi"))->size(), 60u * 14u);
    EXPECT_EQ(files.content(rig.target("Settings\\lastnum.dta")), LastNumberRecord(rig.process.now));
    // btooth.ini is written only for the second brand.
    EXPECT_FALSE(files.FileExists(rig.target("btooth.ini")));
    EXPECT_EQ(files.content(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")), "driver v2");
    EXPECT_EQ(files.content(rig.target("backup\\v010122\\Install.cmd")), "@echo off");
    EXPECT_TRUE(files.FolderExists(rig.target("backup\\WithOutAnswer")));
    EXPECT_EQ(files.content(rig.target("Updater.exe")), "updater");
    // The source copies are read-only, but their copies in the target must not be.
    EXPECT_FALSE(rig.operations.attributes(rig.target("ReleaseInfo")).read_only);
    EXPECT_FALSE(rig.operations.attributes(rig.target("Updater.exe.cfg")).read_only);
    EXPECT_EQ(files.content("C:\\Windows\\fonts\\TAHOMA.TTF"), "font");
    // The newest release (1 January 2022) ran in its own folder and its level is recorded.
    EXPECT_TRUE(rig.ran(rig.target("backup\\v010122\\Install.cmd")));
    EXPECT_FALSE(rig.ran(rig.target("backup\\v150921\\Install.cmd")));
    // The run switches into the release's own folder, with its trailing separator, to start the
    // script, and then back to the target.
    EXPECT_EQ(rig.process.current_folders,
              (std::vector<std::string>{rig.target("backup\\v010122\\"), test::kTarget}));
    // The recorded level is the started release folder's name after its 'v'.
    EXPECT_NE(files.content(rig.target("ReleaseInfo"))->find("<Level>010122</Level>"), std::string::npos);
    // Name and description come from StringTable's texts 1 and 2, the link's target from text 4,
    // and the working folder is the install target.
    EXPECT_EQ(rig.links.saved, (std::vector<std::string>{
                                   std::string(test::kDesktop) + "\\Ордалин.lnk -> " + rig.target("Kabinet.exe") + " | " +
                                   test::kTarget + " | Комплекс суточного мониторирования электрокардиограмм \"Ордалин\""}));
}

// An installation for every user names the public desktop: the shortcut goes there, and the user's own
// desktop folder is not even asked for.
TEST(InstallationRun, AnInstallationForEveryUserPutsTheShortcutOnThePublicDesktop) {
    InstallationRig rig;
    // Given with a trailing separator; the expected link follows it directly, without a doubled
    // backslash.
    rig.choices.shortcut_folder = "C:\\Users\\Public\\Desktop\\";
    rig.Run();
    EXPECT_EQ(rig.links.saved, (std::vector<std::string>{
                                   "C:\\Users\\Public\\Desktop\\Ордалин.lnk -> " + rig.target("Kabinet.exe") + " | " +
                                   test::kTarget + " | Комплекс суточного мониторирования электрокардиограмм \"Ордалин\""}));
}

TEST(InstallationRun, TheObserverHearsEveryStepTheChildProgramsAndTheOutcome) {
    InstallationRig rig;
    // Nonzero exit codes from both children still leave every step Done; the codes are only
    // reported.
    rig.operations.set_exit_code(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe"), 3);
    rig.operations.set_exit_code(rig.target("backup\\v010122\\Install.cmd"), 7);
    rig.Run();
    std::vector<InstallStep> all;
    // The flattened plan for the same choices is the expected order of begun and ended events.
    for (const auto& phase : PlanInstallation(rig.choices)) all.insert(all.end(), phase.steps.begin(), phase.steps.end());
    EXPECT_EQ(rig.observer.begun, all);
    ASSERT_EQ(rig.observer.ended.size(), all.size());
    for (const auto& ended : rig.observer.ended) EXPECT_EQ(ended.result, StepResult::Done) << StepName(ended.step);
    ASSERT_EQ(rig.observer.programs.size(), 2u);
    EXPECT_EQ(rig.observer.programs[0].program, ChildProgram::DriverInstaller);
    EXPECT_EQ(rig.observer.programs[0].exit_code, 3);
    // The driver installer is started from the target, but its working folder is the distribution,
    // while the release script works in its own folder.
    EXPECT_EQ(rig.observer.programs[0].working_folder, test::kDistribution);
    EXPECT_EQ(rig.observer.programs[1].program, ChildProgram::ReleaseScript);
    EXPECT_EQ(rig.observer.programs[1].path, rig.target("backup\\v010122\\Install.cmd"));
    EXPECT_EQ(rig.observer.programs[1].working_folder, rig.target("backup\\v010122\\"));
    EXPECT_EQ(rig.observer.programs[1].exit_code, 7);
    ASSERT_TRUE(rig.observer.outcome);
    EXPECT_EQ(rig.observer.outcome->kind, OutcomeKind::Completed);
    EXPECT_TRUE(rig.observer.reported.empty());
}

TEST(InstallationRun, TheWindowGoesThroughTheBusyPhaseAndEndsWithTheExitButtonEnabled) {
    InstallationRig rig;
    rig.Run();
    // The busy phase refuses close and shows the hourglass, then restores both; each child's wait
    // refuses close again; at 120 dpi the closing asks its question, and a yes requests the close.
    const std::vector<std::string> expected{
        "page progress",  "close refused", "hourglass",     "default cursor", "close allowed",
        "close refused",  "close allowed",  // the driver installer's wait
        "close refused",  "close allowed",  // Install.cmd's wait
        "exit enabled",   std::string("confirm ") + texts::kClosingQuestion, "close"};
    std::vector<std::string> journal;
    // Repaints are dropped, so the comparison does not depend on how many occur.
    for (const auto& entry : rig.window.journal)
        if (entry != "repaint log") journal.push_back(entry);
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(rig.window.hourglass);
    EXPECT_TRUE(rig.window.close_allowed);
}

// The threshold lies between 99 and 100 dpi; a no to the closing question leaves the window
// without a close request.
TEST(InstallationRun, TheClosingDependsOnTheScreensLogicalResolution) {
    struct Case {
        int dpi;
        bool answer;
        std::vector<std::string> closing;
    } cases[] = {
        {96, true, {"exit enabled", "page font size"}},
        {99, true, {"exit enabled", "page font size"}},
        {100, true, {"exit enabled", std::string("confirm ") + texts::kClosingQuestion, "close"}},
        {120, true, {"exit enabled", std::string("confirm ") + texts::kClosingQuestion, "close"}},
        {120, false, {"exit enabled", std::string("confirm ") + texts::kClosingQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, answer " << c.answer);
        InstallationRig rig;
        rig.display.dpi = c.dpi;
        rig.window.answer = c.answer;
        rig.Run();
        const auto& journal = rig.window.journal;
        // Compares only the last entries, as many as the case expects.
        const std::vector<std::string> tail(journal.end() - static_cast<long>(c.closing.size()), journal.end());
        EXPECT_EQ(tail, c.closing);
        EXPECT_TRUE(rig.window.exit_enabled);
    }
}

// A target that does not exist yet gets its own first line, before the settings line.
TEST(InstallationRun, AnExistingTargetFolderAndDatabaseFolderWriteNoFolderLines) {
    InstallationRig fresh;
    fresh.operations.add_folder("D:\\Пусто");
    fresh.choices.target_text = "C:\\Новая\\";
    fresh.Run();
    ASSERT_GE(fresh.window.lines.size(), 3u);
    EXPECT_EQ(fresh.window.lines[0], "Каталог создан...");
    EXPECT_EQ(fresh.window.lines[1], "Создание настроечных файлов....Завершено");
    EXPECT_EQ(fresh.window.lines[2], "Каталог <DTAfb> создан...");

    InstallationRig again;
    again.operations.add_folder(again.target("DTAfb"));
    again.Run();
    EXPECT_EQ(again.window.lines, CompleteLog(0, true, false));
}

TEST(InstallationRun, TheSecondBrandWritesBtoothIniKeepingItsOtherKeys) {
    InstallationRig rig;
    rig.choices.second_brand = true;
    rig.files.add_file(rig.target("btooth.ini"), "[Common]\r\nPort=3\r\n");
    rig.Run();
    EXPECT_EQ(rig.files.content(rig.target("btooth.ini")), "[Common]\r\nPort=3\r\nDisk=I\r\n");
}

// Change 1 and the other files a clinic already has: a second installation keeps them byte for byte.
TEST(InstallationRun, ARepeatedInstallationKeepsTheClinicsData) {
    // Existing settings, database, last number and uca.nsi stand for a clinic's data.
    InstallationRig rig;
    const std::string ini = "[options]\r\nFilterType=2\r\nClinic=Городская\r\n[print]\r\nCopies=2\r\n";
    const std::string store(60 * 14, '\x07');
    rig.files.add_file(rig.target("Settings\\holter.ini"), ini);
    rig.operations.add_folder(rig.target("DTAfb"));
    rig.files.add_file(rig.target("DTAfb\\NV3.FDB"), "patients of the clinic");
    rig.files.add_file(rig.target("Settings\\lastnum.dta"), "last number 4711");
    rig.files.add_file(rig.target("Settings\\uca.nsi"), store);

    EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);

    EXPECT_EQ(rig.files.content(rig.target("DTAfb\\NV3.FDB")), "patients of the clinic");
    // The database is not copied at all, not merely overwritten with the same bytes.
    EXPECT_FALSE(rig.called("CopyOneFile(" + rig.source("DTAfb\\NV3.FDB")));
    EXPECT_EQ(rig.window.lines[1], "Копирование файла NV3.FDB....Пропущено (база данных уже есть)");
    EXPECT_EQ(rig.window.lines.size(), CompleteLog(0, true, false).size());
    EXPECT_EQ(rig.observer.skipped, (std::vector<std::string>{rig.target("DTAfb\\NV3.FDB")}));
    EXPECT_EQ(rig.files.content(rig.target("Settings\\lastnum.dta")), "last number 4711");
    EXPECT_EQ(rig.files.content(rig.target("Settings\\uca.nsi")), store);
    // FilterType is reset to 0 and HardwareType=1 is added at the end of [options], while Clinic
    // and the [print] section stay.
    EXPECT_EQ(rig.files.content(rig.target("Settings\\holter.ini")),
              "[options]\r\nFilterType=0\r\nClinic=Городская\r\nHardwareType=1\r\n[print]\r\nCopies=2\r\n");
}

// Change 7: an earlier installation's driver folder receives the new installer, not a nested copy.
TEST(InstallationRun, ARepeatedInstallationRunsTheDriverInstallerJustDelivered) {
    InstallationRig rig;
    rig.operations.add_folder(rig.target("FTDIDriverInstall"));
    rig.operations.add_file(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe"), "driver v1");
    rig.operations.add_file(rig.target("FTDIDriverInstall\\readme.txt"), "kept");
    rig.Run();
    EXPECT_EQ(rig.files.content(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")), "driver v2");
    EXPECT_EQ(rig.files.content(rig.target("FTDIDriverInstall\\readme.txt")), "kept");
    EXPECT_FALSE(rig.files.FolderExists(rig.target("FTDIDriverInstall\\FTDIDriverInstall")));
    // The existing folder is filled file by file instead of by the shell, so readme.txt stays and
    // no nested folder appears.
    EXPECT_FALSE(rig.called("ShellCopyFolder("));
    EXPECT_TRUE(rig.ran(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")));
}

// Only the driver installer just delivered from this distribution runs: one that was not delivered, or that an
// earlier installation left where this one could not replace it, is not run, and the second driver line says
// that the driver was not installed.
TEST(InstallationRun, ADriverInstallerThatWasNotDeliveredIsNotRunAndTheLogSaysSo) {
    const std::string program = "FTDIDriverInstall\\FTDIDriverInstall.exe";
    // Each case spoils the installer's delivery in a different way before the run.
    const struct Case {
        const char* what;
        std::function<void(InstallationRig&)> arrange;
    } cases[] = {
        {"missing from the distribution", [&](InstallationRig& rig) { rig.files.RemoveFile(rig.source(program)); }},
        {"the shell's copy failed", [](InstallationRig& rig) { rig.operations.shell_copy_result = false; }},
        {"an earlier one that cannot be replaced",
         [&](InstallationRig& rig) {
             rig.operations.add_folder(rig.target("FTDIDriverInstall"));
             // A hidden stale installer stands where the new one would go.
             rig.operations.add_file(rig.target(program), "stale driver", {.hidden = true});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationRig rig;
        c.arrange(rig);
        // The driver's failure does not stop the run; it still completes.
        EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);
        EXPECT_FALSE(rig.ran(rig.target(program)));
        ASSERT_EQ(rig.observer.programs.size(), 1u);  // the release script alone
        EXPECT_EQ(rig.observer.programs[0].program, ChildProgram::ReleaseScript);
        const auto driver_line = std::find(rig.window.lines.begin(), rig.window.lines.end(),
                                           "Началась установка драйверов устройства...");
        ASSERT_NE(driver_line, rig.window.lines.end());
        EXPECT_NE(std::find(driver_line, rig.window.lines.end(), "Установка драйверов устройства не выполнена"),
                  rig.window.lines.end());
        EXPECT_EQ(std::find(rig.window.lines.begin(), rig.window.lines.end(), "Установка драйверов устройства завершена"),
                  rig.window.lines.end());
        // Only the last Driver event counts; it must fail with the undelivered-installer text
        // naming the target path.
        bool failed = false;
        for (const StepEnded& ended : rig.observer.ended)
            if (ended.step == InstallStep::Driver)
                failed = ended.result == StepResult::Failed &&
                         ended.error == "программа установки драйвера не доставлена из дистрибутива: " + rig.target(program);
        EXPECT_TRUE(failed);
    }
}

// A read-only installer of an earlier installation (copied from a CD) is replaced, and the new one runs.
TEST(InstallationRun, AReadOnlyDriverInstallerOfAnEarlierInstallationIsReplacedAndRun) {
    InstallationRig rig;
    rig.operations.add_folder(rig.target("FTDIDriverInstall"));
    rig.operations.add_file(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe"), "old driver", {.read_only = true});
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);
    // Changed content means the read-only copy was replaced, and the log is the ordinary complete
    // one.
    EXPECT_NE(rig.files.content(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")), "old driver");
    EXPECT_TRUE(rig.ran(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")));
    EXPECT_EQ(rig.window.lines, CompleteLog(0, true));
}

TEST(InstallationRun, ADriverInstallerThatEndsWithEveryBitSetHasStartedAndKeepsItsCode) {
    InstallationRig rig;
    // With every bit set the exit code is kept as it is: the program counts as started and no
    // failure text is attached.
    rig.operations.set_exit_code(rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe"), 0xFFFFFFFFu);
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);
    ASSERT_FALSE(rig.observer.programs.empty());
    EXPECT_TRUE(rig.observer.programs[0].started);
    EXPECT_EQ(rig.observer.programs[0].exit_code, 0xFFFFFFFFu);
    EXPECT_TRUE(rig.observer.programs[0].failure.empty());
}

}  // namespace
}  // namespace holter::installation
