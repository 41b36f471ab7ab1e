// A run that cannot finish changes nothing: up to the point where it starts programs, everything it did
// on disk is undone, and the disk is as it was before the run (contents, attributes, times, folders).
// From the fonts on, what was done stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "installation/installation_fixture.h"
#include "main/installation/installation_plan.h"
#include "main/installation/install_folder.h"

namespace holter::installation {
namespace {

using test::InstallationRig;

// Fails the run right after the given step has done its work, as an error raised there would.
class FailingAfter : public test::RecordingObserver {
public:
    explicit FailingAfter(InstallStep step) : step_(step) {}
    void OnStepEnded(const StepEnded& ended) override {
        RecordingObserver::OnStepEnded(ended);
        if (ended.step == step_ && ended.result != StepResult::Raised) throw std::runtime_error("Сбой после шага");
    }

private:
    InstallStep step_;
};

InstallationOutcome RunFailingAfter(InstallationRig& rig, InstallStep step) {
    FailingAfter observer(step);
    Installation installation(rig.services(), rig.window, observer);
    return installation.Run(rig.choices);
}

// The steps whose changes a stop undoes, in their order.
std::vector<InstallStep> UndoableSteps(const InstallationChoices& choices) {
    std::vector<InstallStep> steps;
    for (const PlannedPhase& phase : PlanInstallation(choices))
        if (phase.undoable) steps.insert(steps.end(), phase.steps.begin(), phase.steps.end());
    return steps;
}

// A newer distribution over an earlier installation: every file the run copies has new content and a
// new time.
void RenewDistribution(InstallationRig& rig) {
    const std::string d = test::kDistribution;
    for (auto name : EngineFiles(0)) rig.operations.add_file(d + "Firebird\\" + std::string(name), "new engine", {}, 400);
    for (auto name : LanguageFiles()) rig.operations.add_file(d + "Firebird\\intl\\" + std::string(name), "new intl", {}, 400);
    for (auto name : EngineFunctionFiles())
        rig.operations.add_file(d + "Firebird\\udf\\" + std::string(name), "new udf", {}, 400);
    for (auto name : SuiteLibraryFiles()) rig.operations.add_file(d + "UDF\\" + std::string(name), "new lib", {}, 400);
    rig.operations.add_file(d + "Updater\\Updater.exe", "new updater", {}, 400);
}

bool HasOldCopies(const std::map<std::string, std::string>& disk) {
    return std::any_of(disk.begin(), disk.end(), [](const auto& entry) { return entry.first.find(".OLD") != std::string::npos; });
}

TEST(InstallationUndo, AFailureAtAnyStepBeforeTheFontsLeavesTheDiskAsItWas) {
    for (const bool repeated : {false, true}) {
        InstallationChoices choices;
        choices.second_brand = true;  // every step, btooth.ini included
        for (const InstallStep step : UndoableSteps(choices)) {
            SCOPED_TRACE(std::string(repeated ? "repeated, " : "fresh, ") + "failure after " + StepName(step));
            InstallationRig rig;
            rig.choices.second_brand = true;
            if (repeated) {
                ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
                RenewDistribution(rig);
            }
            const auto before = rig.operations.snapshot();
            EXPECT_EQ(RunFailingAfter(rig, step).kind, OutcomeKind::Error);
            EXPECT_EQ(rig.operations.snapshot(), before);
            EXPECT_TRUE(rig.window.close_allowed);
        }
    }
}

TEST(InstallationUndo, TheLogSaysWhatWasRestoredAndRemoved) {
    struct Case {
        const char* what;
        bool repeated;
        InstallStep failing_after;
        std::string line;  // nothing when nothing was changed
    } cases[] = {
        // holter.ini and every file of the four copy groups, put back; nothing new to remove.
        {"repeated, after the libraries", true, InstallStep::SuiteLibraries,
         "Отмена изменений: восстановлено 24 файлов, удалено 0"},
        // holter.ini, two stores, the database folder and database, 12 + 2 + 5 + 4 files, intl\ and udf\.
        {"fresh, after the libraries", false, InstallStep::SuiteLibraries,
         "Отмена изменений: восстановлено 0 файлов, удалено 30"},
        {"fresh, after the checks", false, InstallStep::Checks, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationRig rig;
        if (c.repeated) {
            ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
            RenewDistribution(rig);
        }
        (void)RunFailingAfter(rig, c.failing_after);
        const auto& lines = rig.window.lines;
        const auto undone = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& line) { return line.rfind("Отмена изменений", 0) == 0; });
        if (c.line.empty()) {
            EXPECT_EQ(undone, lines.end());
        } else {
            ASSERT_NE(undone, lines.end());
            EXPECT_EQ(*undone, c.line);
            EXPECT_EQ(undone, lines.end() - 1);
        }
    }
}

TEST(InstallationUndo, FoldersTheFolderPageMadeForTheRunGoToo) {
    InstallationRig rig;
    const std::string target = "C:\\Новая папка\\";
    const auto before = rig.operations.snapshot();
    rig.choices.target_text = target;
    rig.choices.prepared_folders = PrepareInstallFolder(target, rig.files);
    EXPECT_EQ(rig.choices.prepared_folders, (std::vector<std::string>{target, target + "Settings\\"}));
    rig.operations.fail_copy_to(target + "gds32.dll");
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Stopped);
    EXPECT_EQ(rig.operations.snapshot(), before);
}

