// Font installation: the order of one font's steps, which fonts are skipped, how a failure ends the
// run, where the title comes from, and the log line's exact bytes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_file_operations.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_registry.h"
#include "installation/fonts/test_font_files.h"
#include "main/installation/fonts/font_installation.h"

namespace holter::installation {
namespace {

using test::read_test_font;

// Both folders end in a backslash, so every path below is plain folder + file name.
constexpr const char* Source = "E:\\Дистрибутив\\fonts\\";
constexpr const char* Target = "C:\\Windows\\fonts\\";

// Every port writes what it is asked into one journal, so that the order across ports shows.
struct Journal {
    // One shared list for every port, so that the order of steps across file, font, registry and
    // log calls can be compared.
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
    // rfind(prefix, 0) == 0 tests for a starting prefix only. For example, count("add ") counts
    // "add C:\\..." entries but not "log ..." ones.
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

// The shared fake file routines, with each copy also written into the journal so that its place
// among the other ports' steps shows.
class JournalingFileOperations : public test::FakeFileOperations {
public:
    JournalingFileOperations(test::FakeFileSystem& files, Journal& journal)
        : FakeFileOperations(files), files_(files), journal_(journal) {}
    // The parameter Source hides the namespace constant of that name inside this method. Every
    // copy attempt is logged before its outcome, including failing ones.
    bool CopyOneFile(const std::string& Source, const std::string& Dest, const platform::CopyProgress& progress = {},
                     const std::string& KeepOldAs = {}) override {
        journal_.add("copy " + Source + " -> " + Dest);
        // A target in cut_copies gets partial content and a false result, so tests can check that
        // the installer deletes such leftovers.
        if (cut_copies.count(Dest)) {
            // A copy that broke off and left part of the file behind, as a copy routine without a new file
            // beside the target would.
            files_.add_file(Dest, "half a font");
            return false;
        }
        return FakeFileOperations::CopyOneFile(Source, Dest, progress, KeepOldAs);
    }
    // Full target paths whose copy is cut short.
    std::set<std::string> cut_copies;

private:
    test::FakeFileSystem& files_;
    Journal& journal_;
};

// The system's font table: titles it knows by file; empty for the others, as under Wine.
class FakeFontSystem : public platform::FontSystem {
public:
    explicit FakeFontSystem(Journal& journal) : journal_(journal) {}
    // Titles keyed by the full source path. A path with no entry gets an empty title.
    std::map<std::string, std::string> titles;

    // Every call is logged and reports 1, so only the call order is under test.
    int AddFont(const std::string& file) override {
        journal_.add("add " + file);
        return 1;
    }
    bool RemoveFont(const std::string& file) override {
        journal_.add("remove " + file);
        return true;
    }
    // Logged on every call, which lets tests see that the title is asked before the copy.
    std::string FontTitle(const std::string& file) override {
        journal_.add("title " + file);
        const auto found = titles.find(file);
        return found == titles.end() ? std::string() : found->second;
    }
    void BroadcastFontChange() override { journal_.add("broadcast"); }

private:
    Journal& journal_;
};

class RecordingLog : public ProgressLog {
public:
    explicit RecordingLog(Journal& journal) : journal_(journal) {}
    std::vector<std::string> lines;
    // Returns the zero-based index of the new line, for later Replace or Line calls. at() throws
    // on an index that was never returned.
    int Append(const std::string& line) override {
        journal_.add("log " + line);
        lines.push_back(line);
        return static_cast<int>(lines.size()) - 1;
    }
    void Replace(int index, const std::string& line) override { lines.at(static_cast<size_t>(index)) = line; }
    std::string Line(int index) const override { return lines.at(static_cast<size_t>(index)); }

private:
    Journal& journal_;
};

class FontInstallationTest : public testing::Test {
protected:
    // The starting state: the target folder and the fonts registry key exist, and each suite font
    // is in the source with its own bytes and a system title. No font is in the target, so by
    // default every one is missing.
    FontInstallationTest() {
        files.add_folder(Target);
        registry.add_machine_key(FontsRegistryKey);
        for (const char* name : SuiteFonts) {
            files.add_file(std::string(Source) + name, std::string("font bytes of ") + name);
            fonts.titles[std::string(Source) + name] = std::string("Title of ") + name;
        }
    }
    // Value names in registry order, without their data.
    std::vector<std::string> registered_names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : registry.machine_values(FontsRegistryKey)) names.push_back(name);
        return names;
    }

