// The shortcut step: the suite's main program on the current user's desktop.
#include "main/installation/installation_steps.h"
#include "main/installation/string_resources.h"
#include "shell/shortcut.h"

namespace holter::installation {

StepOutcome ShortcutStep(RunContext& run) {
    const auto& resources = run.services.resources;
    const std::string product = resources.Text(kProductNameResource);
    shell::CreateShortcut(run.target + resources.Text(kMainProgramResource), shell::spDesktop, "", "", "",
                          resources.Text(kProductKindResource) + " \"" + product + "\"", product, run.services.links,
                          run.services.registry);
    return StepResult::Done;
}

}  // namespace holter::installation
