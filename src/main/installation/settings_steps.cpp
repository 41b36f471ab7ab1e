// Steps of the target folder and the settings files: the folder itself, holter.ini's two options, the
// reference stores, the last-number file and the second brand's btooth.ini.
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "common/ini/ini_editor.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"
#include "shell/create_nsi.h"

namespace holter::installation {
namespace {

// Days from 30 December 1899, the day the record counts from, to the date.
std::int64_t days_since_1899(const platform::LocalDateTime& date) {
    using namespace std::chrono;
    const sys_days when{year{date.year} / date.month / date.day};
    return (when - sys_days{year{1899} / December / 30}).count();
}

void put_le(std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string LastNumberRecord(const platform::LocalDateTime& now) {
    const std::int64_t days = days_since_1899(now);
    const double seconds = now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
    const double date_time = static_cast<double>(days) + seconds / 86400.0;
    std::string record;
    put_le(record, 0, 2);
    put_le(record, 0, 4);
    put_le(record, std::bit_cast<std::uint64_t>(date_time), 8);
    return record;
}

StepOutcome TargetFolderStep(RunContext& run) {
    return CreateFolderOrStop(run, run.target, texts::kFolderCreated, texts::kFolderNotCreated);
}

StepOutcome OptionsStep(RunContext& run) {
    common::ini::IniEditor editor(run.services.files, run.target + "Settings\\holter.ini");
    editor.WriteInteger("options", "FilterType", 0);
    editor.WriteInteger("options", "HardwareType", 1);
    editor.UpdateFile();
    return StepResult::Done;
}

StepOutcome SettingsFilesStep(RunContext& run) {
    const int line = run.window.Append(texts::kSettingsFiles);
    run.window.Pump();
    shell::CreateNSIFiles(run.services.files, run.target + "Settings\\");
    run.window.Replace(line, std::string(texts::kSettingsFiles) + texts::kDone);
    return StepResult::Done;
}

StepOutcome LastNumberStep(RunContext& run) {
    const std::string folder = run.target + "Settings\\";
    const std::string path = folder + "lastnum.dta";
    if (!run.services.files.FolderExists(folder) || run.services.files.FileExists(path)) return StepResult::Done;
    try {
        // A new file beside it takes the name only when complete: the file is whole or absent.
        run.services.files.ReplaceWholeFile(path, LastNumberRecord(run.services.process.LocalNow()));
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
