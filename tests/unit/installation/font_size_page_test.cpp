// "Изменить настройки" on the system font-size page: the system's font-size setup with "120", the
// restart question whatever it returned, and on Yes the restart request and the window's close.
#include <gtest/gtest.h>

#include "installation/installation_fixture.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {
namespace {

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
        EXPECT_EQ(rig.window.questions, (std::vector<std::string>{texts::kRestartQuestion}));
        EXPECT_EQ(rig.window.journal.back() == "close", c.closes);
        // Pressed again after No: the same call and question once more.
        installation.ChangeFontSize();
        EXPECT_EQ(rig.window.questions.size(), 2u);
    }
}

TEST(ChangeFontSize, TheQuestionIsThreeLinesJoinedByCarriageReturnAndLineFeed) {
    EXPECT_STREQ(texts::kRestartQuestion,
                 "Изменения в настройки внесены, для того чтобы они\r\nвступили в силу, требуется перзагрузить "
                 "операционную систему.\r\nВыполнить перезагрузку сейчас?");
}

}  // namespace
}  // namespace holter::installation
