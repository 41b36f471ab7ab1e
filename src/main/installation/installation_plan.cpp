/*
 * Turns the user's choices into the run's ordered steps, and each copy group into concrete file
 * copies. PlanInstallation builds the three phases. The name-list functions give each group's
 * files in copy order, and PlanCopies pairs such a list with its source and destination folders.
 * Nothing is kept between calls, so each result depends only on the arguments.
 */
#include "main/installation/installation_plan.h"

#include <stdexcept>

#include "main/installation/installation.h"

namespace holter::installation {

std::vector<PlannedPhase> PlanInstallation(const InstallationChoices& choices) {
    using enum InstallStep;
    // The before phase is not busy yet undoable, so a stop during the checks, target folder or
    // options step can still be rolled back.
    PlannedPhase before{false, true, {Checks, TargetFolder, Options}};
    PlannedPhase busy{true, true,
                      {SettingsFiles, DatabaseFolder, DatabaseFile, EngineFiles, LanguageFiles, EngineFunctions,
                       SuiteLibraries, LastNumber}};
    if (choices.second_brand) busy.steps.push_back(SecondBrand);
    PlannedPhase after{false, false, {Fonts}};
    // When chosen, Driver lands between Fonts and Backup. The after phase then has seven steps
    // instead of six.
    if (choices.install_driver) after.steps.push_back(Driver);
    after.steps.insert(after.steps.end(), {Backup, Updater, Release, Shortcut, Closing});
    return {before, busy, after};
}

std::vector<std::string_view> EngineFiles(int engine_variant) {
    // Only 0 selects variant A; any other value, negative ones included, selects variant B. Seven
    // shared names, two runtime files and firebird.msg make 10, and variant A adds two more for
    // 12.
    const bool variant_a = engine_variant == 0;
    std::vector<std::string_view> files{"aliases.conf", "firebird.conf", "fbclient.Dll", "ib_util.Dll",
                                        "icudt30.Dll",  "icuin30.Dll",   "icuuc30.Dll"};
    // The Microsoft runtime that goes with the engine: 8.0 for variant A, 7.1 for variant B.
    files.push_back(variant_a ? "msvcp80.Dll" : "msvcp71.Dll");
    files.push_back(variant_a ? "msvcr80.Dll" : "msvcr71.Dll");
    files.push_back("firebird.msg");
    if (variant_a) files.insert(files.end(), {"gbak.exe", "gds32.dll"});
    return files;
}

std::vector<std::string_view> LanguageFiles() { return {"fbintl.conf", "fbintl.dll"}; }

std::vector<std::string_view> EngineFunctionFiles() {
    return {"fbudf.dll", "ib_udf.dll", "fbudf.sql", "ib_udf.sql", "ib_udf2.sql"};
}

std::vector<std::string_view> SuiteLibraryFiles() { return {"Arvel.Dll", "Bostra.Dll", "Cindel.Dll", "Dravon.Dll"}; }

std::vector<FileCopy> PlanCopies(InstallStep group, const std::string& distribution, const std::string& target,
                                 int engine_variant) {
    std::vector<std::string_view> names;
    std::string from, to;
    switch (group) {
        case InstallStep::DatabaseFile:
            names = {kDatabaseFile};
            from = distribution + "DTAfb\\";
            to = target + "DTAfb\\";
            break;
        case InstallStep::EngineFiles:
            names = EngineFiles(engine_variant);
            from = distribution + "Firebird\\";
            to = target;
            break;
        case InstallStep::LanguageFiles:
            names = LanguageFiles();
            from = distribution + "Firebird\\intl\\";
            to = target + "intl\\";
            break;
        case InstallStep::EngineFunctions:
            names = EngineFunctionFiles();
            from = distribution + "Firebird\\udf\\";
            to = target + "udf\\";
            break;
        case InstallStep::SuiteLibraries:
            names = SuiteLibraryFiles();
            from = distribution + "UDF\\";
            to = target + "udf\\";
            break;
        // Any other step, such as Checks or Fonts, has no copies and throws.
        default:
            throw std::logic_error(std::string("No copies planned for step ") + StepName(group));
    }
    std::vector<FileCopy> copies;
    // Paths are joined as plain text, so both folders must end in a backslash: with distribution
    // D:\dist\, DatabaseFile gives the source D:\dist\DTAfb\NV3.FDB.
    for (std::string_view name : names) copies.push_back({std::string(name), from + std::string(name), to + std::string(name)});
    return copies;
}

}  // namespace holter::installation
