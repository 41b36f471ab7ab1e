// Suite settings read at start-up from Settings\holter.ini below the program's folder.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <sstream>

#include "common/shared_units.h"
#include "fakes/fake_file_system.h"

using holter::common::ReadSuiteSettings;
using holter::common::StartCommonVar;
using holter::common::TCommonVar;
using holter::common::THViewType;
using holter::common::TSettings;
using holter::common::TStartXmlObject;

namespace {

// The program folder ends with a backslash and contains blanks and Cyrillic letters. The settings
// path is built by plain concatenation onto it.
const std::string kFolder = "D:\\Дистрибутив Ордалин\\";
const std::string kIni = kFolder + "Settings\\holter.ini";

// Each call builds a fresh FakeFileSystem holding one ini file: an [options] section followed by
// the given lines. No case therefore sees another's file.
TSettings read_options(const std::string& options_lines) {
    holter::test::FakeFileSystem files;
    files.add_file(kIni, "[options]\r\n" + options_lines);
    return ReadSuiteSettings(kFolder, files);
}

// Every field by name, as text: two readings compare field by field, and a difference names the field.
std::map<std::string, std::string> fields_of(const TSettings& s) {
    // The unary plus promotes bool and char-sized fields to int before streaming. A flag then
    // prints as 0 or 1, and a byte-sized field prints as a number rather than a character.
    const auto text = [](auto value) {
        std::ostringstream out;
        out << +value;
        return out.str();
    };
    // Enum fields are cast to int first. LanguageSetting is already text and goes in unchanged.
    return {
        {"HViewType", text(static_cast<int>(s.HViewType))}, {"DebugPrint", text(s.DebugPrint)},
        {"DebugMy", text(s.DebugMy)}, {"PoverkaView", text(s.PoverkaView)}, {"HviewDebug", text(s.HviewDebug)},
        {"GroupProcess", text(s.GroupProcess)}, {"doformshow", text(s.doformshow)},
        {"EnabledScrining", text(s.EnabledScrining)}, {"ECGAtRestWork", text(s.ECGAtRestWork)},
        {"OnlyDecode", text(s.OnlyDecode)}, {"SaveSwap", text(s.SaveSwap)}, {"ChannelGain", text(s.ChannelGain)},
        {"ChannelGain12", text(s.ChannelGain12)}, {"HardwareType", text(s.HardwareType)},
        {"FilterType", text(s.FilterType)}, {"CorrectProbeli", text(s.CorrectProbeli)}, {"forTremo", text(s.forTremo)},
        {"forKavel", text(s.forKavel)}, {"Person", text(s.Person)}, {"LanguageSetting", s.LanguageSetting},
        {"New_Reg", text(s.New_Reg)}, {"DefaultRegType", text(static_cast<int>(s.DefaultRegType))},
        {"NurseMode", text(s.NurseMode)}, {"DoctorMode", text(s.DoctorMode)},
        {"EMIASTESTINGMODE", text(s.EMIASTESTINGMODE)}, {"EMIASEMULATINGMODE", text(s.EMIASEMULATINGMODE)},
        {"RegEmulating", text(s.RegEmulating)}, {"AriadnaSearchTesting", text(s.AriadnaSearchTesting)},
        {"UserIsMS", text(s.UserIsMS)}, {"PraktikaSearchTesting", text(s.PraktikaSearchTesting)},
        {"PraktikaTesting", text(s.PraktikaTesting)},
    };
}

}  // namespace

