// What a failure does to a run: what the log shows, what the user is told, which later steps do not
// run, the window's state afterwards and what is on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "installation/installation_fixture.h"
#include "platform/file_routines.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {
namespace {

using test::InstallationRig;

// The state every run that ended early must leave: closing allowed, default cursor, no way out through
// the exit button, no shortcut and no closing question.
void ExpectEndedEarly(const InstallationRig& rig) {
    // Closing is allowed and the cursor is back to normal, whichever step failed.
    EXPECT_TRUE(rig.window.close_allowed);
    EXPECT_FALSE(rig.window.hourglass);
    EXPECT_FALSE(rig.window.exit_enabled);
    EXPECT_TRUE(rig.links.saved.empty());
    EXPECT_TRUE(rig.window.questions.empty());
}

// A copy that reports failure (the transfer broke off) in each copy group.
TEST(InstallationFailures, AFailedCopyStopsTheRunExceptForASuiteLibrary) {
    // dest is relative to the target folder. line is the exact log line expected for the failed
    // copy, and stops tells whether the run must end there.
    struct Case {
        const char* dest;
        InstallStep group;
        const char* line;
        bool stops;
    } cases[] = {
        {"DTAfb\\NV3.FDB", InstallStep::DatabaseFile, "Копирование файла NV3.FDB....ОШИБКА!!!", true},
        {"icuin30.Dll", InstallStep::EngineFiles, "Копирование файла icuin30.Dll....ОШИБКА!!!", true},
        {"gds32.dll", InstallStep::EngineFiles, "Копирование файла gds32.dll....ОШИБКА!!!", true},
        {"intl\\fbintl.dll", InstallStep::LanguageFiles, "Копирование файла fbintl.dll....ОШИБКА!!!", true},
        {"udf\\fbudf.sql", InstallStep::EngineFunctions, "Копирование файла fbudf.sql....ОШИБКА!!!", true},
        {"udf\\Bostra.Dll", InstallStep::SuiteLibraries, "Копирование файла Bostra.Dll....ОШИБКА!!!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        InstallationRig rig;
        // The copy to that destination reports failure instead of raising, which is the path this
        // test covers.
        rig.operations.fail_copy_to(rig.target(c.dest));
        const InstallationOutcome outcome = rig.Run();
        const auto& lines = rig.window.lines;
        // The failure must show up as this exact line, with the file name only, not the subfolder.
        const auto failed = std::find(lines.begin(), lines.end(), std::string(c.line));
        ASSERT_NE(failed, lines.end());
        EXPECT_TRUE(rig.window.errors.empty());  // a failed copy is told in the log only
        EXPECT_FALSE(rig.window.hourglass);
        EXPECT_TRUE(rig.window.close_allowed);
        if (c.stops) {
            EXPECT_EQ(outcome.kind, OutcomeKind::Stopped);
            EXPECT_EQ(outcome.step, c.group);
            EXPECT_EQ(outcome.message, c.line);
            // Nothing after it but the undoing of what the run had changed.
            ASSERT_EQ(failed, lines.end() - 2);
            // rfind at position 0 is a prefix test; the count of deleted files that follows
            // depends on how far the run got, so it is not compared.
            EXPECT_EQ(lines.back().rfind("Отмена изменений: восстановлено 0 файлов, удалено ", 0), 0u) << lines.back();
            ExpectEndedEarly(rig);
            // The font step asks for the Windows folder, so its absence shows the fonts were never
            // reached.
            EXPECT_FALSE(rig.called("GetWindowsFolder"));  // no fonts
            EXPECT_FALSE(rig.called("RunAndWait("));
            // lastnum.dta in Settings is not written after a stop.
            EXPECT_FALSE(rig.files.FileExists(rig.target("Settings\\lastnum.dta")));
            EXPECT_EQ(rig.observer.ended.back().result, StepResult::Stopped);
        } else {
            // A failed suite library is logged and the run continues. The next two lines are the
            // other libraries' copies, and the run finishes with the exit button and one saved
            // shortcut.
            EXPECT_EQ(outcome.kind, OutcomeKind::Completed);
            EXPECT_EQ(*(failed + 1), "Копирование файла Cindel.Dll....Завершено");
            EXPECT_EQ(*(failed + 2), "Копирование файла Dravon.Dll....Завершено");
            EXPECT_TRUE(rig.window.exit_enabled);
            EXPECT_EQ(rig.links.saved.size(), 1u);
        }
    }
}

// A copy whose source cannot be opened raises, in every group, suite libraries included.
TEST(InstallationFailures, ACopyThatRaisesEndsTheRunWithTheErrorReport) {
    struct Case {
        const char* source;
        InstallStep group;
        const char* line;
    } cases[] = {
        {"DTAfb\\NV3.FDB", InstallStep::DatabaseFile, "Копирование файла NV3.FDB...."},
        {"Firebird\\firebird.msg", InstallStep::EngineFiles, "Копирование файла firebird.msg...."},
        {"Firebird\\intl\\fbintl.conf", InstallStep::LanguageFiles, "Копирование файла fbintl.conf...."},
        {"Firebird\\udf\\ib_udf.dll", InstallStep::EngineFunctions, "Копирование файла ib_udf.dll...."},
        {"UDF\\Arvel.Dll", InstallStep::SuiteLibraries, "Копирование файла Arvel.Dll...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        InstallationRig rig;
        // Raising on the source rather than failing on the destination sends the run down the
        // error path, where the suite libraries do not get the leniency of the previous test.
        rig.operations.throw_on_copy_from(rig.source(c.source));
        const InstallationOutcome outcome = rig.Run();
        // The system's text and code reach the error box and the log.
        const std::string message = "Не удалось открыть файл \"" + rig.source(c.source) +
                                    "\": Процесс не может получить доступ к файлу, так как этот файл занят другим "
                                    "процессом. (код 32)";
        EXPECT_EQ(outcome.kind, OutcomeKind::Error);
        EXPECT_EQ(outcome.step, c.group);
        EXPECT_EQ(outcome.message, message);
        // The message is shown once in the error box and reported once to the observer, with no
        // second copy from another layer.
        EXPECT_EQ(rig.window.errors, (std::vector<std::string>{message}));
        EXPECT_EQ(rig.observer.reported, (std::vector<std::string>{message}));
        // No outcome word; then the undoing.
        ASSERT_GE(rig.window.lines.size(), 2u);
        // end()[-2] is the line before the undo line: the copy's line, left without an outcome
        // word.
        EXPECT_EQ(rig.window.lines.end()[-2], c.line);
        EXPECT_EQ(rig.window.lines.back().rfind("Отмена изменений: ", 0), 0u) << rig.window.lines.back();
        ExpectEndedEarly(rig);
        // The busy phase ended before the report.
        const auto& journal = rig.window.journal;
        // The journal records the window calls in order. Default cursor and close allowed must
        // come just before the error, so the box is never shown over a busy window.
        const auto report = std::find(journal.begin(), journal.end(), "error " + message);
        ASSERT_NE(report, journal.end());
        EXPECT_EQ(*(report - 1), "close allowed");
        EXPECT_EQ(*(report - 2), "default cursor");
        EXPECT_FALSE(rig.called("RunAndWait("));
    }
}

// Each case breaks one early step. busy_phase_began separates failures before the window goes busy
// from those after it.
TEST(InstallationFailures, FoldersAndSettingsThatCannotBeMade) {
    struct Case {
        const char* name;
        std::function<void(InstallationRig&)> arrange;
        OutcomeKind kind;
        InstallStep step;
        std::string told;            // the error box's text
        std::vector<std::string> log;
        bool busy_phase_began;
    } cases[] = {
        {"target folder",
         [](InstallationRig& rig) { rig.choices.target_text = "C:\\Нет\\Глубже\\"; },
         OutcomeKind::Stopped, InstallStep::TargetFolder, "Ошибка при создании каталога!",
         {"Ошибка при создании каталога!"}, false},
        {"holter.ini",
         [](InstallationRig& rig) { rig.files.make_unwritable(rig.target("Settings\\holter.ini")); },
         OutcomeKind::Error, InstallStep::Options,
         "Не удалось создать файл C:\\Холтер\\Settings\\holter.ini: Отказано в доступе.", {}, false},
        {"database folder",
         [](InstallationRig& rig) { rig.files.make_unwritable(rig.target("DTAfb")); },
         OutcomeKind::Stopped, InstallStep::DatabaseFolder, "Ошибка при создании каталога <DTAfb>!",
         {"Создание настроечных файлов....Завершено", "Ошибка при создании каталога <DTAfb>!",
          "Отмена изменений: восстановлено 0 файлов, удалено 3"},  // holter.ini and the two stores
         true},
        {"btooth.ini",
         [](InstallationRig& rig) {
             // The second brand option makes the run reach the step that writes btooth.ini.
             rig.choices.second_brand = true;
             rig.files.make_unwritable(rig.target("btooth.ini"));
         },
         OutcomeKind::Error, InstallStep::SecondBrand, "Не удалось создать файл C:\\Холтер\\btooth.ini: Отказано в доступе.", {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallationRig rig;
        c.arrange(rig);
        const InstallationOutcome outcome = rig.Run();
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(outcome.message, c.told);
        EXPECT_EQ(rig.window.errors, (std::vector<std::string>{c.told}));
        // An empty log means the lines are not compared for that case, not that the log must be
        // empty.
        if (!c.log.empty()) {
            EXPECT_EQ(rig.window.lines, c.log);
        }
        ExpectEndedEarly(rig);
        // A stop before the busy phase leaves closing and the cursor as they were: never touched.
        EXPECT_EQ(rig.window.set_close_allowed_calls > 0, c.busy_phase_began);
        EXPECT_FALSE(rig.called("RunAndWait("));
    }
}

TEST(InstallationFailures, TheReleaseStepEndsTheRunWithAClearMessage) {
    // A well-formed release information file that declares version 2, which the run does not know.
    const std::string info_v2 = "<?xml version=\"1.0\"?>\r\n<ROOT>\r\n  <Version>2</Version>\r\n  <Level>010120</Level>\r\n</ROOT>\r\n";
    struct Case {
        const char* name;
        std::vector<std::string> releases;
        std::function<void(InstallationRig&)> arrange;
        std::string told;
        std::optional<bool> script_started;  // nothing: Install.cmd was not tried
    } cases[] = {
        {"no release folder", {}, [](InstallationRig&) {},
         "Не найдено ни одной папки выпуска в C:\\Холтер\\backup\\", std::nullopt},
        {"a name without a date", {"v010122", "Новый"}, [](InstallationRig&) {},
         "Имя папки выпуска не оканчивается датой ДДММГГ: C:\\Холтер\\backup\\Новый", std::nullopt},
        {"Install.cmd missing", {"v150921", "v010122"},
         [](InstallationRig& rig) { rig.files.RemoveFile(rig.source("backup\\v010122\\Install.cmd")); },
         "не смог создать процесс: C:\\Холтер\\backup\\v010122\\Install.cmd: Не удается найти указанный файл. (код 2)",
         false},
        {"an Install.cmd of an earlier installation that cannot be replaced", {"v150921", "v010122"},
         [](InstallationRig& rig) {
             rig.operations.add_folder(rig.target("backup"));
             rig.operations.add_folder(rig.target("backup\\v010122"));
             // An earlier installation's script with the system attribute, which the run cannot
             // replace, so it refuses to start it.
             rig.operations.add_file(rig.target("backup\\v010122\\Install.cmd"), "@exit /b 0", {.system = true});
         },
         "Сценарий выпуска не обновлён из дистрибутива и не запущен: C:\\Холтер\\backup\\v010122\\Install.cmd",
         std::nullopt},
        {"ReleaseInfo of version 2", {"v150921", "v010122"},
         [&](InstallationRig& rig) { rig.operations.add_file(rig.source("Updater\\ReleaseInfo"), info_v2); },
         "Не удалось получить сведения о выпуске, ошибка: неизвестная версия файла сведений о выпуске", true},
        {"ReleaseInfo missing", {"v150921", "v010122"},
         [](InstallationRig& rig) { rig.files.RemoveFile(rig.source("Updater\\ReleaseInfo")); },
         "Нет файла сведений о выпуске C:\\Холтер\\ReleaseInfo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig is built with these release folder names under backup; an empty list means no
        // release folder.
        InstallationRig rig(c.releases);
        c.arrange(rig);
        // A snapshot of the distribution's release information, taken after arrange so a removed
        // file gives nullopt. After the run the target copy must match it.
        const std::optional<std::string> info_before = rig.files.content(rig.source("Updater\\ReleaseInfo"));
        const InstallationOutcome outcome = rig.Run();
        EXPECT_EQ(outcome.kind, OutcomeKind::Error);
        EXPECT_EQ(outcome.step, InstallStep::Release);
        EXPECT_EQ(outcome.message, c.told);
        EXPECT_EQ(rig.window.errors, (std::vector<std::string>{c.told}));
        // It stays nullopt when the release script never appears among the observer's programs; if
        // it appears more than once, the last entry wins.
        std::optional<bool> started;
        for (const auto& program : rig.observer.programs)
            if (program.program == ChildProgram::ReleaseScript) started = program.started;
        EXPECT_EQ(started, c.script_started);
        ExpectEndedEarly(rig);
        // The release information stays as the distribution gave it (or absent).
        EXPECT_EQ(rig.files.content(rig.target("ReleaseInfo")), info_before);
        // Everything before the release step is done (a file the backup could not copy is named after it).
        EXPECT_NE(std::find(rig.window.lines.begin(), rig.window.lines.end(), "Установка драйверов устройства завершена"),
                  rig.window.lines.end());
    }
}

TEST(InstallationFailures, FontErrorsAreNotedAndTheRunGoesOn) {
    InstallationRig rig;
    // Writing the fonts key at machine level fails, so the font step fails while every other step
    // can still succeed.
    rig.registry.make_machine_key_unwritable(installation::FontsRegistryKey);
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);
    // The first ended record for the font step; the run must have reached it despite the error.
    const auto fonts = std::find_if(rig.observer.ended.begin(), rig.observer.ended.end(),
                                    [](const StepEnded& e) { return e.step == InstallStep::Fonts; });
    ASSERT_NE(fonts, rig.observer.ended.end());
    EXPECT_EQ(fonts->result, StepResult::Failed);
    // The failure text reaches the observer, but no error box is shown, and the shortcut is still
    // saved.
    EXPECT_NE(fonts->error.find("access denied"), std::string::npos);
    EXPECT_TRUE(rig.window.errors.empty());
    EXPECT_EQ(rig.links.saved.size(), 1u);
}

}  // namespace
}  // namespace holter::installation
