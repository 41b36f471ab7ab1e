#pragma once
// The suite-wide values that every program of the suite fixes at start-up, and their reading.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/settings/od_common_types.h"

namespace holter::platform {
class FileSystem;
}

namespace holter::common {

struct TCommonVar {
    std::string ProgramFolder;  // folder of the running program, ending with "\"
    TSettings SuiteSettings;
    std::string LanguageCode;  // "ENG" or "RUS"
    std::string LanguageFile;  // the English texts' file, or empty for the built-in Russian texts
    std::uintptr_t ResourceModule = 0;  // module holding the pictures; 0 is the program's own file

    // Values that only the suite's other programs read; the installer gives them their start values.
    std::array<bool, 3> StateFlags{false, false, true};
    std::array<bool, 3> ModeFlags{false, false, false};
    std::array<std::int32_t, 3> ViewNumbers{640, 480, 1};
    std::string Text1;
    std::string Text2;
    std::string AnsiText;  // single-byte characters
    std::vector<double> RealList;
    std::vector<std::int32_t> IntegerList;
    TStartXmlObject StartXml;
};

// Reads section options of program_folder + "Settings\holter.ini" with the keys' defaults (a missing
// folder or file gives every default). Never creates or changes the file. Real values are read with "."
// as the decimal separator whatever the regional settings say, as every number the installer turns into
// text uses "." (common/number_format.h); there is no process-wide number format to set.
TSettings ReadSuiteSettings(const std::string& program_folder, const platform::FileSystem& files);

// The start-up of the suite-wide values: the program folder, the settings, the language and its file,
// the other start values.
void StartCommonVar(TCommonVar& values, const std::string& program_folder, const platform::FileSystem& files);

}  // namespace holter::common
