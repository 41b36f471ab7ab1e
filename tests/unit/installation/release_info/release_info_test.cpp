// Release information: which failures raise which message, which text becomes the version number, and
// that the file is replaced in one step, in its own encoding, only after every check passed.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "fakes/fake_file_system.h"
#include "main/installation/release_info/release_info.h"

namespace holter::installation {
namespace {

// The file every test seeds and inspects is the folder joined directly with "ReleaseInfo". Prefix
// starts every message raised after the check that the file exists.
constexpr const char* Folder = "C:\\Холтер\\";
constexpr const char* Prefix = "Не удалось получить сведения о выпуске, ошибка: ";
const std::string Path = std::string(Folder) + "ReleaseInfo";

// A document of one root element with text-valued children; load failures can be injected. Its text is
// what MSXML gives: a declaration without the encoding, then the elements.
class FakeXmlDocument : public platform::XmlDocument {
public:
    // SelectElement succeeds only for "/" followed by this name, so renaming it models a document
    // whose root element is something else.
    std::string root = "ROOT";
    // Kept in a std::map, so DocumentText emits the children in key order (Channel, Level,
    // Version), and the expected texts below follow that order.
    std::map<std::string, std::string> children{{"Version", "1"}, {"Level", "010121"}, {"Channel", "stable"}};
    std::string load_error;  // non-empty: load() fails with this text
    // Set only after a Load that did not throw, so an empty value means Load was never reached or
    // failed.
    std::string loaded_from;

