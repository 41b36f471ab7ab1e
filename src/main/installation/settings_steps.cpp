// Steps of the target folder and the settings files: the folder itself, holter.ini's two options, the
// reference stores, the last-number file and the second brand's btooth.ini.
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/ini/ini_editor.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"
#include "shell/create_nsi.h"

namespace holter::installation {
namespace {

// Days from 1 January 1970 to the civil date (proleptic Gregorian calendar).
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned year_of_era = static_cast<unsigned>(year - era * 400);
    const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

void put_le(std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string LastNumberRecord(const platform::LocalDateTime& now) {
    const std::int64_t days = days_from_civil(now.year, static_cast<unsigned>(now.month),
                                              static_cast<unsigned>(now.day)) -
                              days_from_civil(1899, 12, 30);
    const double seconds = now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
    const double date_time = static_cast<double>(days) + seconds / 86400.0;
    std::string record;
    put_le(record, 0, 2);
    put_le(record, 0, 4);
    put_le(record, std::bit_cast<std::uint64_t>(date_time), 8);
    return record;
}

StepOutcome TargetFolderStep(RunContext& run) {
    if (run.services.files.folder_exists(run.target)) return StepResult::Done;
    if (!run.services.files.create_folder(run.target)) {
        run.ReportStop(texts::kFolderNotCreated);
        return {StepResult::Stopped, texts::kFolderNotCreated};
    }
    run.window.append(texts::kFolderCreated);
    run.window.Pump();
    return StepResult::Done;
}

StepOutcome OptionsStep(RunContext& run) {
    common::ini::IniEditor editor(run.services.files, run.target + "Settings\\holter.ini");
    editor.WriteInteger("options", "FilterType", 0);
    editor.WriteInteger("options", "HardwareType", 1);
    editor.UpdateFile();
    return StepResult::Done;
}

StepOutcome SettingsFilesStep(RunContext& run) {
    const int line = run.window.append(texts::kSettingsFiles);
    run.window.Pump();
    shell::CreateNSIFiles(run.services.files, run.target + "Settings\\");
    run.window.replace(line, std::string(texts::kSettingsFiles) + texts::kDone);
    return StepResult::Done;
}

StepOutcome LastNumberStep(RunContext& run) {
    const std::string folder = run.target + "Settings\\";
    const std::string path = folder + "lastnum.dta";
    if (!run.services.files.folder_exists(folder) || run.services.files.file_exists(path)) return StepResult::Done;
    try {
        // A new file beside it takes the name only when complete: the file is whole or absent.
        run.services.files.replace_file(path, LastNumberRecord(run.services.process.local_now()));
    } catch (const std::exception& error) {
        // Not the user's concern: the suite starts its numbering without the file.
        return {StepResult::Failed, error.what()};
    }
    return StepResult::Done;
}

StepOutcome SecondBrandStep(RunContext& run) {
    common::ini::IniEditor editor(run.services.files, run.target + "btooth.ini");
    editor.WriteString("Common", "Disk", "I");
    editor.UpdateFile();
    return StepResult::Done;
}

}  // namespace holter::installation
