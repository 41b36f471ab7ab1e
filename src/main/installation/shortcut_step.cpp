// The shortcut step: the suite's main program on the current user's desktop.
#include "main/installation/installation_steps.h"
#include "shell/shortcut.h"

namespace holter::installation {

StepOutcome ShortcutStep(RunContext& run) {
    const auto& resources = run.services.resources;
    const std::string product = resources.text(1);
    shell::CreateShortcut(run.target + resources.text(4), shell::spDesktop, "", "", "",
                          resources.text(2) + " \"" + product + "\"", product, run.services.links,
                          run.services.registry);
    return StepResult::Done;
}

}  // namespace holter::installation
