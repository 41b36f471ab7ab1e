// The installer's command line: splitting, switches in either spelling and case, quoted values with
// blanks and Cyrillic letters, repeated switches, and what is not understood.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/program_run/command_line.h"

using namespace holter::program_run;

// Each case pairs a raw command line with the argument list SplitArguments must return. Quotes
// group blanks into one argument and are dropped themselves, so "a\"b c\"d e" joins three pieces
// into "ab cd" and leaves "e" apart. An empty pair of quotes still yields one empty argument,
// while blanks and tabs alone yield none.
TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
    const struct {
        const char* text;
        // The expected arguments in order, with every quote character already removed.
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"/SILENT", {"/SILENT"}},
        {"  /SILENT\t/NODRIVER  ", {"/SILENT", "/NODRIVER"}},
        {"/DIR=\"C:\\Program Files\\Ордалин\"", {"/DIR=C:\\Program Files\\Ордалин"}},
        {"\"/DIR=C:\\Program Files\\Ордалин\"", {"/DIR=C:\\Program Files\\Ордалин"}},
        // A final backslash before the closing quote stays a backslash.
        {"/DIR=\"D:\\Холтер\\\" /LOG=\"D:\\логи\\a b.log\"", {"/DIR=D:\\Холтер\\", "/LOG=D:\\логи\\a b.log"}},
        {"\"\" /SILENT", {"", "/SILENT"}},
        {"/DIR=\"C:\\a b", {"/DIR=C:\\a b"}},  // an unclosed quote runs to the end
        {"a\"b c\"d e", {"ab cd", "e"}},
    };
    // The input text is streamed on failure so the output names the case that went wrong.
    for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.text), c.arguments) << c.text;
}

// Every line here must be understood, and all seven option fields are compared. Each case names
// only the fields it changes; the rest keep Expected's member defaults, which describe a plain
// run: wizard mode, no folder, driver installed, no log file, fonts unchanged, no help and no
// all-users shortcut. So {"", {}} expects every default.
TEST(CommandLine, ReadsEverySwitch) {
    struct Expected {
        RunMode mode = RunMode::Wizard;
        // An empty optional means /DIR was not given. An engaged empty string means "/DIR=" with
        // nothing after it, which the parser still accepts.
        std::optional<std::string> folder;
        bool install_driver = true;
        // A bare /LOG leaves this empty, and so does a later bare /LOG after "/LOG=a.log", which
        // keeps "a.log".
        std::optional<std::string> log_file;
        bool large_fonts = false;
        bool help = false;
        bool all_users = false;
    };
    const struct {
        const char* text;
        Expected expected;
    } cases[] = {
        {"", {}},
        {"/SILENT", {.mode = RunMode::Silent}},
        {"-silent", {.mode = RunMode::Silent}},
        {"/VerySilent", {.mode = RunMode::VerySilent}},
        {"/SILENT /VERYSILENT", {.mode = RunMode::VerySilent}},  // the quieter one wins
        {"-VERYSILENT /silent", {.mode = RunMode::VerySilent}},
        {"/SILENT /SILENT", {.mode = RunMode::Silent}},            // a repeated switch is harmless
        {"/dir=D:\\Soft", {.folder = "D:\\Soft"}},
        {"-Dir=\"C:\\Program Files\\Ордалин Холтер\"", {.folder = "C:\\Program Files\\Ордалин Холтер"}},
        {"/DIR=", {.folder = ""}},                                 // the folder check refuses it later
        {"/DIR=\"  \"", {.folder = "  "}},
        {"/DIR=C:\\A /DIR=C:\\A", {.folder = "C:\\A"}},
        {"/DIR=C:\\a=b", {.folder = "C:\\a=b"}},                    // only the first "=" separates
        {"/NODRIVER", {.install_driver = false}},
        {"/nodriver /NoDriver", {.install_driver = false}},
        {"/LOG", {}},                                              // the default place
        {"/LOG=\"C:\\Логи\\установка.log\"", {.log_file = "C:\\Логи\\установка.log"}},
        {"/LOG=a.log /LOG", {.log_file = "a.log"}},
        {"/LARGEFONTS", {.large_fonts = true}},
        {"/ALLUSERS", {.all_users = true}},
        {"-allusers /AllUsers", {.all_users = true}},
        {"/?", {.help = true}},
        {"-help", {.help = true}},
        {"\"\" /SILENT \"\"", {.mode = RunMode::Silent}},           // empty arguments of empty variables
        {"/VERYSILENT /DIR=\"E:\\Мониторинг\\\" /NODRIVER /LOG=\"E:\\install.log\" /LARGEFONTS",
         {.mode = RunMode::VerySilent,
          .folder = "E:\\Мониторинг\\",
          .install_driver = false,
          .log_file = "E:\\install.log",
          .large_fonts = true}},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.text);
        // The parser's error is streamed so that a line wrongly refused shows its message, not
        // just a mismatched field.
        EXPECT_TRUE(line.understood()) << c.text << ": " << line.error;
        EXPECT_EQ(line.options.mode, c.expected.mode) << c.text;
        EXPECT_EQ(line.options.folder, c.expected.folder) << c.text;
        EXPECT_EQ(line.options.install_driver, c.expected.install_driver) << c.text;
        EXPECT_EQ(line.options.log_file, c.expected.log_file) << c.text;
        EXPECT_EQ(line.options.large_fonts, c.expected.large_fonts) << c.text;
        EXPECT_EQ(line.options.help, c.expected.help) << c.text;
        EXPECT_EQ(line.options.all_users, c.expected.all_users) << c.text;
    }
}

