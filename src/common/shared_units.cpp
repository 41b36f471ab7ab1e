/*
 * Keeps the run's one TSharedUnits as a function-local static. Start-up reads the settings before
 * the texts, because the settings name the language file.
 */
#include "common/shared_units.h"

namespace holter::common {

TSharedUnits& SharedUnits() {
    static TSharedUnits units;
    return units;
}

void StartSharedUnits(TSharedUnits& units, const std::string& program_folder, const platform::FileSystem& files) {
    StartCommonVar(units.CommonVar, program_folder, files);
    LoadLanguageTexts(units.Vocabularies, units.CommonVar.LanguageFile, files);
}

}  // namespace holter::common
