// The shortcut step: the suite's main program on the current user's desktop, or on the desktop the run names.
#include "main/installation/installation_steps.h"
#include "main/installation/string_resources.h"
#include "platform/folder_paths.h"
#include "shell/shortcut.h"

namespace holter::installation {

StepOutcome ShortcutStep(RunContext& run) {
    const auto& resources = run.services.resources;
    const std::string product = resources.Text(kProductNameResource);
    // An installation for every user names its desktop; otherwise the user's own, as the shell says it now.
    const std::string& folder = run.choices.shortcut_folder;
    const shell::ShortcutPlace place = folder.empty() ? shell::spDesktop : shell::spFolder;
    shell::CreateShortcut(run.target + resources.Text(kMainProgramResource), place,
                          platform::without_trailing_separator(folder), "", "",
                          resources.Text(kProductKindResource) + " \"" + product + "\"", product, run.services.links,
                          run.services.registry);
    return StepResult::Done;
}

}  // namespace holter::installation
