// The installation log: where it goes, its heading, its timed CR LF lines, and what happens when a
// place cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run/fake_log_writer.h"
#include "main/program_run/install_log.h"

using namespace holter::program_run;
using holter::platform::LocalDateTime;
using holter::test::FakeLogWriter;

namespace {

// The UTF-8 byte-order mark, expected only at the start of a file the log itself creates.
constexpr char kBom[] = "\xEF\xBB\xBF";

// The clock reads the caller's variable by reference, so a test moves time by changing that
// variable between calls. The variable must outlive the InstallLog that holds the clock.
Clock FixedClock(LocalDateTime& now) {
    return [&now] { return now; };
}

}  // namespace

// Month, day, hour, minute and second are padded to two digits and the year is written in full.
// The last field, 500 here, appears in neither form.
TEST(InstallLog, FormatsDateAndTimeWithLeadingZeros) {
    const LocalDateTime when{2026, 3, 7, 5, 4, 9, 500};
    EXPECT_EQ(FormatDateTime(when), "2026-03-07 05:04:09");
    EXPECT_EQ(FormatTime({2026, 12, 31, 23, 59, 59, 0}), "23:59:59");
}

// LogPlaces lists the files the log may use, in order of preference. First comes the /LOG file if
// given, otherwise install.log in the target folder, but only if that folder exists. Last comes
// install.log in the temporary folder, unless that folder is empty. With /LOG and an existing
// target, the target is skipped: the result is "D:\логи\a.log" then "C:\Temp\install.log".
TEST(InstallLog, GoesToTheLogSwitchOrTheTargetAndFallsBackToTheTemporaryFolder) {
    InstallOptions with_log;
    with_log.log_file = "D:\\логи\\a.log";
    const struct {
        InstallOptions options;
        std::string target;
        bool target_exists;
        std::string temporary;
        std::vector<std::string> places;
    } cases[] = {
        {{}, "C:\\Holter\\", true, "C:\\Temp\\", {"C:\\Holter\\install.log", "C:\\Temp\\install.log"}},
        {{}, "C:\\Holter\\", false, "C:\\Temp\\", {"C:\\Temp\\install.log"}},  // the folder could not be made
        {{}, "", false, "C:\\Temp\\", {"C:\\Temp\\install.log"}},              // the folder was refused
        {with_log, "C:\\Holter\\", true, "C:\\Temp\\", {"D:\\логи\\a.log", "C:\\Temp\\install.log"}},
        {with_log, "", false, "", {"D:\\логи\\a.log"}},
        {{}, "C:\\Holter\\", true, "", {"C:\\Holter\\install.log"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogPlaces(c.options, c.target, c.target_exists, c.temporary), c.places) << c.target;
}

// Each line gets the clock's time of day. A message with CR LF, LF or CR breaks is split into
// separate CR LF lines, and each continuation is indented by nine blanks, the width of "hh:mm:ss
// ", so it lines up under the text.
TEST(InstallLog, AppendsAHeadingAndTimedCrLfLinesInUtf8) {
    FakeLogWriter writer;
    writer.files["C:\\Holter\\install.log"] = "earlier run\r\n";
    LocalDateTime now{2026, 12, 16, 9, 5, 7, 0};
    InstallLog log(writer, FixedClock(now), {"C:\\Holter\\install.log"});
    InstallOptions options;
    options.mode = RunMode::VerySilent;
    options.install_driver = false;
    // Heading takes, in order: installer version, Windows version, command line, distribution
    // folder, target folder and options. Its first line carries the full date and time.
    log.Heading({"1.0.0.0", "Windows 10.0.19045", "Install.exe /VERYSILENT /NODRIVER", "E:\\Дистрибутив\\",
                 "C:\\Holter\\", options});
    // Moves the clock two seconds on, so the later lines show 09:05:09 while the heading keeps
    // 09:05:07.
    now.second = 9;
    log.Line("Копирование файла NV3.FDB....Завершено");
    log.Line("Первая строка\r\nвторая\nтретья\rчетвёртая");
    log.Outcome(Outcome::Installed, 0);

    EXPECT_EQ(log.place(), "C:\\Holter\\install.log");
    EXPECT_EQ(writer.files["C:\\Holter\\install.log"],
              "earlier run\r\n"  // an existing log is appended to, without a second byte-order mark
              "==== 2026-12-16 09:05:07 Установка комплекса \"Ордалин\" ====\r\n"
              "Версия программы установки: 1.0.0.0\r\n"
              "Windows: Windows 10.0.19045\r\n"
              "Командная строка: Install.exe /VERYSILENT /NODRIVER\r\n"
              "Папка дистрибутива: E:\\Дистрибутив\\\r\n"
              "Папка установки: C:\\Holter\\\r\n"
              "Параметры: режим /VERYSILENT; драйвер: не устанавливать (/NODRIVER); крупный шрифт: не менять\r\n"
              "09:05:09 Копирование файла NV3.FDB....Завершено\r\n"
              "09:05:09 Первая строка\r\n"
              "         вторая\r\n"
              "         третья\r\n"
              "         четвёртая\r\n"
              "09:05:09 Итог: установка завершена, код завершения 0\r\n");
}

// The shortcut clause is added to the options line only when all_users is set. Without it the line
// ends at the fonts clause, as in the previous test.
TEST(InstallLog, TheHeadingSaysWhenTheShortcutGoesOnThePublicDesktop) {
    FakeLogWriter writer;
    LocalDateTime now{};
    InstallLog log(writer, FixedClock(now), {"C:\\Holter\\install.log"});
    InstallOptions options;
    options.mode = RunMode::VerySilent;
    options.all_users = true;
    log.Heading({"1.0.0.0", "Windows 10.0.19045", "Install.exe /VERYSILENT /ALLUSERS", "E:\\", "C:\\Holter\\", options});
    EXPECT_NE(writer.files["C:\\Holter\\install.log"].find(
                  "Параметры: режим /VERYSILENT; драйвер: устанавливать; крупный шрифт: не менять; ярлык: на общем "
                  "рабочем столе (/ALLUSERS или запуск от имени системы)\r\n"),
              std::string::npos);
}

// Without a Heading call the first line goes straight into the file, and a file that did not exist
// begins with the mark.
TEST(InstallLog, ANewFileStartsWithAByteOrderMark) {
    FakeLogWriter writer;
    LocalDateTime now{};
    InstallLog log(writer, FixedClock(now), {"C:\\Temp\\install.log"});
    log.Line("x");
    EXPECT_EQ(writer.files["C:\\Temp\\install.log"], std::string(kBom) + "00:00:00 x\r\n");
}

// After a failed write the log moves to the next place and writes there every line of this run so
// far, so the temporary file holds "one" as well as "two". The first file keeps what it got before
// failing, and later lines go only to the new place.
TEST(InstallLog, APlaceThatFailsHandsTheWholeRunToTheNext) {
    FakeLogWriter writer;
    LocalDateTime now{};
    InstallLog log(writer, FixedClock(now), {"C:\\Holter\\install.log", "C:\\Temp\\install.log"});
    log.Line("one");
    writer.unwritable.insert("C:\\Holter\\install.log");  // e.g. the disk became full
    log.Line("two");
    EXPECT_EQ(log.place(), "C:\\Temp\\install.log");
    EXPECT_EQ(writer.files["C:\\Holter\\install.log"], std::string(kBom) + "00:00:00 one\r\n");
    EXPECT_EQ(writer.files["C:\\Temp\\install.log"], std::string(kBom) + "00:00:00 one\r\n00:00:00 two\r\n");
    log.Line("three");
    EXPECT_EQ(writer.files["C:\\Temp\\install.log"],
              std::string(kBom) + "00:00:00 one\r\n00:00:00 two\r\n00:00:00 three\r\n");
}

// When every place fails, place() becomes empty. Later Line and Outcome calls make no writer calls
// at all, and nothing throws.
TEST(InstallLog, NoWritablePlaceNeverStopsTheRun) {
    FakeLogWriter writer;
    writer.unwritable = {"A:\\x.log", "C:\\Temp\\install.log"};
    LocalDateTime now{};
    InstallLog log(writer, FixedClock(now), {"A:\\x.log", "C:\\Temp\\install.log"});
    log.Line("one");
    const int calls = writer.calls;
    log.Line("two");
    log.Outcome(Outcome::Failed, 1603);
    EXPECT_EQ(log.place(), "");
    EXPECT_EQ(writer.calls, calls);  // no place is tried again
    EXPECT_TRUE(writer.files.empty());
}

// Outcome writes a timed "Итог" line with the result and the exit code passed in. The code comes
// from the caller, not from the outcome.
TEST(InstallLog, NamesEveryOutcomeWithItsCode) {
    FakeLogWriter writer;
    LocalDateTime now{};
    InstallLog log(writer, FixedClock(now), {"l"});
    log.Outcome(Outcome::Failed, 1603);
    log.Outcome(Outcome::InstalledRestartNeeded, 3010);
    EXPECT_EQ(writer.files["l"], std::string(kBom) +
                                     "00:00:00 Итог: установка прервана ошибкой, код завершения 1603\r\n"
                                     "00:00:00 Итог: установка завершена, для крупного шрифта нужна "
                                     "перезагрузка, код завершения 3010\r\n");
}
