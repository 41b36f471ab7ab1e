// Release information: which failures raise which message, which text becomes the version number, and
// that the file is saved only after every check passed.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "fakes/fake_file_system.h"
#include "main/release_info.h"

namespace holter::main {
namespace {

// The folder keeps its trailing separator because the routine appends "ReleaseInfo" to it
// directly. The setup and the path checks below build the file path the same way.
constexpr const char* Folder = "C:\\Холтер\\";
// Every failure found after the file's existence check starts with this text. The missing-file
// failure is the one message that comes without it.
constexpr const char* Prefix = "Cannot get release information, error: ";

// A document of one root element with text-valued children; load and save failures can be injected.
class FakeXmlDocument : public platform::XmlDocument {
public:
    // select_element accepts only "/" followed by this name, compared exactly, so the "Root" case
    // below fails selection on letter case alone.
    std::string root = "ROOT";
    // Version "1" is the one version the routine accepts. Level is the element it overwrites.
    // Channel is there to prove that untouched elements survive the update.
    std::map<std::string, std::string> children{{"Version", "1"}, {"Level", "010121"}, {"Channel", "stable"}};
    std::string load_error;  // non-empty: load() fails with this text
    std::string save_error;  // non-empty: save() fails with this text
    // loaded_from is set only after a load succeeds, so it stays empty when loading never ran or
    // threw.
    std::string loaded_from;
    std::string saved_to;
    // saves is counted only after the failure check, so a refused save leaves it at 0.
    int saves = 0;

