#pragma once
// The installation as data: which steps run, in which phase, and which files each copy group moves.
// Pure functions of the user's choices; the executor (installation.cpp) runs what they return.
#include <string>
#include <string_view>
#include <vector>

#include "main/installation/installation_observer.h"

namespace holter::installation {

struct InstallationChoices;

// A run goes through three phases: before the busy phase (checks, target folder, holter.ini), the busy
// phase (closing refused, hourglass), and after it (default cursor). What the first two change can be
// undone; the third starts programs (the driver installer, the release script) that cannot.
struct PlannedPhase {
    bool busy = false;
    bool undoable = false;
    std::vector<InstallStep> steps;
};

// The steps the choices call for, in order. The driver step only with the driver chosen, the
// second-brand step only for the second brand.
std::vector<PlannedPhase> PlanInstallation(const InstallationChoices& choices);

// The database file, in the distribution's and the target's "DTAfb\".
inline constexpr std::string_view kDatabaseFile = "NV3.FDB";

// The engine's files of the chosen variant (item index 0: variant A, 12 files; any other: variant B,
// 10 files), in copy order.
std::vector<std::string_view> EngineFiles(int engine_variant);

// The engine's language files (into intl\), its function files (into udf\) and the suite's own
// function libraries (also into udf\), in copy order.
std::vector<std::string_view> LanguageFiles();
std::vector<std::string_view> EngineFunctionFiles();
std::vector<std::string_view> SuiteLibraryFiles();

// One file copy of the database and engine groups, with its paths joined by plain concatenation.
struct FileCopy {
    std::string name;  // the bare file name, as the copy line shows it
    std::string source;
    std::string dest;
};

// The copies of one group (DatabaseFile, EngineFiles, LanguageFiles, EngineFunctions, SuiteLibraries)
// from the distribution folder into the target folder (both end in "\").
std::vector<FileCopy> PlanCopies(InstallStep group, const std::string& distribution, const std::string& target,
                                 int engine_variant);

}  // namespace holter::installation
