// "Изменить настройки" on the system font-size page: the system's font-size setup with "120", the
// restart question whatever it returned, and on Yes the restart request and the window's close.
#include <gtest/gtest.h>

#include <algorithm>

#include "installation/installation_fixture.h"

namespace holter::installation {
namespace {

// The question as the user reads it: three lines joined by CR LF.
constexpr char kShownQuestion[] =
    "Изменения в настройки внесены, для того чтобы они\r\nвступили в силу, требуется перзагрузить "
    "операционную систему.\r\nВыполнить перезагрузку сейчас?";

TEST(ChangeFontSize, AsksTheRestartQuestionWhateverTheSetupDid) {
    struct Case {
        bool setup_result;
        bool answer;
        std::vector<std::string> system;
        bool closes;
    } cases[] = {
        {true, true, {"SetupChangeFontSize 120", "RestartWindows"}, true},
        {false, true, {"SetupChangeFontSize 120", "RestartWindows"}, true},
        {true, false, {"SetupChangeFontSize 120"}, false},
        {false, false, {"SetupChangeFontSize 120"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setup " << c.setup_result << ", answer " << c.answer);
        test::InstallationRig rig;
        rig.setup.setup_result = c.setup_result;
        rig.window.answer = c.answer;
        Installation installation(rig.services(), rig.window, rig.observer);
        installation.ChangeFontSize();
        EXPECT_EQ(rig.setup.calls, c.system);
        EXPECT_EQ(rig.window.questions, (std::vector<std::string>{kShownQuestion}));
        EXPECT_EQ(rig.window.journal.front(), std::string("warning ") + kShownQuestion);  // warning style
        EXPECT_EQ(rig.window.journal.back() == "close", c.closes);
        // Pressed again: the same call and question once more.
        installation.ChangeFontSize();
        EXPECT_EQ(rig.window.questions, (std::vector<std::string>{kShownQuestion, kShownQuestion}));
        EXPECT_EQ(std::count(rig.setup.calls.begin(), rig.setup.calls.end(), "SetupChangeFontSize 120"), 2);
    }
}

}  // namespace
}  // namespace holter::installation