    void load(const std::string& path) override {
        if (!load_error.empty()) throw std::runtime_error(load_error);
        loaded_from = path;
    }
    // The selection result is stored and then consulted by both child accessors. A failed
    // selection therefore makes every child look absent.
    bool select_element(const std::string& path) override { return selected_ = path == "/" + root; }
    std::optional<std::string> child_value(const std::string& name) override {
        // Before a successful selection, lookups find nothing, like a document whose root was
        // never found.
        const auto found = selected_ ? children.find(name) : children.end();
        if (found == children.end()) return std::nullopt;
        return found->second;
    }
    // A missing child is not created; the call returns false. The routine must therefore report a
    // missing Level rather than quietly add one.
    bool set_child_value(const std::string& name, const std::string& text) override {
        const auto found = selected_ ? children.find(name) : children.end();
        if (found == children.end()) return false;
        found->second = text;
        return true;
    }
    void save(const std::string& path) override {
        if (!save_error.empty()) throw std::runtime_error(save_error);
        ++saves;
        saved_to = path;
    }

private:
    // This starts false, so child access before select_element behaves like a failed selection.
    bool selected_ = false;
};

// Turns the outcome into text: a runtime_error's message, or empty on success. Exceptions of any
// other type escape and fail the test. The level is fixed because only the failures matter here.
std::string failure_of(const std::string& folder, const test::FakeFileSystem& files, FakeXmlDocument& document) {
    try {
        UpdateReleaseLevel(folder, "150921", files, document);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

class ReleaseInfoTest : public testing::Test {
protected:
    // Each test starts with the release file present under Folder. Its content does not matter,
    // since the fake document never reads files.
    void SetUp() override { files.add_file(std::string(Folder) + "ReleaseInfo", "<ROOT/>"); }
    test::FakeFileSystem files;
    FakeXmlDocument document;
};

TEST_F(ReleaseInfoTest, RecordsTheLevelExactlyAndKeepsTheOtherElements) {
    // The levels include empty text, blanks, quotes and Cyrillic, and each must be stored
    // unchanged, without trimming or escaping.
    for (const std::string level : {"150921", "", "v 2.0 «релиз»"}) {
        // A fresh document per level keeps the previous level's write from satisfying the check.
        FakeXmlDocument fresh;
        UpdateReleaseLevel(Folder, level, files, fresh);
        EXPECT_EQ(fresh.children.at("Level"), level);
        EXPECT_EQ(fresh.children.at("Version"), "1");
        EXPECT_EQ(fresh.children.at("Channel"), "stable");
        EXPECT_EQ(fresh.loaded_from, std::string(Folder) + "ReleaseInfo");
        EXPECT_EQ(fresh.saved_to, std::string(Folder) + "ReleaseInfo");
    }
}

TEST_F(ReleaseInfoTest, AMissingFileIsReportedWithoutThePrefix) {
    // Without its trailing separator the folder's last name takes "ReleaseInfo" as its tail.
    EXPECT_EQ(failure_of("C:\\Холтер", files, document), "Release info file does not exist");
    // The existence check runs on the file system before any document work, so any folder without
    // the file gives this text.
    EXPECT_EQ(failure_of("D:\\Other\\", files, document), "Release info file does not exist");
    EXPECT_TRUE(document.loaded_from.empty()) << "nothing is loaded when the file is not there";
}

TEST_F(ReleaseInfoTest, EveryLaterFailureCarriesThePrefixAndSavesNothing) {
    struct Case {
        const char* what;
        void (*arrange)(FakeXmlDocument&);
        const char* cause;
    };
    // Versions 0, 2 and a missing Version all give "unknown release file version". Text that is
    // not a number instead passes on ReleaseFileNumber's own message, and load and save errors
    // pass through unchanged after the prefix.
    const Case cases[] = {
        {"version 2", [](FakeXmlDocument& d) { d.children["Version"] = "2"; }, "unknown release file version"},
        {"version 0", [](FakeXmlDocument& d) { d.children["Version"] = "0"; }, "unknown release file version"},
        {"no version", [](FakeXmlDocument& d) { d.children.erase("Version"); }, "unknown release file version"},
        {"version not a number", [](FakeXmlDocument& d) { d.children["Version"] = "1.0"; },
         "'1.0' is not a valid integer value"},
        {"empty version", [](FakeXmlDocument& d) { d.children["Version"] = ""; }, "'' is not a valid integer value"},
        {"not well-formed", [](FakeXmlDocument& d) { d.load_error = "unexpected end of input (line 3, position 1)"; },
         "unexpected end of input (line 3, position 1)"},
        {"another root", [](FakeXmlDocument& d) { d.root = "Root"; }, "the document has no ROOT element"},
        {"no level", [](FakeXmlDocument& d) { d.children.erase("Level"); }, "ROOT has no Level element"},
        {"save refused", [](FakeXmlDocument& d) { d.save_error = "Access is denied."; }, "Access is denied."},
    };
    for (const Case& c : cases) {
        FakeXmlDocument fresh;
        // The failure is arranged on a fresh document, so no case inherits another's change.
        c.arrange(fresh);
        EXPECT_EQ(failure_of(Folder, files, fresh), std::string(Prefix) + c.cause) << c.what;
        // In the checking cases this shows that nothing was saved after a failed check. In the
        // save-refused case the fake throws before counting.
        EXPECT_EQ(fresh.saves, 0) << c.what;
    }
}

// Blanks, tabs, CR and LF may surround the number. One sign and leading zeros are taken, and
// 2147483647 is the largest value accepted.
TEST(ReleaseFileNumber, TakesWholeNumbersWithBlanksAroundThem) {
    const std::pair<const char*, int> good[] = {{"1", 1},   {" 1 ", 1},   {"\r\n\t1\r\n", 1}, {"+1", 1},
                                                {"01", 1},  {"-3", -3},   {"2147483647", 2147483647}};
    for (const auto& [text, value] : good) EXPECT_EQ(ReleaseFileNumber(text), value) << text;
    // These are rejected: empty or blank text, inner blanks, two signs, a lone sign, hex, a
    // decimal point, trailing letters, and 2147483648, one past the largest int.
    for (const char* bad : {"", " ", "one", "1.0", "1 1", "+-1", "--1", "+", "0x1", "2147483648", "1a"}) {
        try {
            ReleaseFileNumber(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::runtime_error& error) {
            // The message quotes the rejected text exactly as given, including the empty string as
            // ''.
            EXPECT_EQ(error.what(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace holter::main