    // Declaration order matters: journal and files come before the objects holding references to
    // them, so they are built first.
    Journal journal;
    test::FakeFileSystem files;
    JournalingFileOperations operations{files, journal};
    FakeFontSystem fonts{journal};
    test::FakeRegistry registry;
    RecordingLog log{journal};
    FontPorts ports{operations, files, fonts, registry, log};
    const FontFolders folders{Source, Target};
};

TEST_F(FontInstallationTest, OneMissingFontGoesThroughEveryStepInOrder) {
    for (const char* name : SuiteFonts)
        if (std::string(name) != "TAHOMA.TTF") files.add_file(std::string(Target) + name, "installed earlier");
    InstallFonts(folders, ports);

    const std::string source = std::string(Source) + "TAHOMA.TTF", target = std::string(Target) + "TAHOMA.TTF";
    // The order for one font: title from the source, copy, registry value, add then broadcast,
    // remove then broadcast, and the log line. The log text is the exact literal whose bytes the
    // last test pins down.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"title " + source, "copy " + source + " -> " + target,
                                                         "add " + target, "broadcast", "remove " + target,
                                                         "broadcast", "log Шрифт <Title of TAHOMA.TTF> уcтановлен"}));
    // The registry write sits between the copy and the first add: the fake registry has no journal, so
    // its single value is checked here and its place by the next test.
    EXPECT_EQ(registry.machine_values(FontsRegistryKey),
              (std::vector<test::FakeRegistry::NameAndData>{{"Title of TAHOMA.TTF (TrueType)", "TAHOMA.TTF"}}));
    // The installed file holds the source's bytes unchanged.
    EXPECT_EQ(files.content(target), "font bytes of TAHOMA.TTF");
}

// Registry values, file names and log lines follow SuiteFonts' order. Each value's data is the
// bare file name, not a path.
TEST_F(FontInstallationTest, AllSevenMissingAreInstalledInTheTablesOrderWithTheirOwnFileNames) {
    InstallFonts(folders, ports);
    const auto& values = registry.machine_values(FontsRegistryKey);
    ASSERT_EQ(values.size(), SuiteFonts.size());
    for (size_t i = 0; i < SuiteFonts.size(); ++i) {
        EXPECT_EQ(values[i].first, std::string("Title of ") + SuiteFonts[i] + " (TrueType)");
        EXPECT_EQ(values[i].second, SuiteFonts[i]) << "the bare file name, in the table's letter case";
        EXPECT_EQ(log.lines[i], FontInstalledLine(std::string("Title of ") + SuiteFonts[i]));
    }
    // Two broadcasts per font: one after the add and one after the remove.
    EXPECT_EQ(journal.count("broadcast"), 2 * SuiteFonts.size());
    // calls() comes from the base fake; no other file routine may be used by the font steps.
    for (const std::string& call : operations.calls())
        EXPECT_TRUE(call.starts_with("CopyOneFile(") || call.starts_with("GetWindowsFolder("))
            << call << ": the font steps use only CopyOneFile and GetWindowsFolder";
}

// With every font already in the target, not even a title is asked, so presence is checked through
// the file system before any port is touched. Existing files are not overwritten.
TEST_F(FontInstallationTest, FontsAlreadyInTheTargetFolderAreLeftAlone) {
    for (const char* name : SuiteFonts) files.add_file(std::string(Target) + name, "installed earlier");
    InstallFonts(folders, ports);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_TRUE(registry.machine_values(FontsRegistryKey).empty());
    EXPECT_EQ(files.content(std::string(Target) + "ARIAL.TTF"), "installed earlier");
}

// Without its source file, the third font's copy fails. The two fonts before it are fully
// installed and logged, the run throws, and no later font is copied.
TEST_F(FontInstallationTest, AMissingThirdSourceEndsTheRunAfterTwoFonts) {
    files.RemoveFile(std::string(Source) + "COUR.TTF");
    EXPECT_THROW(InstallFonts(folders, ports), std::runtime_error);
    EXPECT_EQ(registered_names(),
              (std::vector<std::string>{"Title of ARIAL.TTF (TrueType)", "Title of ARIALN.TTF (TrueType)"}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Title of ARIAL.TTF"),
                                                   FontInstalledLine("Title of ARIALN.TTF")}));
    for (size_t i = 2; i < SuiteFonts.size(); ++i)
        EXPECT_FALSE(files.FileExists(std::string(Target) + SuiteFonts[i])) << SuiteFonts[i];
    EXPECT_EQ(journal.count("add "), 2u);
}

// Two failure shapes of the second font's copy. The local font system has no titles and the
// sources hold plain text, so the first font's title falls back to its file name without
// extension, "ARIAL".
TEST_F(FontInstallationTest, AFailedCopyRaisesAndLeavesTheFontUnregisteredUnannouncedUnloggedAndAbsent) {
    const std::string source = std::string(Source) + "ARIALN.TTF", target = std::string(Target) + "ARIALN.TTF";
    const struct {
        const char* what;
        void (*arrange)(JournalingFileOperations&, const std::string& target);
    } cases[] = {
        {"nothing left behind", [](JournalingFileOperations& o, const std::string& t) { o.fail_copy_to(t); }},
        {"a cut file left behind", [](JournalingFileOperations& o, const std::string& t) { o.cut_copies.insert(t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Locals hide the fixture's members, so each case starts from fresh fakes.
        Journal journal;
        test::FakeFileSystem files;
        JournalingFileOperations operations{files, journal};
        FakeFontSystem fonts{journal};
        test::FakeRegistry registry;
        RecordingLog log{journal};
        FontPorts ports{operations, files, fonts, registry, log};
        registry.add_machine_key(FontsRegistryKey);
        files.add_folder(Target);
        for (const char* name : SuiteFonts) files.add_file(std::string(Source) + name, "font bytes");
        c.arrange(operations, target);

        try {
            InstallFonts(folders, ports);
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), FontCopyFailureMessage(source, target));
        }
        // A leftover partial file would count as installed by the presence check on the next run,
        // so it must be removed.
        EXPECT_FALSE(files.FileExists(target)) << "a later run must not take it as installed";
        EXPECT_EQ(registry.machine_values(FontsRegistryKey),
                  (std::vector<test::FakeRegistry::NameAndData>{{"ARIAL (TrueType)", "ARIAL.TTF"}}));
        EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("ARIAL")}));
        EXPECT_EQ(journal.count("add "), 1u) << "only the font before it was announced";
        EXPECT_FALSE(files.FileExists(std::string(Target) + "COUR.TTF")) << "the later fonts are not tried";
    }
}