    void Load(const std::string& path) override {
        if (!load_error.empty()) throw std::runtime_error(load_error);
        loaded_from = path;
    }
    // The selection is remembered, and both child lookups see no children until the root has been
    // selected. SetChildValue only changes existing names and returns false for any other.
    bool SelectElement(const std::string& path) override { return selected_ = path == "/" + root; }
    std::optional<std::string> ChildValue(const std::string& name) override {
        const auto found = selected_ ? children.find(name) : children.end();
        if (found == children.end()) return std::nullopt;
        return found->second;
    }
    bool SetChildValue(const std::string& name, const std::string& text) override {
        const auto found = selected_ ? children.find(name) : children.end();
        if (found == children.end()) return false;
        found->second = text;
        return true;
    }
    // A declaration without an encoding, then CRLF: the tests expect UpdateReleaseLevel to swap
    // this declaration for the file's own.
    std::string DocumentText() override {
        std::string text = "<?xml version=\"1.0\"?>\r\n<" + root + ">";
        for (const auto& [name, value] : children) text += "<" + name + ">" + value + "</" + name + ">";
        return text + "</" + root + ">\r\n";
    }

private:
    bool selected_ = false;
};

// Returns the text of a std::runtime_error, or an empty string when the update goes through. The
// level is fixed, because these cases are about failures.
std::string failure_of(const std::string& folder, test::FakeFileSystem& files, FakeXmlDocument& document) {
    try {
        UpdateReleaseLevel(folder, "150921", files, document);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

class ReleaseInfoTest : public testing::Test {
protected:
    // Every test starts from a UTF-8-declared file holding only an empty root.
    void SetUp() override { files.add_file(Path, Original); }
    const std::string Original = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT/>";
    test::FakeFileSystem files;
    FakeXmlDocument document;
};

// The same file is updated three times, each time by one replacement and never by an in-place
// write: three replacements, zero writes. Each result keeps the file's own declaration and then
// takes everything after the DOM's declaration. Empty and non-ASCII levels are stored exactly as
// given.
TEST_F(ReleaseInfoTest, RecordsTheLevelExactlyAndKeepsTheOtherElements) {
    for (const std::string level : {"150921", "", "v 2.0 «релиз»"}) {
        FakeXmlDocument fresh;
        UpdateReleaseLevel(Folder, level, files, fresh);
        EXPECT_EQ(fresh.children.at("Level"), level);
        EXPECT_EQ(fresh.children.at("Version"), "1");
        EXPECT_EQ(fresh.children.at("Channel"), "stable");
        EXPECT_EQ(fresh.loaded_from, Path);
        EXPECT_EQ(files.content(Path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT><Channel>stable</Channel><Level>" +
                                           level + "</Level><Version>1</Version></ROOT>\r\n");
    }
    EXPECT_EQ(files.writes(), 0) << "never written in place";
    EXPECT_EQ(files.replacements(), 3);
}

// Re-adding the path swaps in a windows-1251 file; the six-letter level becomes six single bytes,
// and the CRLF after the declaration comes from the DOM's text.
TEST_F(ReleaseInfoTest, TheTextIsWrittenInTheEncodingTheFileDeclares) {
    files.add_file(Path, "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ROOT/>");
    UpdateReleaseLevel(Folder, "Выпуск", files, document);
    EXPECT_EQ(files.content(Path), "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ROOT><Channel>stable</Channel>"
                                   "<Level>\xC2\xFB\xEF\xF3\xF1\xEA</Level><Version>1</Version></ROOT>\r\n");
}

// These messages carry the folder exactly as passed, with no separator added.
TEST_F(ReleaseInfoTest, AMissingFileIsReportedWithoutThePrefix) {
    // Without its trailing separator the folder's last name takes "ReleaseInfo" as its tail.
    EXPECT_EQ(failure_of("C:\\Холтер", files, document), "Нет файла сведений о выпуске C:\\ХолтерReleaseInfo");
    EXPECT_EQ(failure_of("D:\\Other\\", files, document), "Нет файла сведений о выпуске D:\\Other\\ReleaseInfo");
    EXPECT_TRUE(document.loaded_from.empty()) << "nothing is loaded when the file is not there";
}

// Each case builds its own disk and document, so one arrangement cannot leak into the next. Only
// version 1 passes; "1.0" and "" fail earlier with ReleaseFileNumber's own message, still behind
// the prefix.
TEST_F(ReleaseInfoTest, EveryLaterFailureCarriesThePrefixAndSavesNothing) {
    struct Case {
        const char* what;
        void (*arrange)(FakeXmlDocument&, test::FakeFileSystem&);
        std::string cause;
    };
    using D = FakeXmlDocument;
    using F = test::FakeFileSystem;
    const Case cases[] = {
        {"version 2", [](D& d, F&) { d.children["Version"] = "2"; }, "неизвестная версия файла сведений о выпуске"},
        {"version 0", [](D& d, F&) { d.children["Version"] = "0"; }, "неизвестная версия файла сведений о выпуске"},
        {"no version", [](D& d, F&) { d.children.erase("Version"); }, "неизвестная версия файла сведений о выпуске"},
        {"version not a number", [](D& d, F&) { d.children["Version"] = "1.0"; }, "'1.0' не является целым числом"},
        {"empty version", [](D& d, F&) { d.children["Version"] = ""; }, "'' не является целым числом"},
        {"not well-formed", [](D& d, F&) { d.load_error = "unexpected end of input (line 3, position 1)"; },
         "unexpected end of input (line 3, position 1)"},
        {"another root", [](D& d, F&) { d.root = "Root"; }, "в документе нет элемента ROOT"},
        {"no level", [](D& d, F&) { d.children.erase("Level"); }, "в элементе ROOT нет элемента Level"},
        {"unreadable", [](D&, F& f) { f.make_unreadable(Path); }, "не удалось прочитать файл " + Path},
        {"an encoding it cannot write", [](D&, F& f) { f.add_file(Path, "<?xml version='1.0' encoding='koi8-r'?><ROOT/>"); },
         "кодировка файла \"koi8-r\" не поддерживается"},
        {"save refused", [](D&, F& f) { f.make_unwritable(Path); }, "Не удалось создать файл " + Path + ": Отказано в доступе."},
        {"disk full", [](D&, F& f) { f.fill_disk_after(Path, 20); },
         "Не удалось записать новую копию файла " + Path + ": Недостаточно места на диске."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeXmlDocument fresh;
        test::FakeFileSystem disk;
        disk.add_file(Path, Original);
        c.arrange(fresh, disk);
        // Taken after the arrangement, so a case that rewrites the file, as the koi8-r one does,
        // is compared with its rewritten content.
        const std::optional<std::string> before = disk.content(Path);
        EXPECT_EQ(failure_of(Folder, disk, fresh), std::string(Prefix) + c.cause);
        // Whatever the failure, the file is unchanged and was never written in place.
        EXPECT_EQ(disk.content(Path), before);
        EXPECT_EQ(disk.writes(), 0);
    }
}

// Accepted: blanks of any kind around the number (CR, LF and tab included), one sign, leading
// zeros, and values up to 2147483647, the largest 32-bit int.
TEST(ReleaseFileNumber, TakesWholeNumbersWithBlanksAroundThem) {
    const std::pair<const char*, int> good[] = {{"1", 1},   {" 1 ", 1},   {"\r\n\t1\r\n", 1}, {"+1", 1},
                                                {"01", 1},  {"-3", -3},   {"2147483647", 2147483647}};
    for (const auto& [text, value] : good) EXPECT_EQ(ReleaseFileNumber(text), value) << text;
    // Rejected: empty or blank text, inner blanks, two signs, a lone sign, hex, trailing letters,
    // and 2147483648, one past the largest int. The message quotes the input verbatim.
    for (const char* bad : {"", " ", "one", "1.0", "1 1", "+-1", "--1", "+", "0x1", "2147483648", "1a"}) {
        try {
            ReleaseFileNumber(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "'" + std::string(bad) + "' не является целым числом");
        }
    }
}

}  // namespace
}  // namespace holter::installation