TEST(SuiteSettings, EachKeyAloneChangesItsOwnFieldAndNoOther) {
    // One key at a time, set away from its default: exactly its field changes. A key read into another
    // field, or not read, changes the wrong field or none.
    const struct {
        const char* line;
        const char* field;
        const char* value;  // the field afterwards, as fields_of() shows it; null: it keeps its default
    } cases[] = {
        {"forKavel=1", "forKavel", "1"},
        {"FilterType=7", "FilterType", "7"},
        {"DefaultRegType=3", "DefaultRegType", "3"},
        {"doformshow=0", "doformshow", "0"},
        {"DebugPrint=1", "DebugPrint", "1"},
        {"DebugMy=1", "DebugMy", "1"},
        {"PoverkaView=1", "PoverkaView", "1"},
        {"HviewDebug=1", "HviewDebug", "1"},
        {"ECGAtRestWork=1", "ECGAtRestWork", "1"},
        {"OnlyDecode=1", "OnlyDecode", "1"},
        {"SaveSwap=1", "SaveSwap", "1"},
        {"Channel1Gain=1.5", "ChannelGain", "1.5"},
        {"Channel2Gain=0.25", "ChannelGain12", "0.25"},
        {"GroupProcess=1", "GroupProcess", "1"},
        {"EnabledScrining=1", "EnabledScrining", "1"},
        {"HardwareType=4", "HardwareType", "4"},
        {"LanguageSetting=ENG", "LanguageSetting", "ENG"},
        {"New_Reg=9", "New_Reg", "9"},
        {"NurseMode=0", "NurseMode", "0"},
        {"DoctorMode=0", "DoctorMode", "0"},
        {"EMIASTESTINGMODE=1", "EMIASTESTINGMODE", "1"},
        {"EMIASEMULATINGMODE=1", "EMIASEMULATINGMODE", "1"},
        {"RegEmulating=1", "RegEmulating", "1"},
        {"AriadnaSearchTesting=1", "AriadnaSearchTesting", "1"},
        {"UserIsMS=1", "UserIsMS", "1"},
        {"PraktikaSearchTesting=1", "PraktikaSearchTesting", "1"},
        {"PraktikaTesting=1", "PraktikaTesting", "1"},
        // Not read from the file: these keep their fixed values whatever it says.
        {"CorrectProbeli=1", "CorrectProbeli", nullptr},
        {"forTremo=1", "forTremo", nullptr},
        {"Person=5", "Person", nullptr},
        {"HViewType=3", "HViewType", nullptr},
    };
    // The defaults come from a file whose [options] section holds no keys, not from a missing
    // file.
    const std::map<std::string, std::string> defaults = fields_of(read_options(""));
    for (const auto& c : cases) {
        // The first pass checks the table itself. Each field must exist in fields_of, and each key
        // meant to change a field must set a value that differs from its default; otherwise the
        // case would pass even if the key were ignored.
        ASSERT_EQ(defaults.count(c.field), 1u) << c.field;
        if (c.value) {
            ASSERT_NE(defaults.at(c.field), c.value) << c.line << " is no change from the default";
        }
    }
    // The second pass reads each key alone and compares every field, not only the named one. A key
    // stored in the wrong field therefore fails on two fields. For a null value the expected map
    // is the defaults, unchanged.
    for (const auto& c : cases) {
        std::map<std::string, std::string> expected = defaults;
        if (c.value) expected[c.field] = c.value;
        const std::map<std::string, std::string> got = fields_of(read_options(std::string(c.line) + "\r\n"));
        for (const auto& [field, value] : expected) EXPECT_EQ(got.at(field), value) << c.line << ": field " << field;
    }
}

// With no ini file at all, StartCommonVar still fills every setting with its default. The language
// falls back to code RUS with no language file.
TEST(SuiteSettings, WithoutFileEverySettingTakesItsDefault) {
    holter::test::FakeFileSystem files;
    TCommonVar values;
    StartCommonVar(values, kFolder, files);
    const TSettings& s = values.SuiteSettings;
    EXPECT_TRUE(s.doformshow);
    EXPECT_TRUE(s.NurseMode);
    EXPECT_TRUE(s.DoctorMode);
    EXPECT_EQ(s.HardwareType, 1);
    EXPECT_EQ(s.ChannelGain, 1.0);
    EXPECT_EQ(s.ChannelGain12, 1.0);
    EXPECT_EQ(s.FilterType, 0);
    EXPECT_EQ(static_cast<int>(s.DefaultRegType), 0);
    EXPECT_EQ(s.New_Reg, 0);
    EXPECT_EQ(s.HViewType, THViewType::hvtStandart);
    for (bool flag : {s.DebugPrint, s.DebugMy, s.PoverkaView, s.HviewDebug, s.GroupProcess, s.EnabledScrining,
                      s.ECGAtRestWork, s.OnlyDecode, s.SaveSwap, s.CorrectProbeli, s.forTremo, s.forKavel,
                      s.EMIASTESTINGMODE, s.EMIASEMULATINGMODE, s.RegEmulating, s.AriadnaSearchTesting, s.UserIsMS,
                      s.PraktikaSearchTesting, s.PraktikaTesting})
        EXPECT_FALSE(flag);
    EXPECT_EQ(s.Person, 0);
    EXPECT_EQ(s.LanguageSetting, "");
    EXPECT_EQ(values.LanguageCode, "RUS");
    EXPECT_EQ(values.LanguageFile, "");
    EXPECT_EQ(values.ProgramFolder, kFolder);
    EXPECT_EQ(values.ResourceModule, 0u);
    EXPECT_EQ(files.file_count(), 0u);  // nothing created
}

