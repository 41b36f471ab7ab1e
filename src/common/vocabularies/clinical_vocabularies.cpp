/*
 * Builds the suite's fixed clinical vocabularies and lets a language file replace part of them.
 * One 41-row key table, kept in reading order, drives both sides. The constructor copies the
 * built-in texts of its first 37 rows into their tables, and LoadLanguageTexts reads all 41 rows
 * into their targets. target_of turns a row number into the string that row fills, so the table's
 * order and target_of's index ranges must be changed together.
 */
#include "common/vocabularies/clinical_vocabularies.h"

#include "common/ini/ini_reader.h"

namespace holter::common {

namespace {

constexpr char kMessages[] = "OD_Messages";
constexpr char kCommonProc[] = "OD_Common_Proc";

// Where each row of kLanguageKeys goes, in the same order.
std::string& target_of(TClinicalVocabularies& t, std::size_t row) {
    // Rows map to consecutive slices: 0-2 go to ConstitutionNames, 3-23 to DiseaseNames[0..20],
    // 24-32 to DrugNames and 33-35 to ConductionNames[0..2]. For example, row 10 ("Rev") lands in
    // DiseaseNames[7] and row 24 ("SGl") in DrugNames[0].
    if (row < 3) return t.ConstitutionNames[row];
    if (row < 24) return t.DiseaseNames[row - 3];
    if (row < 33) return t.DrugNames[row - 24];
    if (row < 36) return t.ConductionNames[row - 33];
    switch (row) {
    case 36: return t.ConductionNames[4];  // index 3, "WPW", has no key
    case 37: return t.SboText;
    case 38: return t.MetText;
    case 39: return t.NnnText;
    // Only row 40 reaches the default, as both callers stop below 41.
    default: return t.SssText;
    }
}

}  // namespace

// Row order is also the target order of target_of. Inserting or removing a row shifts the target
// of every later row and breaks the constructor's literal bound of 37.
const std::array<LanguageKey, 41> kLanguageKeys = {{
    {kMessages, "Normo", "Нормостеник"},
    {kMessages, "Giper", "Гиперстеник"},
    {kMessages, "Asten", "Астеник"},
    {kMessages, "Gip", "Гипертония"},
    {kMessages, "NIP", "Нефрит или пиелонефрит"},
    {kMessages, "NMK", "Нарушение мозгового кровообращения"},
    {kMessages, "IBS", "ИБС"},
    {kMessages, "Ste", "Стенокардия"},
    {kMessages, "PKa", "Постинфарктный кардиосклероз"},
    {kMessages, "IPF", "Инфаркт, подострая фаза"},
    {kMessages, "Rev", "Ревматизм"},
    {kMessages, "NCD", "НЦД"},
    {kMessages, "HNZ", "Хрон. неспецифич. заболевания легких"},
    {kMessages, "BAs", "Бронхиальная астма"},
    {kMessages, "IOF", "Инфаркт, острая фаза"},
    {kMessages, "MSt", "Митральный стеноз"},
    {kMessages, "API", "Аортальный порок или митр. недостат"},
    {kMessages, "DMP", "Дефект межжелудочковой перегородки"},
    {kMessages, "DMPP", "Дефект межпредсердной перегородки"},
    {kMessages, "OAP", "Общий артериальный проток"},
    {kMessages, "SAo", "Стеноз аорты"},
    {kMessages, "KAo", "Коарктация аорты"},
    {kMessages, "SLA", "Стеноз лег. арт, тетр. и триада Фало"},
    {kMessages, "IVR", "Искусственный водитель ритма"},
    {kMessages, "SGl", "сердечные гликозиды"},
    {kMessages, "Hin", "хинидин"},
    {kMessages, "Kor", "кордарон"},
    {kMessages, "PAn", "пр. антиритмические"},
    {kMessages, "NPr", "нитропрепараты"},
    {kMessages, "ACA", "Антогонисты Ca"},
    {kMessages, "BBl", "Б-блокаторы"},
    {kMessages, "Ant", "антигипертензионные"},
    {kMessages, "Diu", "диуретики"},
    {kMessages, "Norm", "Норма"},
    {kMessages, "BLN", "БЛН"},
    {kMessages, "BPN", "БПН"},
    {kMessages, "nOp", "Не определен"},
    {kCommonProc, "Sbo", "СБОЙ"},
    {kCommonProc, "Met", "МЕТКА"},
    {kCommonProc, "nnn", "н"},
    {kCommonProc, "sss", "с"},
}};

// ResultTags and ResultTags2 differ only at indices 1, 17 and 18, and VersionKeys2 repeats
// VersionKeys. DisplayItemNames is indexed by item code, so its empty strings keep the places of
// codes without a name. ActivityAdvice alternates an activity text with a walking pace.
TClinicalVocabularies::TClinicalVocabularies()
    : ResultTags{"Common", "Rythm", "Pulse", "ConductionAbnormality", "Supraventricular", "Ventricular",
                 "BlockadeAndPause", "PQ", "ST", "QT", "Variability", "TWAanalisys", "HRTanalisys", "HRanalisys",
                 "BadMarks", "MainDecision", "AdditionalGraphs", "Scrinig", "Dinamic", "AD", "AverComplex",
                 "DoctorDecision", "Recomendation"},
      ResultTags2{"Common", "Rhythm", "Pulse", "ConductionAbnormality", "Supraventricular", "Ventricular",
                  "BlockadeAndPause", "PQ", "ST", "QT", "Variability", "TWAanalisys", "HRTanalisys", "HRanalisys",
                  "BadMarks", "MainDecision", "AdditionalGraphs", "Screening", "Dynamics", "AD", "AverComplex",
                  "DoctorDecision", "Recomendation"},
      ConclusionTags{"Target", "CriteriaIdx", "Criteria", "MainDecision", "FunctionalClass", "Tolerance",
                     "PrintRecomendations", "Preparat", "PorogWatt", "MarkOut", "MarkOutIdx"},
      ADTags{"ADCommon", "ADMainDec", "ADDoctorDecision", "ADRecomendation", "4", "5", "6", "ADCOS", "Rusults_Tag"},
      LeadNames{"I", "II", "III", "avR", "avL", "avF", "V1", "V2", "V3", "V4", "V5", "V6", "D", "A", "J"},
      DisplayItemNames{
          // 0..9
          "Текст", "Фон", "Сетка", "Курсор", "", "Линейка", "", "", "", "",
          // 10..14
          "Отвед. V2 для ЭКГ, ST, T-", "Отвед. V5 для ЭКГ, ST, T-", "Отвед. avF(V1) для ЭКГ, ST, T-", "", "",
          // 15..22
          "Интервал RR", "ЧСС", "QT", "QT нормы", "QTc", "Дисперсия QT", "Альтернация T", "QT должное",
          // 23..29
          "", "", "", "", "", "", "",
          // 30..36
          "Норма", "Помехи", "Жел. экстрасистола", "Наджел. экстрасистола", "Аритмия", "Жел. под вопросом",
          "Пауза",
          // 37..38
          "", "",
          // 39..49
          "Прех. наруш. проводимости", "Парасистола", "Навязанный A", "Навязанный V", "Навязанный D",
          "Безответный ", "Сливной", "Преждевременный", "Парасистола", "", "",
          // 50..60
          "Ритм \"Не определен\"", "Ритм \"Синусовый\"", "Ритм \"Предсердный\"", "Ритм \"Предсердный ?\"",
          "Ритм \"Фибр.предсердий\"", "Ритм \"Миграция водителя ритма\"", "Ритм \"Наджел.тахикардия\"",
          "Ритм \"Син.тахикардия\"", "Ритм \"AV-ритм\"", "Ритм \"Желудочковый\"", "Ритм \"Артифициальный\"",
          // 61..66
          "Норма (конец эпизода преходящих)", "Эпизод преходящих БЛН", "Эпизод преходящих БПН",
          "Эпизод преодящих WPW", "Эпизод преходящих (неясно)", "Ритм \"Наджел.абер.тахикардия\"",
          // 67..69
          "", "", "",
          // 70..73
          "Эпизод \"Бодрствование\"", "Эпизод \"Сон\"", "Пауза под вопросом", "Наджел. под вопросом"},
      ToleranceNames{"резко снижена", "снижена", "удовлетворительная", "высокая"},
      ActivityAdvice{
          "Подьем тяжестей до 15 кг, сезонные садово-огородные работы полностью, работа по дому полностью, "
          "занятия в группах здоровья, волейбол, настольный тенис, бадминтон, плаванье, лыжи.",
          "Темп ходьбы 110 - 120 шагов/мин. (4.5 - 5 км/ч)",
          "Подьем тяжестей до 7-8 кг, на огороде нельзя копать, работа по дому полностью, подвижные игры до "
          "10 мин., плаванье, лыжи.",
          "Темп ходьбы 110 шагов/мин. (4.5 км/ч)",
          "Подьем тяжестей до 3-4 кг, на садовом участке - полив, уборка урожая, нельзя копать. Уборка "
          "квартиры (кроме мытья полов), подвижные игры до 10 мин., плаванье. Лыжи противопоказаны.",
          "Темп ходьбы 90 шагов/мин. (4 км/ч)",
          "Нуждается в постороннем уходе.",
          "Темп ходьбы 70 - 80 шагов/мин. (3 - 3.5 км/ч)"},
      VersionKeys{"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                  "LegalTradeMarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments"},
      VersionKeys2{"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                   "LegalTradeMarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments"} {
    // The four tables that the loader may change start with the key table's built-in texts; the two
    // entries that no key reaches have texts of their own. The four short texts start empty.
    DiseaseNames[21] = "Сахарный диабет";
    // No key row reaches ConductionNames[3] (target_of sends row 36 to index 4) or
    // DiseaseNames[21] (the 21 disease rows fill indices 0-20). These two texts are therefore set
    // only here and survive every load.
    ConductionNames[3] = "WPW";
    // The bound 37 leaves out rows 37-40, so SboText, MetText, NnnText and SssText get their
    // built-in texts only when LoadLanguageTexts runs, even with an empty file name.
    for (std::size_t row = 0; row < 37; ++row) target_of(*this, row) = kLanguageKeys[row].builtin;
}

// Every row is written, so a second call undoes the first: keys missing from the new file fall
// back to the built-in text, not to what an earlier file gave. For example, a file holding only
// [OD_Messages] Norm=Normal sets ConductionNames[0] to "Normal" and the other 40 rows to their
// built-in texts.
void LoadLanguageTexts(TClinicalVocabularies& texts, const std::string& language_file,
                       const platform::FileSystem& files) {
    // The reader is opened once and then queried row by row.
    const ini::IniReader reader = ini::IniReader::open(files, language_file);
    for (std::size_t row = 0; row < kLanguageKeys.size(); ++row) {
        const LanguageKey& key = kLanguageKeys[row];
        // Passing builtin as the default means a missing key leaves the row's built-in text, not
        // an empty string.
        target_of(texts, row) = reader.ReadString(key.section, key.key, key.builtin);
    }
}

}  // namespace holter::common
