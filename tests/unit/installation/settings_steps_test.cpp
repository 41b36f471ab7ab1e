// The last-number record and how its file is written: whole or absent, and never over an existing one.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "installation/installation_fixture.h"
#include "main/installation/installation_steps.h"

namespace holter::installation {
namespace {

double date_of(const std::string& record) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(record[6 + static_cast<size_t>(i)]);
    return std::bit_cast<double>(bits);
}

TEST(LastNumberRecord, IsFourteenBytesWithTheDateAsDaysSince1899) {
    struct Case {
        platform::LocalDateTime now;
        double days;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{2000, 1, 1, 6, 0, 0, 0}, 36526.25},
        {{2024, 3, 5, 18, 0, 0, 0}, 45356.75},
        {{2021, 9, 15, 12, 30, 36, 0}, 44454.521250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const std::string record = LastNumberRecord(c.now);
        ASSERT_EQ(record.size(), 14u);
        EXPECT_EQ(record.substr(0, 6), std::string(6, '\0'));
        EXPECT_NEAR(date_of(record), c.days, 1e-9);
    }
}

TEST(LastNumberFile, IsWrittenWholeInOneReplacementOrNotAtAll) {
    test::InstallationRig written;
    written.Run();
    EXPECT_EQ(written.files.content(written.target("Settings\\lastnum.dta"))->size(), 14u);

    // A file that cannot be written is left absent; the run goes on and the observer hears why.
    test::InstallationRig refused;
    refused.files.make_unwritable(refused.target("Settings\\lastnum.dta"));
    EXPECT_EQ(refused.Run().kind, OutcomeKind::Completed);
    EXPECT_FALSE(refused.files.FileExists(refused.target("Settings\\lastnum.dta")));
    const auto last_number = std::find_if(refused.observer.ended.begin(), refused.observer.ended.end(),
                                          [](const StepEnded& e) { return e.step == InstallStep::LastNumber; });
    ASSERT_NE(last_number, refused.observer.ended.end());
    EXPECT_EQ(last_number->result, StepResult::Failed);
    EXPECT_NE(last_number->error.find("lastnum.dta"), std::string::npos);
    EXPECT_TRUE(refused.window.errors.empty());
}

TEST(LastNumberFile, GoesThroughTheReplacementThatKeepsAFileWholeOrAbsent) {
    // The file system's ReplaceWholeFile writes a new file beside the target and renames it: count its use.
    test::InstallationRig rig;
    const int before = rig.files.replacements();
    rig.Run();
    // holter.ini (the INI editor saves through it too), the release level and lastnum.dta.
    EXPECT_GE(rig.files.replacements() - before, 2);
    test::InstallationRig kept;
    kept.files.add_file(kept.target("Settings\\lastnum.dta"), "old");
    const int kept_before = kept.files.replacements();
    kept.Run();
    EXPECT_EQ(rig.files.replacements() - before, kept.files.replacements() - kept_before + 1);
}

}  // namespace
}  // namespace holter::installation
