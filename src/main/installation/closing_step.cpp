// The closing step: the way out of the installer, or the font-size page on a small-font screen.
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {

bool IsSmallFontScreen(const platform::Display& display) { return display.LogicalDpi() < 100; }

StepOutcome ClosingStep(RunContext& run) {
    run.window.EnableExit();
    if (IsSmallFontScreen(run.services.display))
        run.window.ShowFontSizePage();
    else if (run.window.Confirm(texts::kClosingQuestion))
        run.window.RequestClose();
    return StepResult::Done;
}

}  // namespace holter::installation