TEST(SuiteSettings, EveryKeyGoesIntoItsField) {
    // Each key set away from its default, with the key names in other letter case where the file may have them.
    const TSettings s = read_options(
        "forKavel=1\r\nFilterType=7\r\nDefaultRegType=3\r\ndoformshow=0\r\nDebugPrint=1\r\nDebugMy=1\r\n"
        "PoverkaView=1\r\nHviewDebug=1\r\nECGAtRestWork=1\r\nONLYDECODE=1\r\nSaveSwap=1\r\nChannel1Gain=1.5\r\n"
        "Channel2Gain=0.25\r\nGroupProcess=1\r\nEnabledScrining=1\r\nHardwareType=4\r\nLanguageSetting=ENG\r\n"
        "New_Reg=9\r\nNurseMode=0\r\nDoctorMode=0\r\nEMIASTESTINGMODE=1\r\nEMIASEMULATINGMODE=1\r\nRegEmulating=1\r\n"
        "AriadnaSearchTesting=1\r\nUserIsMS=1\r\nPraktikaSearchTesting=1\r\nPraktikaTesting=1\r\n"
        "CorrectProbeli=1\r\nforTremo=1\r\nPerson=5\r\nHViewType=3\r\n");
    EXPECT_TRUE(s.forKavel);
    EXPECT_EQ(s.FilterType, 7);
    EXPECT_EQ(static_cast<int>(s.DefaultRegType), 3);
    EXPECT_FALSE(s.doformshow);
    // The flags are joined with && so one expectation covers them all. A failure here does not say
    // which flag was false.
    EXPECT_TRUE(s.DebugPrint && s.DebugMy && s.PoverkaView && s.HviewDebug && s.ECGAtRestWork && s.OnlyDecode &&
                s.SaveSwap && s.GroupProcess && s.EnabledScrining);
    EXPECT_EQ(s.ChannelGain, 1.5);
    EXPECT_EQ(s.ChannelGain12, 0.25);
    EXPECT_EQ(s.HardwareType, 4);
    EXPECT_EQ(s.LanguageSetting, "ENG");
    EXPECT_EQ(s.New_Reg, 9);
    EXPECT_FALSE(s.NurseMode);
    EXPECT_FALSE(s.DoctorMode);
    EXPECT_TRUE(s.EMIASTESTINGMODE && s.EMIASEMULATINGMODE && s.RegEmulating && s.AriadnaSearchTesting &&
                s.UserIsMS && s.PraktikaSearchTesting && s.PraktikaTesting);
    // Not read from the file: these keep their fixed values whatever it says.
    EXPECT_FALSE(s.CorrectProbeli);
    EXPECT_FALSE(s.forTremo);
    EXPECT_EQ(s.Person, 0);
    EXPECT_EQ(s.HViewType, THViewType::hvtStandart);
}

// Booleans are read as integers: 0 is false and any other integer is true. Text or an empty value
// leaves the field at its default, true for doformshow and false for DebugPrint. Pairing the two
// shows that "yes" keeps each default rather than forcing one value.
TEST(SuiteSettings, ValuesOfTheWrongFormTakeTheDefault) {
    const struct {
        const char* line;
        bool doformshow, debug_print;
    } booleans[] = {{"doformshow=0\r\nDebugPrint=0", false, false},
                    {"doformshow=2\r\nDebugPrint=2", true, true},
                    {"doformshow=yes\r\nDebugPrint=yes", true, false},
                    {"doformshow=\r\nDebugPrint=", true, false}};
    for (const auto& c : booleans) {
        const TSettings s = read_options(std::string(c.line) + "\r\n");
        EXPECT_EQ(s.doformshow, c.doformshow) << c.line;
        EXPECT_EQ(s.DebugPrint, c.debug_print) << c.line;
    }
    const struct {
        const char* value;
        int filter_type;
    } bytes[] = {{"0x1F", 31}, {"$1F", 31}, {"0X1f", 31}, {"255", 255}, {"256", 0}, {"-1", 0}, {"1F", 0}};
    for (const auto& c : bytes)
        EXPECT_EQ(read_options(std::string("FilterType=") + c.value + "\r\n").FilterType, c.filter_type) << c.value;
    // New_Reg is a byte as well, so 300 is out of range and leaves 0. The key is also written in
    // lower case here.
    EXPECT_EQ(read_options("new_reg=300\r\n").New_Reg, 0);
    // DefaultRegType keeps its lowest 8 bits, even where they name no recorder model.
    EXPECT_EQ(static_cast<int>(read_options("DefaultRegType=0x10A\r\n").DefaultRegType), 10);
    // Text that is not a number leaves HardwareType at its default of 1.
    EXPECT_EQ(read_options("HardwareType=abc\r\n").HardwareType, 1);
}