TEST(InstallationUndo, AStopAfterTheFontsKeepsWhatWasDoneAndSaysSo) {
    InstallationRig rig;
    ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
    RenewDistribution(rig);
    EXPECT_EQ(RunFailingAfter(rig, InstallStep::Release).kind, OutcomeKind::Error);
    EXPECT_EQ(rig.files.content(rig.target("gds32.dll")), "new engine");
    EXPECT_EQ(rig.files.content(rig.target("Updater.exe")), "new updater");
    EXPECT_FALSE(HasOldCopies(rig.operations.snapshot()));
    const auto& lines = rig.window.lines;
    EXPECT_EQ(lines.back(), "Сделанное до остановки сохранено: запущенные программы установки отменить нельзя.");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Отмена изменений", 0) == 0; }),
              0);
}

TEST(InstallationUndo, ACompletedRunLeavesNoOldCopies) {
    InstallationRig rig;
    ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
    RenewDistribution(rig);
    ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
    const auto disk = rig.operations.snapshot();
    EXPECT_FALSE(HasOldCopies(disk));
    EXPECT_EQ(rig.files.content(rig.target("udf\\Dravon.Dll")), "new lib");
    EXPECT_EQ(rig.operations.write_time(rig.target("udf\\Dravon.Dll")), 400);
}

TEST(InstallationUndo, AFileThatCannotBePutBackIsNamedWithWhereItsOldCopyIs) {
    InstallationRig rig;
    ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
    RenewDistribution(rig);
    const std::string engine = rig.target("fbclient.Dll");
    rig.operations.fail_put_back_to(engine);
    rig.operations.fail_copy_to(rig.target("gds32.dll"));
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Stopped);
    const auto& lines = rig.window.lines;
    ASSERT_GE(lines.size(), 2u);
    // The other ten engine files (gds32.dll was never replaced) and holter.ini went back.
    EXPECT_EQ(lines.end()[-2], "Отмена изменений: восстановлено 11 файлов, удалено 0");
    EXPECT_EQ(lines.back(), "Не удалось восстановить файл " + engine + ": его прежняя копия оставлена в " + engine +
                                ".~1.old");
    EXPECT_EQ(rig.files.content(engine + ".~1.old"), "engine fbclient.Dll");
    EXPECT_EQ(rig.files.content(rig.target("aliases.conf")), "engine aliases.conf");
}

}  // namespace
}  // namespace holter::installation
