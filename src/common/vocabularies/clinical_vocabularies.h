#pragma once
// The suite's fixed clinical vocabularies and the loader that puts the English texts of the language file
// in place of four of them and of four short texts.
#include <array>
#include <string>

namespace holter::platform {
class FileSystem;
}

namespace holter::common {

struct TClinicalVocabularies {
    TClinicalVocabularies();  // every table with its built-in texts

    std::array<std::string, 23> ResultTags;
    std::array<std::string, 23> ResultTags2;
    std::array<std::string, 11> ConclusionTags;
    std::array<std::string, 9> ADTags;
    std::array<std::string, 15> LeadNames;
    std::array<std::string, 3> ConstitutionNames;
    std::array<std::string, 22> DiseaseNames;
    std::array<std::string, 9> DrugNames;
    std::array<std::string, 5> ConductionNames;
    std::array<std::string, 74> DisplayItemNames;  // by item code; codes without a name are empty
    std::array<std::string, 4> ToleranceNames;
    std::array<std::string, 8> ActivityAdvice;
    std::array<std::string, 10> VersionKeys;
    std::array<std::string, 10> VersionKeys2;
    std::string SboText;
    std::string MetText;
    std::string NnnText;
    std::string SssText;
};

// One row of the loader's key table: the language file's section and key, and the built-in text that
// stays when the file has no such key.
struct LanguageKey {
    const char* section;
    const char* key;
    const char* builtin;
};

// The 41 rows in their reading order: rows 1-37 from OD_Messages, 38-41 from OD_Common_Proc.
extern const std::array<LanguageKey, 41> kLanguageKeys;

// Reads every row of the key table from `language_file` (empty, missing or unreadable: every row keeps
// its built-in text) into its target, replacing what was there. Never writes the file.
void LoadLanguageTexts(TClinicalVocabularies& texts, const std::string& language_file,
                       const platform::FileSystem& files);

}  // namespace holter::common