// Each line must be refused with the exact message naming the first argument not understood, as it
// was typed. "/SILENT /BOGUS /VERYSILENT" names "/BOGUS" even though valid switches surround it. A
// repeated /DIR or /LOG with differing values gets its own message. "C:\A" against "c:\a" counts
// as different, so folder values are compared with letter case.
TEST(CommandLine, NamesWhatItDoesNotUnderstand) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"/QUIET", "Неизвестный параметр командной строки: /QUIET"},
        {"/SILENT /BOGUS /VERYSILENT", "Неизвестный параметр командной строки: /BOGUS"},
        {"SILENT", "Неизвестный параметр командной строки: SILENT"},  // no "/" or "-"
        {"C:\\Holter", "Неизвестный параметр командной строки: C:\\Holter"},
        {"/DIR", "Неизвестный параметр командной строки: /DIR"},      // a folder is required
        {"/DIR \"C:\\Holter\"", "Неизвестный параметр командной строки: /DIR"},
        {"/SILENT=1", "Неизвестный параметр командной строки: /SILENT=1"},
        {"/ALLUSERS=1", "Неизвестный параметр командной строки: /ALLUSERS=1"},
        {"/", "Неизвестный параметр командной строки: /"},
        {"--SILENT", "Неизвестный параметр командной строки: --SILENT"},
        {"/SILENТ", "Неизвестный параметр командной строки: /SILENТ"},  // a Cyrillic Т
        {"/DIR=C:\\A /DIR=D:\\B", "Параметр /DIR указан несколько раз с разными папками."},
        {"/DIR=C:\\A /dir=c:\\a", "Параметр /DIR указан несколько раз с разными папками."},
        {"/LOG=a.log /LOG=b.log", "Параметр /LOG указан несколько раз с разными файлами."},
        {"/LOG=", "Параметр /LOG указан без имени файла."},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_FALSE(line.understood()) << c.text;
        EXPECT_EQ(line.error, c.error) << c.text;
    }
}

// HelpText gets the default folder and must show it, every switch spelling and the four nonzero
// exit codes that ExitCodeFor can return. Only presence is checked, not order or layout.
TEST(CommandLine, HelpListsEverySwitchAndTheDefaultFolder) {
    const std::string help = HelpText("C:\\Holter\\");
    for (const char* word : {"/SILENT", "/VERYSILENT", "/DIR=", "/NODRIVER", "/LOG=", "/LARGEFONTS", "/ALLUSERS", "/?",
                             "/HELP", "C:\\Holter\\", "3010", "1603", "1618", "1639"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

// A refused line is still read to its end, so switches after the error still set their options.
// Only the first error is kept: "/X /Y" names /X. In the second case the /DIR conflict is
// reported, and the later /NOPE does not replace that message.
TEST(CommandLine, ReadsTheOtherArgumentsOfALineItDoesNotUnderstand) {
    const struct {
        const char* text;
        const char* error;
        RunMode mode;
        // This is nullopt where no "/LOG=name" reached the options, including "/LOG=", whose empty
        // name is refused rather than stored.
        std::optional<std::string> log_file;
    } cases[] = {
        {"/BOGUS /VERYSILENT /LOG=x.log", "Неизвестный параметр командной строки: /BOGUS", RunMode::VerySilent, "x.log"},
        {"/SILENT /DIR=a /DIR=b /NOPE", "Параметр /DIR указан несколько раз с разными папками.", RunMode::Silent,
         std::nullopt},
        {"/LOG= -silent", "Параметр /LOG указан без имени файла.", RunMode::Silent, std::nullopt},
        {"/X /Y", "Неизвестный параметр командной строки: /X", RunMode::Wizard, std::nullopt},  // the first one
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_EQ(line.error, c.error) << c.text;
        EXPECT_EQ(line.options.mode, c.mode) << c.text;
        EXPECT_EQ(line.options.log_file, c.log_file) << c.text;
    }
}
