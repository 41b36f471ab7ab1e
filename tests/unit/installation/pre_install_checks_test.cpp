// The checks after "Начать установку": a distribution that lacks a file, a volume without room and a
// file held open by another program are each found before anything is changed.
#include <gtest/gtest.h>

#include <functional>

#include "installation/installation_fixture.h"
#include "main/installation/pre_install_checks.h"

namespace holter::installation {
namespace {

using test::InstallationRig;

constexpr char kHeldAdvice[] =
    "\n\nЗакройте эти программы и нажмите «Повторить» или нажмите «Отмена», чтобы отказаться от установки.";

CheckFindings Check(InstallationRig& rig) {
    return CheckBeforeInstalling(rig.services(), rig.choices, test::kDistribution, test::kTarget);
}

// An earlier installation in the target, so that the run replaces files there.
void InstallOnce(InstallationRig& rig) {
    ASSERT_EQ(rig.Run().kind, OutcomeKind::Completed);
    rig.window.questions.clear();
    rig.window.errors.clear();
}

TEST(PreInstallChecks, EachFindingAloneAndTogetherStopsTheRunBeforeAnyChange) {
    struct Case {
        const char* what;
        bool repeated;
        std::function<void(InstallationRig&)> arrange;
        std::string error;     // the error box, when the run is refused outright
        std::string question;  // the retry question, when files are held open
    } cases[] = {
        {"an engine file missing", false,
         [](InstallationRig& rig) { rig.files.RemoveFile(rig.source("Firebird\\gds32.dll")); },
         "В дистрибутиве нет файлов:\nFirebird\\gds32.dll", ""},
        {"a library unreadable", false, [](InstallationRig& rig) { rig.files.make_unreadable(rig.source("UDF\\Cindel.Dll")); },
         "В дистрибутиве нет файлов:\nUDF\\Cindel.Dll (не удаётся прочитать: Отказано в доступе. (код 5))", ""},
        {"an updater file missing", false,
         [](InstallationRig& rig) { rig.files.make_unreadable(rig.source("Updater\\Updater.exe")); },
         "В дистрибутиве нет файлов:\nUpdater\\Updater.exe (не удаётся прочитать: Отказано в доступе. (код 5))", ""},
        {"no room", false, [](InstallationRig& rig) { rig.checks.free_bytes = std::uint64_t{3} << 20; },
         "Недостаточно места на диске: нужно 17 МБ, свободно 3 МБ.", ""},
        {"an engine file held open", true,
         [](InstallationRig& rig) { rig.checks.hold(rig.target("fbclient.Dll"), {"Ордалин", "Сервер базы данных"}); },
         "",
         "Файлы комплекса заняты другими программами:\nC:\\Холтер\\fbclient.Dll (Ордалин, Сервер базы данных)" +
             std::string(kHeldAdvice)},
        {"holter.ini held by a program the system cannot name", true,
         [](InstallationRig& rig) { rig.checks.hold(rig.target("Settings\\holter.ini")); }, "",
         "Файлы комплекса заняты другими программами:\nC:\\Холтер\\Settings\\holter.ini" + std::string(kHeldAdvice)},
        {"all together: the missing files come first, each named once", true,
         [](InstallationRig& rig) {
             rig.files.RemoveFile(rig.source("Firebird\\gds32.dll"));
             rig.files.RemoveFile(rig.source("Firebird\\intl\\fbintl.dll"));
             rig.files.make_unreadable(rig.source("UDF\\Cindel.Dll"));
             rig.checks.free_bytes = 0;
             rig.checks.hold(rig.target("fbclient.Dll"));
         },
         "В дистрибутиве нет файлов:\nFirebird\\gds32.dll\nFirebird\\intl\\fbintl.dll\n"
         "UDF\\Cindel.Dll (не удаётся прочитать: Отказано в доступе. (код 5))",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallationRig rig;
        if (c.repeated) InstallOnce(rig);
        c.arrange(rig);
        const auto before = rig.operations.snapshot();
        const std::size_t calls_before = rig.operations.calls().size();
        const InstallationOutcome outcome = rig.Run();
        EXPECT_EQ(outcome.kind, OutcomeKind::Stopped);
        EXPECT_EQ(outcome.step, InstallStep::Checks);
        EXPECT_EQ(rig.operations.snapshot(), before);
        EXPECT_EQ(rig.operations.calls().size(), calls_before);  // not one copy tried
        if (!c.error.empty()) {
            EXPECT_EQ(rig.window.errors, (std::vector<std::string>{c.error}));
            EXPECT_TRUE(rig.window.questions.empty());
            EXPECT_EQ(outcome.message, c.error);
        } else {
            EXPECT_TRUE(rig.window.errors.empty());
            EXPECT_EQ(rig.window.questions, (std::vector<std::string>{c.question}));  // answered "Отмена"
            EXPECT_TRUE(rig.observer.reported.empty());  // a question, not an error report
        }
        // The progress log names the same files, a line each.
        ASSERT_FALSE(rig.window.lines.empty());
        EXPECT_EQ(rig.window.lines.front(),
                  c.error.empty() ? "Файлы комплекса заняты другими программами:" : c.error.substr(0, c.error.find('\n')));
    }
}

TEST(PreInstallChecks, RetryGoesOnOnceTheProgramHasLetGo) {
    InstallationRig rig;
    InstallOnce(rig);
    const std::string engine = rig.target("gds32.dll");
    rig.checks.hold(engine, {"gbak.exe"});
    rig.window.retry_answers = {true, true};
    int asked = 0;
    // The user closes the program only after the first question.
    rig.window.on_retry_question = [&] {
        if (++asked == 2) rig.checks.release(engine);
    };
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Completed);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rig.window.errors, std::vector<std::string>{});
}

TEST(PreInstallChecks, RoomNeededCountsEveryCopyButNotAKeptDatabase) {
    InstallationRig rig;
    const CheckFindings fresh = Check(rig);
    EXPECT_TRUE(fresh.missing.empty());
    EXPECT_TRUE(fresh.held.empty());
    ASSERT_TRUE(fresh.bytes_free);
    // Exactly enough passes; a byte less does not.
    rig.checks.free_bytes = fresh.bytes_needed;
    EXPECT_FALSE(Check(rig).short_of_room());
    rig.checks.free_bytes = fresh.bytes_needed - 1;
    EXPECT_TRUE(Check(rig).short_of_room());

    // A big database: counted while the target has none, not once the clinic's database is there.
    rig.checks.free_bytes = std::uint64_t{1} << 40;
    rig.operations.add_file(rig.source("DTAfb\\NV3.FDB"), std::string(std::size_t{1} << 20, 'x'));
    const std::uint64_t with_database = Check(rig).bytes_needed;
    EXPECT_GE(with_database, fresh.bytes_needed + (std::uint64_t{1} << 20) - 8);
    InstallOnce(rig);
    EXPECT_LT(Check(rig).bytes_needed, with_database - (std::uint64_t{1} << 20) + 1);
    // The free space is asked of the target folder, the nearest folder there is.
    EXPECT_EQ(rig.checks.asked_free.back(), "C:\\Холтер");
}

TEST(PreInstallChecks, ANewTargetIsMeasuredOnTheNearestFolderThatExists) {
    InstallationRig rig;
    (void)CheckBeforeInstalling(rig.services(), rig.choices, test::kDistribution, "C:\\Нет\\Глубже\\");
    EXPECT_EQ(rig.checks.asked_free.back(), "C:\\");
}

}  // namespace
}  // namespace holter::installation