TEST(SuiteSettings, RealsUseThePointWhateverTheLocale) {
    // A locale with a decimal comma must not change how "1.5" and "1,5" are read.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // The first locale name the system has is kept. If none exists, the test runs under the old
    // locale.
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;
    const TSettings point = read_options("Channel1Gain=1.5\r\nChannel2Gain=2.5e-1\r\n");
    // "1,5" is not a real under the point rule, and an empty value counts as missing, so both
    // gains stay at 1.0.
    const TSettings comma = read_options("Channel1Gain=1,5\r\nChannel2Gain=\r\n");
    // The locale is restored before any expectation runs.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(point.ChannelGain, 1.5);
    // "2.5e-1" shows that exponent notation is accepted.
    EXPECT_EQ(point.ChannelGain12, 0.25);
    EXPECT_EQ(comma.ChannelGain, 1.0);
    EXPECT_EQ(comma.ChannelGain12, 1.0);
}

TEST(SuiteSettings, LanguageFollowsLanguageSettingExactly) {
    const struct {
        const char* setting;
        const char* code;
        std::string file;
    } cases[] = {{"ENG", "ENG", kFolder + "Settings\\EngView.lng"}, {"eng", "RUS", ""},
                 {"RUS", "RUS", ""},                                 {"\"ENG\"", "ENG", kFolder + "Settings\\EngView.lng"},
                 {"GER", "RUS", ""}};
    for (const auto& c : cases) {
        holter::test::FakeFileSystem files;  // no EngView.lng: the choice does not look at it
        files.add_file(kIni, std::string("[options]\r\nLanguageSetting=") + c.setting + "\r\n");
        TCommonVar values;
        StartCommonVar(values, kFolder, files);
        EXPECT_EQ(values.LanguageCode, c.code) << c.setting;
        EXPECT_EQ(values.LanguageFile, c.file) << c.setting;
    }
}

// A drive root already ends with a backslash, so paths join without doubling it: "D:\" gives
// "D:\Settings\holter.ini" and "D:\Settings\EngView.lng".
TEST(SuiteSettings, DriveRootAsProgramFolder) {
    holter::test::FakeFileSystem files;
    files.add_file("D:\\Settings\\holter.ini", "[options]\r\nHardwareType=6\r\nLanguageSetting=ENG\r\n");
    TCommonVar values;
    StartCommonVar(values, "D:\\", files);
    EXPECT_EQ(values.ProgramFolder, "D:\\");
    EXPECT_EQ(values.SuiteSettings.HardwareType, 6);
    EXPECT_EQ(values.LanguageFile, "D:\\Settings\\EngView.lng");
}

// StartCommonVar resets the other values it holds, not only the settings. Text and lists filled
// beforehand come back empty, and the flag and number arrays take fixed start values.
TEST(SuiteSettings, OtherValuesTakeTheirStartValues) {
    TCommonVar values;
    values.Text1 = "left over";
    values.RealList = {1.0};
    holter::test::FakeFileSystem files;
    StartCommonVar(values, kFolder, files);
    EXPECT_EQ(values.StateFlags, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(values.ModeFlags, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(values.ViewNumbers, (std::array<std::int32_t, 3>{640, 480, 1}));
    EXPECT_TRUE(values.Text1.empty() && values.Text2.empty() && values.AnsiText.empty());
    EXPECT_TRUE(values.RealList.empty() && values.IntegerList.empty());
    EXPECT_TRUE(values.StartXml.FIO.empty());
}

// clear() resets every text field to empty and every numeric field to 0.
TEST(SuiteSettings, StartXmlClearEmptiesEveryField) {
    TStartXmlObject patient;
    patient.filename = "a.ecg";
    patient.FIO = "Иванов И.И.";
    patient.Medic = "x";
    patient.ADS = 120;
    patient.ADD = 80;
    patient.IWR = 3;
    patient.clear();
    EXPECT_TRUE(patient.filename.empty() && patient.FIO.empty() && patient.Medic.empty());
    EXPECT_EQ(patient.ADS, 0);
    EXPECT_EQ(patient.ADD, 0);
    EXPECT_EQ(patient.IWR, 0);
}
