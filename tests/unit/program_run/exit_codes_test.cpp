// Exit codes: a silent run tells every outcome; a run with the wizard ends with 0 unless its command
// line was not understood.
#include <gtest/gtest.h>

#include "main/program_run/exit_codes.h"

using namespace holter::program_run;

TEST(ExitCodes, EveryOutcomeInBothModes) {
    const struct {
        Outcome outcome;
        int silent;
        int wizard;
    } cases[] = {
        {Outcome::Installed, 0, 0},
        {Outcome::InstalledRestartNeeded, 3010, 0},
        {Outcome::Failed, 1603, 0},
        {Outcome::AlreadyRunning, 1618, 0},
        {Outcome::BadCommandLine, 1639, 1639},
        {Outcome::HelpShown, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExitCodeFor(c.outcome, true), c.silent) << static_cast<int>(c.outcome);
        EXPECT_EQ(ExitCodeFor(c.outcome, false), c.wizard) << static_cast<int>(c.outcome);
    }
}
