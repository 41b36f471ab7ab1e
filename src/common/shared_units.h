#pragma once
// The shared suite units' values for the whole run, in one place, and their start-up.
#include <string>

#include "common/settings/od_common_var.h"
#include "common/vocabularies/clinical_vocabularies.h"

namespace holter::platform {
class FileSystem;
}

namespace holter::common {

struct TSharedUnits {
    TCommonVar CommonVar;
    TClinicalVocabularies Vocabularies;
};

// The one instance of the run.
TSharedUnits& SharedUnits();

// Start-up in the units' order: the suite values and settings below `program_folder` (ending with "\"),
// then the language texts from the language file those settings chose.
void StartSharedUnits(TSharedUnits& units, const std::string& program_folder, const platform::FileSystem& files);

}  // namespace holter::common
