// What an installation run leaves in the log: each progress line once, as it finally reads and in its
// order; the child programs, a kept database and error reports; and a silent run's answers in place of
// the user's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run/fake_log_writer.h"
#include "installation/installation_fixture.h"
#include "main/deployment/run_logger.h"

using namespace holter::deployment;
using namespace holter::program_run;
using namespace holter::installation;
using holter::platform::LocalDateTime;
using holter::test::FakeLogWriter;
using holter::test::RecordingWindow;

namespace {

// Each test builds its own Fixture. `writer` and `now` are declared before `log`, so both exist
// when `log` is built from them. The window records every call made to it.
struct Fixture {
    FakeLogWriter writer;
    // This is the clock the log reads. Tests move `now.second` forward to stamp later lines; for
    // example, setting it to 1 gives "10:00:01".
    LocalDateTime now{2026, 1, 2, 10, 0, 0, 0};
    // The lambda reads `now` each time it is called, so changes made after construction show up in
    // the timestamps. The single place listed here is where `logged()` looks.
    InstallLog log{writer, [this] { return now; }, {"C:\\Holter\\install.log"}};
    RecordingWindow window;

    // The log's lines without the byte-order mark, split at CR LF.
    std::vector<std::string> logged() {
        std::string text = writer.files["C:\\Holter\\install.log"];
        // `rfind(..., 0) == 0` tests whether the text starts with the mark, so only a leading
        // UTF-8 byte-order mark is removed.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        std::vector<std::string> lines;
        // Each line is taken up to its CR LF. After the last terminator, `start` equals the size,
        // so no empty trailing line is added.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

}  // namespace

// A progress line is stamped with the time it got its last text. The settings line was appended at
// 10:00:00 and finished at 10:00:01, so it is logged as "10:00:01". The copy line was appended at
// 10:00:02 and finished at 10:00:05, so it is logged as "10:00:05".
TEST(RunLogger, WritesEachProgressLineOnceAsItFinallyReadsWithTheTimeItGotThatText) {
    Fixture f;
    {
        RunLogger logger(f.window, f.log, false);
        logger.ShowProgressPage();
        // `Append` returns the line's index. `Line` and `Replace` both take that index.
        const int settings = logger.Append("Создание настроечных файлов....");
        f.now.second = 1;
        // The new text is the line's current text with "Завершено" joined on, with no space
        // between.
        logger.Replace(settings, logger.Line(settings) + "Завершено");
        f.now.second = 2;
        const int copy = logger.Append("Копирование файла NV3.FDB....");
        // The percentage text is replaced before the line is written, so it never reaches the log.
        logger.Replace(copy, "Копирование файла NV3.FDB.... 37%");
        f.now.second = 5;
        logger.Replace(copy, "Копирование файла NV3.FDB....Завершено");
        // Only the settings line is in the log. It was written when the copy line was appended
        // after it.
        EXPECT_EQ(f.logged().size(), 1u);  // the copy line is still waiting for what comes after it
        f.now.second = 6;
        logger.Append("Копирование файла fbclient.Dll....");  // a line whose copy raised: never finished
        // The ending outcome does not add a line of its own here. The three lines expected below
        // are all progress lines.
        logger.OnInstallationEnded({OutcomeKind::Error, InstallStep::EngineFiles, "Нет файла"});
    }
    EXPECT_EQ(f.logged(), (std::vector<std::string>{
                              "10:00:01 Создание настроечных файлов....Завершено",
                              "10:00:05 Копирование файла NV3.FDB....Завершено",
                              "10:00:06 Копирование файла fbclient.Dll....",
                          }));
    // The window saw every change.
    EXPECT_EQ(f.window.lines, (std::vector<std::string>{"Создание настроечных файлов....Завершено",
                                                        "Копирование файла NV3.FDB....Завершено",
                                                        "Копирование файла fbclient.Dll...."}));
}

// Records the window never shows (child programs, a kept database, step results) go into the log
// after the progress lines written before them. Each carries the current time.
TEST(RunLogger, WritesWhatTheWindowDoesNotShowAfterTheLinesBeforeIt) {
    Fixture f;
    RunLogger logger(f.window, f.log, false);
    logger.Append("Началась установка драйверов устройства...");
    // The driver installer started and exited with 0xFFFFFFFF. The log prints that code unsigned,
    // as 4294967295.
    logger.OnProgramEnded({ChildProgram::DriverInstaller, "C:\\Holter\\FTDIDriverInstall\\FTDIDriverInstall.exe",
                           "C:\\Holter\\FTDIDriverInstall\\", true, 0xFFFFFFFFu});
    // This script never started, so its log line says so and carries the reason text unchanged.
    logger.OnProgramEnded({ChildProgram::ReleaseScript, "C:\\Holter\\backup\\v311220\\Install.cmd",
                           "C:\\Holter\\backup\\v311220\\", false, 0,
                           "не смог создать процесс: C:\\Holter\\backup\\v311220\\Install.cmd: Отказано в доступе. (код 5)"});
    logger.OnDatabaseSkipped({"C:\\Holter\\DTAfb\\NV3.FDB"});
    // A failed step with empty text ends at "установка продолжена", with no trailing colon. The
    // Fonts step below shows that non-empty text is added after ": ".
    logger.OnStepEnded({InstallStep::SuiteLibraries, StepResult::Failed, ""});
    logger.OnStepEnded({InstallStep::Fonts, StepResult::Failed, "Шрифт не установлен"});
    logger.OnStepEnded({InstallStep::Shortcut, StepResult::Done, ""});  // nothing to say
    // A raised step's text ("Нет папки") does not appear in its own line.
    logger.OnStepEnded({InstallStep::Release, StepResult::Raised, "Нет папки"});
    EXPECT_EQ(f.logged(),
              (std::vector<std::string>{
                  "10:00:00 Началась установка драйверов устройства...",
                  "10:00:00 Программа установки драйвера C:\\Holter\\FTDIDriverInstall\\FTDIDriverInstall.exe "
                  "(рабочая папка C:\\Holter\\FTDIDriverInstall\\) завершилась с кодом 4294967295",
                  "10:00:00 Сценарий выпуска C:\\Holter\\backup\\v311220\\Install.cmd (рабочая папка "
                  "C:\\Holter\\backup\\v311220\\) не запустился: не смог создать процесс: "
                  "C:\\Holter\\backup\\v311220\\Install.cmd: Отказано в доступе. (код 5)",
                  "10:00:00 База данных уже есть и оставлена как была: C:\\Holter\\DTAfb\\NV3.FDB",
                  "10:00:00 Шаг «библиотеки функций комплекса» (SuiteLibraries): ошибка, установка продолжена",
                  "10:00:00 Шаг «шрифты» (Fonts): ошибка, установка продолжена: Шрифт не установлен",
                  "10:00:00 Шаг «сценарий выпуска и уровень выпуска» (Release): ошибка, установка прервана",  // its report follows apart
              }));
}

// Both orders must give the same result: the report is logged once and shown once.
TEST(RunLogger, WritesAnErrorReportWholeAndOnceWhetherTheWindowOrTheRunTellsItFirst) {
    for (const bool window_first : {true, false}) {
        Fixture f;
        RunLogger logger(f.window, f.log, false);
        // The report has two lines. The second one is written indented by nine spaces, which is
        // the width of "10:00:00 ", so it lines up under the first line's text.
        const std::string report = "Не удалось открыть файл E:\\Firebird\\fbclient.Dll:\r\nФайл не найден.";
        if (window_first) logger.ShowError(report);
        logger.OnErrorReported({report});
        if (!window_first) logger.ShowError(report);
        EXPECT_EQ(f.logged(), (std::vector<std::string>{
                                  "10:00:00 Сообщение об ошибке: Не удалось открыть файл E:\\Firebird\\fbclient.Dll:",
                                  "         Файл не найден.",
                              }));
        // Exactly one error call reached the window.
        EXPECT_EQ(f.window.journal, (std::vector<std::string>{"error " + report}));  // the user saw it
    }
}

// In a silent run, the confirm answer is always Yes and the warning answer always No. The window
// gets no calls, and the log marks both answers as given without the user. In a run with the
// window, both answers come from the user. Either way, ShowFontSizePage sets
// `small_font_screen()`.
TEST(RunLogger, ASilentRunShowsNoBoxAndAnswersItsQuestionsItself) {
    const struct {
        bool silent;
        bool user_answer;
        bool closing, restart;
        std::vector<std::string> window_calls;
    } cases[] = {
        {true, false, true, false, {}},
        {true, true, true, false, {}},  // the user is not asked, whatever they would say
        {false, true, true, true,
         {"error Ошибка", "confirm Установка завершена. Выйти из программы установки?", "warning Перезагрузить?",
          "page font size"}},
        {false, false, false, false,
         {"error Ошибка", "confirm Установка завершена. Выйти из программы установки?", "warning Перезагрузить?",
          "page font size"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.window.answer = c.user_answer;
        RunLogger logger(f.window, f.log, c.silent);
        logger.ShowError("Ошибка");
        EXPECT_EQ(logger.Confirm("Установка завершена. Выйти из программы установки?"), c.closing);
        EXPECT_EQ(logger.ConfirmWarning("Перезагрузить?"), c.restart);
        EXPECT_FALSE(logger.small_font_screen());
        logger.ShowFontSizePage();
        EXPECT_TRUE(logger.small_font_screen());
        EXPECT_EQ(f.window.journal, c.window_calls) << c.silent;
        const auto lines = f.logged();
        // The four lines are the error message, the two questions with their answers, and the
        // small-font note. The error line is not checked here.
        ASSERT_EQ(lines.size(), 4u);
        const std::string who = c.silent ? " (без участия пользователя)" : "";
        EXPECT_EQ(lines[1], std::string("10:00:00 Вопрос: Установка завершена. Выйти из программы установки? Ответ: ") +
                                (c.closing ? "Да" : "Нет") + who);
        EXPECT_EQ(lines[2], std::string("10:00:00 Вопрос: Перезагрузить? Ответ: ") + (c.restart ? "Да" : "Нет") + who);
        EXPECT_EQ(lines[3], "10:00:00 Экран с мелким шрифтом (меньше 100 точек на дюйм).");
    }
}

// Even a silent logger passes these calls to the window. They are journaled in the order made,
// while `Pump` is only counted in `pumps`.
TEST(RunLogger, HandsEveryOtherWindowCallOn) {
    Fixture f;
    RunLogger logger(f.window, f.log, true);
    logger.Pump();
    logger.SetHourglass(true);
    logger.SetCloseAllowed(false);
    logger.SetHourglass(false);
    logger.SetCloseAllowed(true);
    logger.RepaintLog();
    logger.EnableExit();
    logger.RequestClose();
    EXPECT_EQ(f.window.pumps, 1);
    EXPECT_EQ(f.window.journal, (std::vector<std::string>{"hourglass", "close refused", "default cursor",
                                                          "close allowed", "repaint log", "exit enabled", "close"}));
}
