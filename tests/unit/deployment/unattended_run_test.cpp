// Installations started from the command line, over the whole installation sequence with faked services:
// the /DIR folder checked and prepared as the folder page does it, no message box and no question reaching
// the window, the outcome for the exit code, and what the log holds. Also a wizard run written to the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "program_run/fake_log_writer.h"
#include "installation/installation_fixture.h"
#include "main/deployment/unattended_run.h"
#include "main/installation/installation_texts.h"
#include "main/installation/install_folder.h"

using namespace holter::deployment;
using namespace holter::program_run;
using holter::test::FakeLogWriter;
using holter::test::InstallationRig;
namespace texts = holter::installation::texts;

namespace {

// When the log cannot go to the installation folder, it is written here as "install.log". The
// cases below expect "...\\Temp\\install.log".
constexpr char kTemporary[] = "C:\\Users\\Врач\\AppData\\Local\\Temp\\";

// A very silent run into `kTarget` over the rig's faked services. `Run` can be called more than
// once on the same rig; the held-file test runs twice.
struct Silent {
    InstallationRig rig;
    FakeLogWriter writer;
    InstallOptions options;

    Silent() {
        options.mode = RunMode::VerySilent;
        options.folder = holter::test::kTarget;
    }
    Outcome Run() {
        // The first three header fields come back in the log as the installer version, Windows and
        // command line headings.
        UnattendedRun run{options, rig.services(), rig.window,
                          LogSetup{writer, kTemporary, {"1.0.0.0", "Windows 10.0.19045 (x64)", "Install.exe /VERYSILENT", {}, {}, {}}},
                          false};
        return RunUnattended(run);
    }
    // The log's text at `place` without its byte-order mark.
    std::string log(const std::string& place) {
        std::string text = writer.files[place];
        // The same byte-order-mark test as in `logged()` elsewhere, but here the whole text is
        // kept as one string.
        return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(UnattendedRun, InstallsWithoutAskingAndLogsEveryProgressLineAsTheWindowEndsWithIt) {
    Silent s;
    EXPECT_EQ(s.Run(), Outcome::Installed);
    EXPECT_TRUE(s.rig.window.errors.empty());
    // The checks below cover the `close` call the run made itself, the header, the progress lines
    // and the outcome line.
    EXPECT_TRUE(s.rig.window.questions.empty());  // the closing question was answered in the window's stead
    EXPECT_NE(std::find(s.rig.window.journal.begin(), s.rig.window.journal.end(), "close"), s.rig.window.journal.end());

    const std::string log = s.log(std::string(holter::test::kTarget) + "install.log");
    // The header starts the log at offset 0. The rig's clock is fixed, so every line below carries
    // "12:00:00".
    EXPECT_EQ(log.rfind("==== 2024-03-05 12:00:00 Установка комплекса \"Ордалин\" ====\r\n", 0), 0u);
    for (const char* heading : {"Версия программы установки: 1.0.0.0\r\n", "Windows: Windows 10.0.19045 (x64)\r\n",
                                "Командная строка: Install.exe /VERYSILENT\r\n",
                                "Папка дистрибутива: D:\\Дистрибутив\\\r\n", "Папка установки: C:\\Холтер\\\r\n",
                                "Параметры: режим /VERYSILENT; драйвер: устанавливать; крупный шрифт: не менять\r\n"})
        EXPECT_TRUE(Has(log, heading)) << heading;
    // Every line of the progress log, in its order, as it finally reads.
    ASSERT_FALSE(s.rig.window.lines.empty());
    // Each search starts where the previous line was found, so the window's lines must appear in
    // the log in the same order and with their final text.
    std::size_t at = 0;
    for (const std::string& line : s.rig.window.lines) {
        at = log.find("12:00:00 " + line + "\r\n", at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_TRUE(Has(log, "12:00:00 Копирование файла NV3.FDB....Завершено\r\n"));
    EXPECT_TRUE(Has(log, "Программа установки драйвера C:\\Холтер\\FTDIDriverInstall\\FTDIDriverInstall.exe"));
    EXPECT_TRUE(Has(log, "Сценарий выпуска "));
    EXPECT_TRUE(Has(log, std::string("Вопрос: ") + texts::kClosingQuestion + " Ответ: Да (без участия пользователя)"));
    // The search starts at `size - 3`, so it skips the final CR LF and finds the one before the
    // last line. Adding 2 gives where that last line starts. The `size > 2` test keeps `size - 3`
    // from wrapping.
    EXPECT_TRUE(log.size() > 2 && log.substr(log.rfind("\r\n", log.size() - 3) + 2) ==
                                      "12:00:00 Итог: установка завершена, код завершения 0\r\n");
    // The log was written only in the installation folder. Nothing was written in the temporary
    // folder.
    EXPECT_EQ(s.writer.files.size(), 1u);  // nothing in the temporary folder
}

// The screen's dpi and /LARGEFONTS decide the outcome. From 100 up, the screen counts as large
// fonts. Below 100 with the switch, the font change to 120 is requested: success gives 3010,
// failure still ends as Installed, and both are logged.
TEST(UnattendedRun, EndsAsTheScreenTheSwitchesAndTheSystemDecide) {
    const struct {
        int dpi;
        bool large_fonts;
        bool setup_succeeds;
        Outcome outcome;
        std::vector<std::string> system_calls;
        const char* logged;
    } cases[] = {
        {120, false, true, Outcome::Installed, {}, "Итог: установка завершена, код завершения 0"},
        {120, true, true, Outcome::Installed, {}, "Крупный шрифт уже включён: /LARGEFONTS ничего не меняет."},
        {100, true, true, Outcome::Installed, {}, "Крупный шрифт уже включён"},  // 100 counts as large
        {96, false, true, Outcome::Installed, {}, "Крупный шрифт не включён: для этого нужен параметр /LARGEFONTS."},
        {99, true, true, Outcome::InstalledRestartNeeded, {"SetupChangeFontSize 120"},
         "Итог: установка завершена, для крупного шрифта нужна перезагрузка, код завершения 3010"},
        {96, true, false, Outcome::Installed, {"SetupChangeFontSize 120"}, "Не удалось включить крупный шрифт"},
    };
    for (const auto& c : cases) {
        Silent s;
        s.rig.display.dpi = c.dpi;
        s.rig.setup.setup_result = c.setup_succeeds;
        s.options.large_fonts = c.large_fonts;
        EXPECT_EQ(s.Run(), c.outcome) << c.dpi << " " << c.large_fonts;
        // Never a restart, and the window never shows the font-size page or asks the restart question.
        EXPECT_EQ(s.rig.setup.calls, c.system_calls) << c.dpi << " " << c.large_fonts;
        EXPECT_TRUE(s.rig.window.questions.empty());
        EXPECT_EQ(std::count(s.rig.window.journal.begin(), s.rig.window.journal.end(), "page font size"), 0);
        EXPECT_TRUE(Has(s.log(std::string(holter::test::kTarget) + "install.log"), c.logged)) << c.logged;
    }
}

TEST(UnattendedRun, AStoppedOrFailedInstallationEndsAsFailedWithTheReportInTheLog) {
    // This is the source path of the first file `EngineFiles(0)` lists, under the distribution's
    // Firebird folder.
    const std::string engine = "Firebird\\" + std::string(holter::installation::EngineFiles(0).front());
    for (const bool raises : {false, true}) {
        Silent s;
        // A copy that throws produces an error report. A copy that only fails to write its target
        // marks the line "ОШИБКА!!!" and stops at the engine step. Both must end with 1603.
        if (raises)
            s.rig.operations.throw_on_copy_from(s.rig.source(engine));
        else
            s.rig.operations.fail_copy_to(s.rig.target(std::string(holter::installation::EngineFiles(0).front())));
        EXPECT_EQ(s.Run(), Outcome::Failed) << raises;
        EXPECT_TRUE(s.rig.window.errors.empty()) << raises;  // the window shows no error box...
        const std::string log = s.log(std::string(holter::test::kTarget) + "install.log");
        if (raises) {
            EXPECT_TRUE(Has(log, "Сообщение об ошибке: ")) << log;  // ...the log has the report
            EXPECT_TRUE(Has(log, std::string(holter::installation::EngineFiles(0).front())));
        } else {
            EXPECT_TRUE(Has(log, "....ОШИБКА!!!\r\n")) << log;
            EXPECT_TRUE(Has(log, "Шаг «файлы сервера базы данных» (EngineFiles): ошибка, установка остановлена"));
        }
        EXPECT_TRUE(Has(log, "Итог: установка прервана ошибкой, код завершения 1603\r\n"));
        // A failed run leaves the window open: no `close` call is made.
        EXPECT_EQ(std::count(s.rig.window.journal.begin(), s.rig.window.journal.end(), "close"), 0);
    }
}

// The first run installs. A second run, with gds32.dll held by gbak.exe, must fail without
// changing any file: the snapshot stays equal. The held-files question is answered Cancel on the
// user's behalf.
TEST(UnattendedRun, AFileHeldOpenEndsTheRunAsFailedWithTheListInTheLog) {
    Silent s;
    ASSERT_EQ(s.Run(), Outcome::Installed);
    s.rig.checks.hold(s.rig.target("gds32.dll"), {"gbak.exe"});
    const auto before = s.rig.operations.snapshot();
    EXPECT_EQ(s.Run(), Outcome::Failed);
    EXPECT_TRUE(s.rig.window.questions.empty());  // nobody is there to answer
    EXPECT_EQ(s.rig.operations.snapshot(), before);
    const std::string log = s.log(std::string(holter::test::kTarget) + "install.log");
    EXPECT_TRUE(Has(log, "Вопрос: Файлы комплекса заняты другими программами:")) << log;
    EXPECT_TRUE(Has(log, " C:\\Холтер\\gds32.dll (gbak.exe)\r\n")) << log;
    EXPECT_TRUE(Has(log, "Ответ: Отмена (без участия пользователя)")) << log;
    EXPECT_TRUE(Has(log, "Итог: установка прервана ошибкой, код завершения 1603\r\n")) << log;
}

// The /DIR value is checked the way the folder page checks it. Empty or blank values and a bare
// drive end with 1639, and the log goes to the temporary folder. Surrounding spaces are trimmed
// and a backslash is added. With no /DIR, the default folder is used.
TEST(UnattendedRun, ChecksAndPreparesTheFolderAsTheFolderPageDoes) {
    const struct {
        std::optional<std::string> dir;
        Outcome outcome;
        const char* log_place;
        const char* logged;
    } cases[] = {
        {"", Outcome::BadCommandLine, "C:\\Users\\Врач\\AppData\\Local\\Temp\\install.log",
         "Сообщение: Не выбран путь для установки программы!"},
        {"   ", Outcome::BadCommandLine, "C:\\Users\\Врач\\AppData\\Local\\Temp\\install.log",
         "Сообщение: Не выбран путь для установки программы!"},
        {"C:", Outcome::BadCommandLine, "C:\\Users\\Врач\\AppData\\Local\\Temp\\install.log",
         "Сообщение: Программу нелзя устанавливать в корневой каталог!"},
        {"  D:\\Новая папка  ", Outcome::Installed, "D:\\Новая папка\\install.log", "Папка установки: D:\\Новая папка\\\r\n"},
        {std::nullopt, Outcome::Installed, "C:\\Holter\\install.log", "Папка установки: C:\\Holter\\\r\n"},
        // A folder whose parent is missing is not made: the log goes to the temporary folder and the
        // sequence stops at its own folder step.
        {"C:\\Нет\\Папки", Outcome::Failed, "C:\\Users\\Врач\\AppData\\Local\\Temp\\install.log",
         texts::kFolderNotCreated},
    };
    for (const auto& c : cases) {
        Silent s;
        s.options.folder = c.dir;
        EXPECT_EQ(s.Run(), c.outcome) << c.log_place;
        EXPECT_TRUE(Has(s.log(c.log_place), c.logged)) << c.log_place << "\n" << s.log(c.log_place);
        // In every case exactly one log file is written, in the one place expected.
        EXPECT_EQ(s.writer.files.size(), 1u) << c.log_place;
        if (c.outcome == Outcome::BadCommandLine) {
            // A refused command line runs nothing, so the window receives no call at all.
            EXPECT_TRUE(s.rig.window.journal.empty());  // nothing ran
            EXPECT_TRUE(Has(s.log(c.log_place), "Итог: командная строка не понята, код завершения 1639"));
        }
    }
}

// /LOG sends the log to the given file, so none is written in the installation folder. Without the
// driver switch, the driver installer is not run and its progress line never appears.
TEST(UnattendedRun, FollowsTheLogAndDriverSwitches) {
    Silent s;
    s.options.log_file = "E:\\Журналы\\ПК-12.log";
    s.options.install_driver = false;
    EXPECT_EQ(s.Run(), Outcome::Installed);
    EXPECT_FALSE(s.rig.ran(s.rig.target("FTDIDriverInstall\\FTDIDriverInstall.exe")));
    const std::string log = s.log("E:\\Журналы\\ПК-12.log");
    EXPECT_TRUE(Has(log, "драйвер: не устанавливать (/NODRIVER)"));
    EXPECT_FALSE(Has(log, "Началась установка драйверов устройства"));
    EXPECT_EQ(s.writer.files.count(std::string(holter::test::kTarget) + "install.log"), 0u);
}

// A wizard run asks the user the closing question and logs the answer ("Нет") without the
// silent-run mark. The run still ends Completed.
TEST(UnattendedRun, AWizardRunIsLoggedWhileTheUserSeesAndAnswersEverything) {
    InstallationRig rig;
    rig.window.answer = false;  // No to the closing question
    FakeLogWriter writer;
    InstallOptions options;  // no switches
    const auto ended = RunWizardWithLog(rig.choices, rig.services(), rig.window, options,
                                        LogSetup{writer, kTemporary, {"1.0.0.0", "Windows", "Install.exe", {}, {}, {}}});
    EXPECT_EQ(ended.kind, holter::installation::OutcomeKind::Completed);
    EXPECT_EQ(rig.window.questions, std::vector<std::string>{texts::kClosingQuestion});
    std::string log = writer.files[std::string(holter::test::kTarget) + "install.log"];
    EXPECT_TRUE(Has(log, "Параметры: режим с окном мастера;"));
    EXPECT_TRUE(Has(log, std::string("Вопрос: ") + texts::kClosingQuestion + " Ответ: Нет\r\n"));
    EXPECT_TRUE(Has(log, "12:00:00 Копирование файла NV3.FDB....Завершено\r\n"));
    EXPECT_TRUE(Has(log, "Итог: установка завершена, код завершения 0\r\n"));
}

// A driver installer that this distribution did not deliver is not run, and a silent run that did not install
// the driver tells its deployment tool so: 1603, with the reason in the log.
TEST(UnattendedRun, ADriverThatWasNotInstalledEndsTheRunAsFailed) {
    Silent s;
    // The driver installer is missing from the distribution, so it is never delivered to the
    // target and the run is not allowed to count as installed.
    s.rig.files.RemoveFile(s.rig.source("FTDIDriverInstall\\FTDIDriverInstall.exe"));
    EXPECT_EQ(s.Run(), Outcome::Failed);
    const std::string log = s.log(std::string(holter::test::kTarget) + "install.log");
    EXPECT_TRUE(Has(log, "12:00:00 Установка драйверов устройства не выполнена\r\n"));
    EXPECT_TRUE(Has(log, "программа установки драйвера не доставлена из дистрибутива: C:\\Холтер\\FTDIDriverInstall\\"
                         "FTDIDriverInstall.exe"));
    EXPECT_TRUE(Has(log, "Драйвер устройства не установлен: установка завершилась с ошибкой.\r\n"));
    // Failure here gives the same code, 1603, as a stopped installation.
    EXPECT_TRUE(Has(log, "код завершения 1603\r\n")) << log;
}
