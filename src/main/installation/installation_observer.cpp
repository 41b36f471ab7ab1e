/*
 * Maps each installation step to the fixed name that logs print, one case per enumerator, in the
 * enumeration's order.
 */
#include "main/installation/installation_observer.h"

namespace holter::installation {

// Returns a string literal, valid for the whole program; the caller never frees it.
const char* StepName(InstallStep step) {
    switch (step) {
        case InstallStep::Checks: return "Checks";
        case InstallStep::TargetFolder: return "TargetFolder";
        case InstallStep::Options: return "Options";
        case InstallStep::SettingsFiles: return "SettingsFiles";
        case InstallStep::DatabaseFolder: return "DatabaseFolder";
        case InstallStep::DatabaseFile: return "DatabaseFile";
        case InstallStep::EngineFiles: return "EngineFiles";
        case InstallStep::LanguageFiles: return "LanguageFiles";
        case InstallStep::EngineFunctions: return "EngineFunctions";
        case InstallStep::SuiteLibraries: return "SuiteLibraries";
        case InstallStep::LastNumber: return "LastNumber";
        case InstallStep::SecondBrand: return "SecondBrand";
        case InstallStep::Fonts: return "Fonts";
        case InstallStep::Driver: return "Driver";
        case InstallStep::Backup: return "Backup";
        case InstallStep::Updater: return "Updater";
        case InstallStep::Release: return "Release";
        case InstallStep::Shortcut: return "Shortcut";
        case InstallStep::Closing: return "Closing";
    }
    // Reached only for a value outside the enumeration, such as a cast integer; logs then show "?"
    // rather than raising, unlike the executor's step dispatch.
    return "?";
}

}  // namespace holter::installation
