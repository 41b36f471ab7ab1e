// Shortcuts: the link file's name, the place's folder, the link path and the working folder, and the
// order in which CreateShortcut fills and saves the link object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_registry.h"
#include "shell/shortcut.h"

namespace holter::shell {
namespace {

// These are the exact key texts the fake is seeded under; ShortcutPlaceFolder only finds a value
// if it asks for the same key and value name in the user hive.
constexpr const char* ShellFolders = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* MapGroups = "Software\\MicroSoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";
// A target with a Cyrillic folder, so file-name and working-folder derivation have to carry UTF-8
// text through intact.
constexpr const char* Kabinet = "C:\\Program Files\\Холтер\\Kabinet.exe";

// target is the file the link points to. link_name is the requested name, and when it is empty the
// target's file name is used instead. expected is the resulting .lnk file name.
struct FileNameCase {
    const char* target;
    const char* link_name;
    const char* expected;
};

class ShortcutFileNameTest : public testing::TestWithParam<FileNameCase> {};

// Worked case: "Release.2021\Holter" first loses its folder part, leaving "Holter". That has no
// dot, so ".lnk" is simply appended. "D:Holter.exe" loses everything up to the drive colon in the
// same way.
TEST_P(ShortcutFileNameTest, ReplacesTheExtensionAndDropsTheFolderPart) {
    EXPECT_EQ(ShortcutFileName(GetParam().target, GetParam().link_name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShortcutFileNameTest,
    testing::Values(FileNameCase{Kabinet, "Ордалин", "Ордалин.lnk"},
                    FileNameCase{Kabinet, "", "Kabinet.lnk"},
                    FileNameCase{Kabinet, "Readme.txt", "Readme.lnk"},
                    FileNameCase{Kabinet, "Holter.v2.exe", "Holter.v2.lnk"},  // only the last dot goes
                    FileNameCase{Kabinet, "Name.", "Name.lnk"},
                    FileNameCase{Kabinet, "C:\\Links\\Ордалин", "Ордалин.lnk"},
                    FileNameCase{Kabinet, "Release.2021\\Holter", "Holter.lnk"},  // a dot in the folder part stays put
                    FileNameCase{Kabinet, "D:Holter.exe", "Holter.lnk"},
                    FileNameCase{Kabinet, ".profile", ".lnk"},
                    FileNameCase{"C:\\Suite.d\\Kabinet", "", "Kabinet.lnk"},
                    FileNameCase{"Kabinet.exe", "", "Kabinet.lnk"}));

// The desktop ignores the "Sub" argument. spFolder returns its sub-folder argument as the folder
// and needs no registry value.
TEST(ShortcutPlaceFolder, EachPlaceReadsItsOwnUserValue) {
    test::FakeRegistry registry;
    registry.set_user_text(ShellFolders, "Desktop", "C:\\Users\\Врач\\Desktop");
    registry.set_user_text(MapGroups, "Quick Launch", "C:\\Quick");
    registry.set_user_text(ShellFolders, "SendTo", "C:\\SendTo");
    registry.set_user_text(ShellFolders, "Start Menu", "C:\\Start");
    EXPECT_EQ(ShortcutPlaceFolder(spDesktop, "Sub", registry), "C:\\Users\\Врач\\Desktop");
    EXPECT_EQ(ShortcutPlaceFolder(spQuickLaunch, "", registry), "C:\\Quick");
    EXPECT_EQ(ShortcutPlaceFolder(spSendTo, "", registry), "C:\\SendTo");
    EXPECT_EQ(ShortcutPlaceFolder(spStartMenu, "", registry), "C:\\Start");
    EXPECT_EQ(ShortcutPlaceFolder(spFolder, "E:\\Ссылки", registry), "E:\\Ссылки");
}

// With the registry empty, places 0 to 3 give "". The read count is taken only after the Desktop
// value exists, so the check covers just spFolder and the out-of-range places.
TEST(ShortcutPlaceFolder, PlacesBeyondTheKnownOnesAndMissingValuesGiveNoFolder) {
    test::FakeRegistry registry;  // no shell folder values at all
    for (int place : {0, 1, 2, 3}) EXPECT_EQ(ShortcutPlaceFolder(ShortcutPlace(place), "Sub", registry), "");
    registry.set_user_text(ShellFolders, "Desktop", "C:\\Desktop");
    const size_t reads = registry.user_reads().size();
    for (int place : {5, 7, 255}) EXPECT_EQ(ShortcutPlaceFolder(ShortcutPlace(place), "C:\\Folder", registry), "");
    EXPECT_EQ(ShortcutPlaceFolder(spFolder, "", registry), "");
    EXPECT_EQ(registry.user_reads().size(), reads) << "places 4 and beyond read nothing";
}

// folder stands for the place's already-resolved folder. place is a raw int so the cases can be
// written as plain aggregates.
struct LinkPathCase {
    const char* folder;
    int place;
    const char* sub_folder;
    const char* expected;
};

class ShortcutLinkPathTest : public testing::TestWithParam<LinkPathCase> {};

// With a sub-folder the path is folder + "\" + sub_folder + "\" + name, and without one it is
// folder + "\" + name. For spFolder the sub-folder is not appended again, because it already is
// the folder.
TEST_P(ShortcutLinkPathTest, JoinsByPlainConcatenation) {
    const auto& c = GetParam();
    EXPECT_EQ(ShortcutLinkPath(c.folder, ShortcutPlace(c.place), c.sub_folder, "Ордалин.lnk"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShortcutLinkPathTest,
    testing::Values(LinkPathCase{"C:\\Desktop", spDesktop, "", "C:\\Desktop\\Ордалин.lnk"},
                    LinkPathCase{"C:\\Desktop", spDesktop, "Суточный", "C:\\Desktop\\Суточный\\Ордалин.lnk"},
                    LinkPathCase{"C:\\Start", spStartMenu, "Programs\\Holter", "C:\\Start\\Programs\\Holter\\Ордалин.lnk"},
                    // A full path as SubFolder is still joined below the place's folder.
                    LinkPathCase{"C:\\Desktop", spDesktop, "E:\\Links", "C:\\Desktop\\E:\\Links\\Ордалин.lnk"},
                    LinkPathCase{"E:\\Links", spFolder, "E:\\Links", "E:\\Links\\Ордалин.lnk"},
                    // Trailing separators are not removed.
                    LinkPathCase{"C:\\Desktop\\", spDesktop, "Sub\\", "C:\\Desktop\\\\Sub\\\\Ордалин.lnk"},
                    LinkPathCase{"E:\\Links\\", spFolder, "E:\\Links\\", "E:\\Links\\\\Ордалин.lnk"}));

// An empty working folder becomes the target's text up to and including its last separator or
// drive colon. "Kabinet.exe" has neither, so the result is "". A non-empty folder is returned as
// given.
TEST(ShortcutWorkFolder, EmptyMeansTheTargetsFolderWithItsSeparator) {
    EXPECT_EQ(ShortcutWorkFolder(Kabinet, ""), "C:\\Program Files\\Холтер\\");
    EXPECT_EQ(ShortcutWorkFolder(Kabinet, "D:\\Data"), "D:\\Data");
    EXPECT_EQ(ShortcutWorkFolder("D:Kabinet.exe", ""), "D:");
    EXPECT_EQ(ShortcutWorkFolder("Kabinet.exe", ""), "");
}

// A link object that writes what it is told into a shared journal; a save can be made to fail.
class RecordingLinks : public platform::ShellLinks {
public:
    // Each call on the link object appends one entry here, so tests can check the order in which
    // CreateShortcut makes its calls.
    std::vector<std::string> journal;
    // When set, Create throws before anything is journaled, and no link object exists.
    bool fail_creation = false;
    // When set, Save still journals the path and then reports failure.
    bool fail_save = false;

    std::unique_ptr<platform::ShellLink> Create() override {
        if (fail_creation) throw std::runtime_error("Class not registered");
        journal.push_back("create");
        return std::make_unique<Link>(*this);
    }

private:
    // The destructor journals "release", so tests see when CreateShortcut lets go of the object,
    // including on early returns.
    class Link : public platform::ShellLink {
    public:
        explicit Link(RecordingLinks& owner) : owner_(owner) {}
        ~Link() override { owner_.journal.push_back("release"); }
        void SetPath(const std::string& t) override { owner_.journal.push_back("path " + t); }
        void SetArguments(const std::string& a) override { owner_.journal.push_back("arguments " + a); }
        void SetDescription(const std::string& d) override { owner_.journal.push_back("description " + d); }
        void SetWorkingDirectory(const std::string& f) override { owner_.journal.push_back("working " + f); }
        // The entry is written before the result is returned, so a failed save still appears in
        // the journal.
        bool Save(const std::string& p) override {
            owner_.journal.push_back("save " + p);
            return !owner_.fail_save;
        }

    private:
        // Held by reference, so a Link must not outlive the RecordingLinks that created it.
        RecordingLinks& owner_;
    };
};

// Every setter is called even when its value is empty ("arguments "). The working folder is
// derived from the target, and "release" comes after "save".
TEST(CreateShortcut, FillsTheLinkSavesItOnTheDesktopAndReturnsItsPath) {
    test::FakeRegistry registry;
    registry.set_user_text(ShellFolders, "Desktop", "C:\\Users\\Врач\\Desktop");
    RecordingLinks links;
    const std::string description = "Комплекс суточного мониторирования электрокардиограмм \"Ордалин\"";
    EXPECT_EQ(CreateShortcut(Kabinet, spDesktop, "", "", "", description, "Ордалин", links, registry),
              "C:\\Users\\Врач\\Desktop\\Ордалин.lnk");
    EXPECT_EQ(links.journal, (std::vector<std::string>{"create", std::string("path ") + Kabinet, "arguments ",
                                                       "description " + description,
                                                       "working C:\\Program Files\\Холтер\\",
                                                       "save C:\\Users\\Врач\\Desktop\\Ордалин.lnk", "release"}));
}

// Covers a desktop with no registry value, spFolder with no folder, and places beyond the known
// ones. The object is still created first, so the journal is not empty.
TEST(CreateShortcut, NoFolderWritesNothingAndReturnsEmpty) {
    struct Case {
        int place;
        const char* sub_folder;
    };
    for (const Case c : {Case{spDesktop, ""}, Case{spFolder, ""}, Case{5, "C:\\Links"}, Case{7, "C:\\Links"},
                         Case{255, ""}}) {
        test::FakeRegistry registry;  // no desktop value
        RecordingLinks links;
        EXPECT_EQ(CreateShortcut(Kabinet, ShortcutPlace(c.place), c.sub_folder, "", "-x", "d", "Ордалин", links,
                                 registry),
                  "")
            << "place " << c.place;
        EXPECT_EQ(links.journal.back(), "release") << "the object is released on the early way out";
        // rfind(..., 0) == 0 means the entry starts with "save", so this fails on any save
        // attempt.
        for (const auto& entry : links.journal) EXPECT_NE(entry.rfind("save", 0), 0u) << entry;
    }
}

// An empty link name gives "Kabinet.lnk" from the target. The journal runs create, path,
// arguments, description, working, so index 4 holds the working folder given as "D:\Work".
TEST(CreateShortcut, AFailedSaveStillReturnsThePath) {
    test::FakeRegistry registry;
    RecordingLinks links;
    links.fail_save = true;
    EXPECT_EQ(CreateShortcut(Kabinet, spFolder, "E:\\Missing", "D:\\Work", "/a", "d", "", links, registry),
              "E:\\Missing\\Kabinet.lnk");
    EXPECT_EQ(links.journal[1], std::string("path ") + Kabinet);
    EXPECT_EQ(links.journal[2], "arguments /a");
    EXPECT_EQ(links.journal[4], "working D:\\Work");
}

// The exception from Create propagates out, and the registry has no reads, so creation comes
// before the folder lookup.
TEST(CreateShortcut, NoLinkObjectRaisesBeforeAnythingIsLookedUp) {
    test::FakeRegistry registry;
    registry.set_user_text(ShellFolders, "Desktop", "C:\\Desktop");
    RecordingLinks links;
    links.fail_creation = true;
    EXPECT_THROW(CreateShortcut(Kabinet, spDesktop, "", "", "", "d", "Ордалин", links, registry), std::runtime_error);
    EXPECT_TRUE(links.journal.empty());
    EXPECT_TRUE(registry.user_reads().empty());
}

}  // namespace
}  // namespace holter::shell
