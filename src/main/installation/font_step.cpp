// The fonts step: the suite's TrueType fonts, each installed font logged by the font installation.
#include "main/installation/fonts/font_installation.h"
#include "main/installation/installation_steps.h"

namespace holter::installation {

StepOutcome FontsStep(RunContext& run) {
    installation::FontPorts ports{run.services.operations, run.services.files, run.services.fonts, run.services.registry,
                          run.window};
    try {
        installation::InstallFonts(run.distribution, ports);
    } catch (const std::exception& error) {
        // The suite still runs with the system's own fonts: the installation goes on.
        return {StepResult::Failed, error.what()};
    }
    return StepResult::Done;
}

}  // namespace holter::installation
