/*
 * Reads the suite settings from the options section and derives the suite-wide start values from
 * them. StartCommonVar clears the record, stores the folder and reads the settings. Only then does
 * it pick the language, because that choice comes from LanguageSetting.
 */
#include "common/settings/od_common_var.h"

#include "common/ini/ini_reader.h"

namespace holter::common {

namespace {

constexpr char kOptions[] = "options";

// A one-byte setting: values outside 0..255 fit no byte and give the key's default rather than some
// other setting's number.
std::uint8_t read_byte(const ini::IniReader& ini, const char* key, std::uint8_t default_value) {
    // ReadInteger yields a full int32, so FilterType=300 or new_reg=-1 falls outside the range and
    // reads as 0.
    const std::int32_t value = ini.ReadInteger(kOptions, key, default_value);
    return value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : default_value;
}

}  // namespace

TSettings ReadSuiteSettings(const std::string& program_folder, const platform::FileSystem& files) {
    const ini::IniReader ini = ini::IniReader::open(files, program_folder + "Settings\\holter.ini");
    TSettings s;
    // forTremo and Person are set here, not read, so no key of the file changes them.
    s.forTremo = false;
    s.forKavel = ini.ReadBool(kOptions, "forKavel", false);                      // 1
    s.Person = 0;
    s.FilterType = read_byte(ini, "FilterType", 0);                               // 2
    // Unlike read_byte, this keeps the low byte: 258 gives ordinal 2, 264 gives 8 and -1 gives
    // 255, each stored as it is.
    s.DefaultRegType = static_cast<Tregtype>(ini.ReadInteger(kOptions, "DefaultRegType", 0) & 0xFF);  // 3
    // doformshow, NurseMode and DoctorMode default to true; every other flag read here defaults to
    // false.
    s.doformshow = ini.ReadBool(kOptions, "doformshow", true);                  // 4
    s.DebugPrint = ini.ReadBool(kOptions, "DebugPrint", false);                 // 5
    s.DebugMy = ini.ReadBool(kOptions, "DebugMy", false);                       // 6
    s.PoverkaView = ini.ReadBool(kOptions, "PoverkaView", false);               // 7
    s.HviewDebug = ini.ReadBool(kOptions, "HviewDebug", false);                 // 8
    s.ECGAtRestWork = ini.ReadBool(kOptions, "ECGAtRestWork", false);           // 9
    s.OnlyDecode = ini.ReadBool(kOptions, "onlydecode", false);                 // 10
    s.SaveSwap = ini.ReadBool(kOptions, "saveswap", false);                     // 11
    // A missing gain reads as 1.0, not the record's 0.0. The keys Channel1Gain and Channel2Gain
    // fill ChannelGain and ChannelGain12.
    s.ChannelGain = ini.ReadFloat(kOptions, "Channel1Gain", 1.0);               // 12
    s.ChannelGain12 = ini.ReadFloat(kOptions, "Channel2Gain", 1.0);             // 13
    s.GroupProcess = ini.ReadBool(kOptions, "GroupProcess", false);             // 14
    s.EnabledScrining = ini.ReadBool(kOptions, "EnabledScrining", false);       // 15
    // HardwareType keeps any int32 the file holds, and 1 when the key is missing.
    s.HardwareType = ini.ReadInteger(kOptions, "HardwareType", 1);              // 16
    s.LanguageSetting = ini.ReadString(kOptions, "LanguageSetting", "");        // 17
    s.New_Reg = read_byte(ini, "new_reg", 0);                                   // 18
    s.NurseMode = ini.ReadBool(kOptions, "NurseMode", true);                    // 19
    s.DoctorMode = ini.ReadBool(kOptions, "DoctorMode", true);                  // 20
    s.EMIASTESTINGMODE = ini.ReadBool(kOptions, "EMIASTESTINGMODE", false);     // 21
    s.EMIASEMULATINGMODE = ini.ReadBool(kOptions, "EMIASEMULATINGMODE", false); // 22
    s.RegEmulating = ini.ReadBool(kOptions, "RegEmulating", false);             // 23
    s.AriadnaSearchTesting = ini.ReadBool(kOptions, "AriadnaSearchTesting", false);    // 24
    s.UserIsMS = ini.ReadBool(kOptions, "UserIsMS", false);                            // 25
    s.PraktikaSearchTesting = ini.ReadBool(kOptions, "PraktikaSearchTesting", false);  // 26
    s.PraktikaTesting = ini.ReadBool(kOptions, "PraktikaTesting", false);              // 27
    return s;
}

void StartCommonVar(TCommonVar& values, const std::string& program_folder, const platform::FileSystem& files) {
    // Clearing first matters because LanguageFile is set only on the English branch. Without it, a
    // Russian start after an English one would keep the English file.
    values = TCommonVar{};
    values.ProgramFolder = program_folder;
    values.SuiteSettings = ReadSuiteSettings(values.ProgramFolder, files);
    values.LanguageCode = "RUS";
    if (values.SuiteSettings.LanguageSetting == "ENG") {  // exactly: "eng" is Russian
        values.LanguageFile = values.ProgramFolder + "Settings\\" + "EngView.lng";
        values.LanguageCode = "ENG";
    }
}

}  // namespace holter::common
