// The clinical vocabularies and the loader of their English texts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "common/shared_units.h"
#include "fakes/fake_file_system.h"

using holter::common::kLanguageKeys;
using holter::common::LoadLanguageTexts;
using holter::common::StartSharedUnits;
using holter::common::TClinicalVocabularies;
using holter::common::TSharedUnits;

namespace {

// The installation folder the fake file system uses; the language file sits in its Settings
// subfolder.
const std::string kFolder = "C:\\Distr\\";
const std::string kLng = kFolder + "Settings\\EngView.lng";

// The 41 loader targets, in key-table order, read back from the tables.
std::vector<std::string> targets(const TClinicalVocabularies& t) {
    // The order must follow the language key table, because tests compare this list index by index
    // with builtins(). The constitution names come first, so the key Normo lands at index 0.
    std::vector<std::string> out(t.ConstitutionNames.begin(), t.ConstitutionNames.end());
    // Only the first 21 disease names are loader targets; index 21 keeps its built-in text
    // whatever the language file says.
    out.insert(out.end(), t.DiseaseNames.begin(), t.DiseaseNames.begin() + 21);
    out.insert(out.end(), t.DrugNames.begin(), t.DrugNames.end());
    // Conduction names 0, 1, 2 and 4; index 3 is not a target.
    for (int i : {0, 1, 2, 4}) out.push_back(t.ConductionNames[i]);
    // The four single texts come last, at indices 37 to 40, which is why the key met lands at 38.
    for (const std::string* text : {&t.SboText, &t.MetText, &t.NnnText, &t.SssText}) out.push_back(*text);
    return out;
}

std::vector<std::string> builtins() {
    std::vector<std::string> out;
    // Built-in texts in key table order, the same order targets() returns.
    for (const auto& row : kLanguageKeys) out.push_back(row.builtin);
    return out;
}

// Starts the shared units on a fresh fake file system. It holds a holter.ini with the given
// language setting and, when given, the English language file.
TSharedUnits start_with(const std::string& language_setting, const std::optional<std::string>& lng_bytes) {
    holter::test::FakeFileSystem files;
    files.add_file(kFolder + "Settings\\holter.ini", "[options]\r\nLanguageSetting=" + language_setting + "\r\n");
    if (lng_bytes) files.add_file(kLng, *lng_bytes);
    TSharedUnits units;
    StartSharedUnits(units, kFolder, files);
    return units;
}

// A file of tests/data/vocabularies, line by line (typed in from the suite's documentation, not from the code).
std::vector<std::string> data_lines(const std::string& name) {
    // Opened in binary mode, so there is no newline translation and lines are split only at '\n';
    // a missing file fails the expectation and yields an empty list.
    std::ifstream in(std::string(HOLTER_TEST_DATA) + "/vocabularies/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every table by its name, as a list of texts.
std::map<std::string, std::vector<std::string>> tables_of(const TClinicalVocabularies& t) {
    // Copies a table's texts into a vector so that all tables share one map value type; the four
    // single texts become one-element lists.
    const auto list = [](const auto& table) { return std::vector<std::string>(table.begin(), table.end()); };
    return {{"ResultTags", list(t.ResultTags)},       {"ResultTags2", list(t.ResultTags2)},
            {"ConclusionTags", list(t.ConclusionTags)}, {"ADTags", list(t.ADTags)},
            {"LeadNames", list(t.LeadNames)},         {"ConstitutionNames", list(t.ConstitutionNames)},
            {"DiseaseNames", list(t.DiseaseNames)},   {"DrugNames", list(t.DrugNames)},
            {"ConductionNames", list(t.ConductionNames)}, {"DisplayItemNames", list(t.DisplayItemNames)},
            {"ToleranceNames", list(t.ToleranceNames)}, {"ActivityAdvice", list(t.ActivityAdvice)},
            {"VersionKeys", list(t.VersionKeys)},     {"VersionKeys2", list(t.VersionKeys2)},
            {"SboText", {t.SboText}},                 {"MetText", {t.MetText}},
            {"NnnText", {t.NnnText}},                 {"SssText", {t.SssText}}};
}

struct KeyRow {
    std::string section, key, table;
    // Stays 0 for a target given by table name alone, such as a single text.
    std::size_t index = 0;
    std::string builtin;
};

// Each line holds section, key, target and built-in text separated by tabs, and the built-in text
// takes the rest of the line. A target such as "DiseaseNames 20" splits at the blank into the
// table DiseaseNames and index 20; a target without a blank keeps index 0.
std::vector<KeyRow> key_rows() {
    std::vector<KeyRow> rows;
    for (const std::string& line : data_lines("language_keys.txt")) {
        std::istringstream fields(line);
        KeyRow row;
        std::string target;
        std::getline(fields, row.section, '\t');
        std::getline(fields, row.key, '\t');
        std::getline(fields, target, '\t');
        std::getline(fields, row.builtin);
        const std::size_t blank = target.find(' ');
        row.table = target.substr(0, blank);
        if (blank != std::string::npos) row.index = std::stoul(target.substr(blank + 1));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(ClinicalVocabularies, EveryTableHoldsTheDocumentedTexts) {
    // The tables that the loader leaves alone, and the loader's targets before it runs, against the data files.
    const TClinicalVocabularies t;
    for (const auto& [name, texts] : tables_of(t)) {
        // Tables whose names end in Text are the four single texts, which start empty before any
        // loading.
        if (name.size() > 4 && name.substr(name.size() - 4) == "Text") {
            EXPECT_EQ(texts, std::vector<std::string>{""}) << name << " starts empty";
            continue;
        }
        if (name == "ConstitutionNames" || name == "DiseaseNames" || name == "DrugNames" || name == "ConductionNames")
            continue;  // their texts come from the key table, checked below
        // Every other table must match its data file line for line.
        EXPECT_EQ(texts, data_lines(name + ".txt")) << name;
    }
}

TEST(ClinicalVocabularies, EachKeyOfTheLanguageFileReplacesItsOwnTargetOnly) {
    const std::vector<KeyRow> rows = key_rows();
    // One row per loader target.
    ASSERT_EQ(rows.size(), 41u);
    // Russian: every target holds the built-in text of its row; the two that no key reaches keep theirs.
    std::map<std::string, std::vector<std::string>> builtin = tables_of(start_with("RUS", std::nullopt).Vocabularies);
    for (const KeyRow& row : rows) {
        // ASSERT, so that an index beyond its table stops the test before the lookup.
        ASSERT_LT(row.index, builtin.at(row.table).size()) << row.key;
        EXPECT_EQ(builtin.at(row.table)[row.index], row.builtin) << row.key;
    }
    EXPECT_EQ(builtin.at("DiseaseNames")[21], "Сахарный диабет");
    EXPECT_EQ(builtin.at("ConductionNames")[3], "WPW");
    // English: a file with one key, in its own section, changes exactly that key's target; the same key in
    // the other section changes nothing.
    for (const KeyRow& row : rows) {
        // Each key is tried under the section its row gives and once under the other of the two
        // sections.
        const std::string other = row.section == "OD_Messages" ? "OD_Common_Proc" : "OD_Messages";
        std::map<std::string, std::vector<std::string>> expected = builtin;
        // Only the row's own target changes, to the value written in the file.
        expected.at(row.table)[row.index] = "english " + row.key;
        EXPECT_EQ(tables_of(start_with("ENG", "[" + row.section + "]\r\n" + row.key + "=english " + row.key + "\r\n")
                                .Vocabularies),
                  expected)
            << row.key;
        EXPECT_EQ(tables_of(start_with("ENG", "[" + other + "]\r\n" + row.key + "=english\r\n").Vocabularies), builtin)
            << row.key << " under " << other;
    }
}

TEST(ClinicalVocabularies, TablesHaveTheirSizesAndTrickyTexts) {
    const TClinicalVocabularies t;
    // ResultTags and ResultTags2 differ only at 1, 17 and 18, where the two spellings differ.
    EXPECT_EQ(t.ResultTags[1], "Rythm");
    EXPECT_EQ(t.ResultTags2[1], "Rhythm");
    EXPECT_EQ(t.ResultTags[17], "Scrinig");
    EXPECT_EQ(t.ResultTags2[17], "Screening");
    EXPECT_EQ(t.ResultTags[18], "Dinamic");
    EXPECT_EQ(t.ResultTags2[18], "Dynamics");
    for (std::size_t i = 0; i < t.ResultTags.size(); ++i) {
        if (i != 1 && i != 17 && i != 18) {
            EXPECT_EQ(t.ResultTags[i], t.ResultTags2[i]) << i;
        }
    }
    EXPECT_EQ(t.ResultTags[22], "Recomendation");
    EXPECT_EQ(t.ADTags[8], "Rusults_Tag");
    EXPECT_EQ(t.ADTags[4], "4");
    EXPECT_EQ(t.ConclusionTags[6], "PrintRecomendations");
    EXPECT_EQ(t.LeadNames[3], "avR");
    EXPECT_EQ(t.LeadNames[14], "J");
    EXPECT_EQ(t.DisplayItemNames[44], "Безответный ");  // ends in a blank
    EXPECT_EQ(t.DisplayItemNames[47], t.DisplayItemNames[40]);
    EXPECT_EQ(t.DisplayItemNames[50], "Ритм \"Не определен\"");
    EXPECT_EQ(t.DisplayItemNames[53], "Ритм \"Предсердный ?\"");
    EXPECT_EQ(t.DisplayItemNames[64], "Эпизод преодящих WPW");
    EXPECT_EQ(t.DisplayItemNames[73], "Наджел. под вопросом");
    for (int code : {4, 6, 7, 8, 9, 13, 14, 23, 29, 37, 38, 48, 49, 67, 68, 69})
        EXPECT_EQ(t.DisplayItemNames[code], "") << code;
    EXPECT_EQ(t.DisplayItemNames[10], "Отвед. V2 для ЭКГ, ST, T-");
    EXPECT_EQ(t.ToleranceNames[2], "удовлетворительная");
    EXPECT_EQ(t.ActivityAdvice[7], "Темп ходьбы 70 - 80 шагов/мин. (3 - 3.5 км/ч)");
    EXPECT_EQ(t.ActivityAdvice[0].rfind("Подьем тяжестей до 15 кг, ", 0), 0u);  // "Подьем" as the suite spells it
    EXPECT_NE(t.ActivityAdvice[0].find("настольный тенис"), std::string::npos);
    EXPECT_EQ(t.VersionKeys[5], "LegalTradeMarks");
    EXPECT_EQ(t.VersionKeys, t.VersionKeys2);
    EXPECT_EQ(t.DrugNames[5], "Антогонисты Ca");
    EXPECT_EQ(t.DiseaseNames[22 - 1], "Сахарный диабет");
    EXPECT_EQ(t.ConductionNames[3], "WPW");
    EXPECT_TRUE(t.SboText.empty() && t.MetText.empty() && t.NnnText.empty() && t.SssText.empty());
    // targets() reads exactly 41 texts, one per key table row.
    EXPECT_EQ(targets(t).size(), 41u);
}

TEST(ClinicalVocabularies, RussianAndMissingEnglishFileGiveTheBuiltInTexts) {
    EXPECT_EQ(targets(start_with("RUS", std::nullopt).Vocabularies), builtins());
    // English chosen but no language file: the same.
    const TSharedUnits english = start_with("ENG", std::nullopt);
    // The chosen language code is kept even though no language file was found.
    EXPECT_EQ(english.CommonVar.LanguageCode, "ENG");
    EXPECT_EQ(targets(english.Vocabularies), builtins());
    // A language file that is present but not chosen is not read.
    EXPECT_EQ(targets(start_with("RUS", "[OD_Messages]\r\nNormo=Normosthenic\r\n").Vocabularies), builtins());
}

TEST(ClinicalVocabularies, LanguageFileReplacesOnlyTheKeysItHas) {
    std::vector<std::string> expected = builtins();
    // Normo is the first key, so only index 0 changes.
    expected[0] = "Normosthenic";
    EXPECT_EQ(targets(start_with("ENG", "[OD_Messages]\r\nNormo=Normosthenic\r\n").Vocabularies), expected);

    // Other-case key found; empty value gives an empty text; a key in the wrong section is not found.
    const TSharedUnits units = start_with(
        "ENG", "[od_messages]\r\nNORMO=Normosthenic\r\nGip=\r\nSbo=wrong section\r\n[OD_Common_Proc]\r\nmet=MARK\r\n");
    expected = builtins();
    expected[0] = "Normosthenic";
    expected[3] = "";
    // met, under OD_Common_Proc, reaches MetText at index 38.
    expected[38] = "MARK";
    EXPECT_EQ(targets(units.Vocabularies), expected);
    // Sbo sat under OD_Messages, so SboText keeps its built-in text.
    EXPECT_EQ(units.Vocabularies.SboText, "СБОЙ");
}

TEST(ClinicalVocabularies, EntriesWithoutKeysKeepTheirTexts) {
    std::string every_key = "[OD_Messages]\r\n";
    // The key table's first 37 rows are written under OD_Messages and the last four under
    // OD_Common_Proc, so every key is found.
    for (std::size_t row = 0; row < 37; ++row) every_key += std::string(kLanguageKeys[row].key) + "=english\r\n";
    every_key += "[OD_Common_Proc]\r\nSbo=e\r\nMet=e\r\nnnn=e\r\nsss=e\r\n";
    const TSharedUnits units = start_with("ENG", every_key);
    // DiseaseNames[21] and ConductionNames[3] have no key, so they keep their built-in texts while
    // their neighbours take the English value.
    EXPECT_EQ(units.Vocabularies.DiseaseNames[21], "Сахарный диабет");
    EXPECT_EQ(units.Vocabularies.ConductionNames[3], "WPW");
    EXPECT_EQ(units.Vocabularies.ConductionNames[4], "english");
    EXPECT_EQ(units.Vocabularies.DiseaseNames[20], "english");
    EXPECT_EQ(units.Vocabularies.SssText, "e");
}

TEST(ClinicalVocabularies, LoaderReadsTheLanguageFileOnly) {
    holter::test::FakeFileSystem files;
    files.add_file(kLng, "[OD_Messages]\r\nNormo=N\r\n");
    TClinicalVocabularies texts;
    // The first load sets ConstitutionNames[0] to N; the second, with an empty path, restores the
    // built-in text checked below.
    LoadLanguageTexts(texts, kLng, files);
    LoadLanguageTexts(texts, "", files);  // empty path: built-in texts again, no error
    EXPECT_EQ(texts.ConstitutionNames[0], "Нормостеник");
    // The loader only reads: the fake counts no writes or replacements, and the file's content is
    // unchanged.
    EXPECT_EQ(files.writes() + files.replacements(), 0);
    EXPECT_EQ(files.content(kLng), "[OD_Messages]\r\nNormo=N\r\n");
}