// The registry write comes after the copy and before the add. Its failure throws at once, so the
// first font is copied but never added or logged, and the second is never copied.
TEST_F(FontInstallationTest, ARefusedRegistryWriteEndsTheRunBeforeTheFontIsAnnounced) {
    registry.make_machine_key_unwritable(FontsRegistryKey);
    EXPECT_THROW(InstallFonts(folders, ports), std::runtime_error);
    EXPECT_TRUE(files.FileExists(std::string(Target) + "ARIAL.TTF")) << "the copy came first";
    EXPECT_FALSE(files.FileExists(std::string(Target) + "ARIALN.TTF"));
    EXPECT_EQ(journal.count("add "), 0u);
    EXPECT_TRUE(log.lines.empty());
}

// With no system titles, ARIAL's source is a real TrueType file whose name table gives "Liberation
// Sans". ARIALN's plain-text bytes give none, so its file name stem is used. Fonts from index 3 on
// are already in the target, and the unreadable COUR.TTF ends the run.
TEST_F(FontInstallationTest, TitleFallsBackOnTheNameTableThenOnTheFileName) {
    fonts.titles.clear();  // the system reports no title (Wine's stub)
    files.add_file(std::string(Source) + "ARIAL.TTF", read_test_font("LiberationSans-Regular.ttf"));
    files.make_unreadable(std::string(Source) + "COUR.TTF");
    for (size_t i = 3; i < SuiteFonts.size(); ++i) files.add_file(std::string(Target) + SuiteFonts[i], "there");
    try {
        InstallFonts(folders, ports);  // COUR.TTF cannot be read, so its copy fails and ends the run
    } catch (const std::runtime_error&) {
    }
    // The expected error is swallowed above so that the two fonts handled before it can be
    // checked.
    EXPECT_EQ(registered_names(), (std::vector<std::string>{"Liberation Sans (TrueType)", "ARIALN (TrueType)"}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Liberation Sans"), FontInstalledLine("ARIALN")}));
}

TEST_F(FontInstallationTest, TheTitleIsReadFromTheSourceBeforeTheCopy) {
    fonts.titles.clear();
    files.add_file(std::string(Source) + "ARIAL.TTF", read_test_font("LiberationSans-Regular.ttf"));
    // InstallFont handles a single font by its file name, without the missing-font scan.
    InstallFont("ARIAL.TTF", folders, ports);
    EXPECT_EQ(journal.entries.front(), std::string("title ") + Source + "ARIAL.TTF");
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Liberation Sans")}));
}

// The source is the program folder plus "fonts\\", with or without a trailing backslash on the
// program folder. The target is the Windows folder reported by the file operations plus "fonts\\".
TEST(FontInstallation, FoldersComeFromTheProgramAndWindowsFolders) {
    test::FakeFileSystem files;
    test::FakeFileOperations operations(files);
    for (const std::string program : {"E:\\Дистрибутив", "E:\\Дистрибутив\\"}) {
        const FontFolders folders = SuiteFontFolders(program, operations);
        EXPECT_EQ(folders.source, "E:\\Дистрибутив\\fonts\\");
        EXPECT_EQ(folders.target, "C:\\Windows\\fonts\\");
    }
    operations.windows_folder = "";
    // An empty Windows folder must raise instead of producing the relative path "fonts\\".
    EXPECT_THROW(SuiteFontFolders("E:\\", operations), std::runtime_error) << "never a relative fonts folder";
}

TEST(FontInstallation, TheLogLineCarriesTheLatinLetterC) {
    // The expected line is given as raw UTF-8 bytes, and the next check rules out the spelling
    // that uses only Cyrillic letters, so the two strings differ in exactly one letter.
    const std::string line = FontInstalledLine("Liberation Sans");
    EXPECT_EQ(line, "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82 <Liberation Sans> \xD1\x83\x63\xD1\x82\xD0\xB0\xD0\xBD"
                    "\xD0\xBE\xD0\xB2\xD0\xBB\xD0\xB5\xD0\xBD");
    EXPECT_NE(line, "Шрифт <Liberation Sans> установлен");  // with the Cyrillic es
}

}  // namespace
}  // namespace holter::installation
