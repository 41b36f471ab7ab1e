// The busy phase ends on every way out of its scope, before anything else happens.
#include <gtest/gtest.h>

#include <stdexcept>

#include "installation/installation_fixture.h"
#include "main/installation/busy_phase.h"

namespace holter::installation {
namespace {

// For each way out of the lambda (returning true, returning false, throwing), BusyPhase's
// constructor must log exactly "close refused" then "hourglass", and its destructor "default
// cursor" then "close allowed".
TEST(BusyPhase, EndsOnEveryWayOut) {
    enum class Way { LastStepDone, Stop, ErrorRaised };
    for (Way way : {Way::LastStepDone, Way::Stop, Way::ErrorRaised}) {
        SCOPED_TRACE(static_cast<int>(way));
        test::RecordingWindow window;
        std::vector<std::string> inside;
        const auto phase = [&]() -> bool {
            // A local object: its destructor runs while the exception unwinds, before the catch
            // block, so the handler already sees the cursor restored and closing allowed.
            const BusyPhase busy(window);
            // A snapshot taken while the phase is alive, so the constructor's entries are checked
            // apart from the destructor's.
            inside = window.journal;
            if (way == Way::Stop) return false;
            if (way == Way::ErrorRaised) throw std::runtime_error("raised");
            return true;
        };
        try {
            phase();
        } catch (const std::runtime_error&) {
            // What a handler does first sees the phase ended.
            EXPECT_FALSE(window.hourglass);
            EXPECT_TRUE(window.close_allowed);
        }
        EXPECT_EQ(inside, (std::vector<std::string>{"close refused", "hourglass"}));
        EXPECT_EQ(window.journal,
                  (std::vector<std::string>{"close refused", "hourglass", "default cursor", "close allowed"}));
    }
}

// The same three ways out, through a whole run.
TEST(BusyPhase, EndsOnEveryWayOutOfARun) {
    // arrange steers a whole Run to one outcome: nothing for Completed, a failed copy of
    // firebird.conf for Stopped, and an exception while copying from the source's Firebird folder
    // for Error.
    struct Case {
        const char* name;
        std::function<void(test::InstallationRig&)> arrange;
        OutcomeKind kind;
    } cases[] = {
        {"last step done", [](test::InstallationRig&) {}, OutcomeKind::Completed},
        {"a stop", [](test::InstallationRig& rig) { rig.operations.fail_copy_to(rig.target("firebird.conf")); },
         OutcomeKind::Stopped},
        {"an error raised",
         [](test::InstallationRig& rig) { rig.operations.throw_on_copy_from(rig.source("Firebird\\firebird.conf")); },
         OutcomeKind::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::InstallationRig rig;
        c.arrange(rig);
        bool hourglass_during_copies = false;
        // on_pump fires when the window pumps messages during the run. The flag records whether
        // any pump saw the hourglass on and closing refused, which shows the copies ran inside the
        // phase.
        rig.window.on_pump = [&] { hourglass_during_copies |= rig.window.hourglass && !rig.window.close_allowed; };
        EXPECT_EQ(rig.Run().kind, c.kind);
        EXPECT_TRUE(hourglass_during_copies);
        EXPECT_FALSE(rig.window.hourglass);
        EXPECT_TRUE(rig.window.close_allowed);
        const auto& journal = rig.window.journal;
        // The phase's end must be the two entries side by side: "close allowed" directly after the
        // first "default cursor".
        const auto ended = std::find(journal.begin(), journal.end(), "default cursor");
        ASSERT_NE(ended, journal.end());
        EXPECT_EQ(*(ended + 1), "close allowed");
    }
}

}  // namespace
}  // namespace holter::installation
