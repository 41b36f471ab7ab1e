// The window keeps taking its messages during long work: between the blocks of a copy (a large file's
// line shows the share done) and while a child program runs (closing refused meanwhile); and a second
// press that reaches the window during a pump starts no second run.
#include <gtest/gtest.h>

#include <algorithm>

#include "installation/installation_fixture.h"

namespace holter::installation {
namespace {

using test::InstallationRig;

TEST(Responsiveness, ALargeCopyShowsItsShareAndEndsInThePlainText) {
    struct Case {
        std::uint64_t size;
        std::vector<std::string> shown;  // the database line at each pump during its copy
    } cases[] = {
        // 16 MiB in 4 MiB blocks: the share after each block.
        {std::uint64_t{16} << 20,
         {"Копирование файла NV3.FDB....", "Копирование файла NV3.FDB.... 25%", "Копирование файла NV3.FDB.... 50%",
          "Копирование файла NV3.FDB.... 75%", "Копирование файла NV3.FDB.... 100%"}},
        // Just below the threshold: the pumps happen, the line stays as it is.
        {(std::uint64_t{16} << 20) - 1,
         {"Копирование файла NV3.FDB....", "Копирование файла NV3.FDB....", "Копирование файла NV3.FDB....",
          "Копирование файла NV3.FDB....", "Копирование файла NV3.FDB...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        InstallationRig rig;
        rig.operations.add_file(rig.source("DTAfb\\NV3.FDB"), std::string(c.size, 'x'));
        rig.window.keep_pumped_lines = true;
        rig.Run();
        std::vector<std::string> shown;
        for (const auto& line : rig.window.last_line_at_pump)
            if (line.rfind("Копирование файла NV3.FDB", 0) == 0) shown.push_back(line);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rig.window.lines[2], "Копирование файла NV3.FDB....Завершено");
    }
}

TEST(Responsiveness, ACopyThatRaisesMidwayLeavesThePlainLine) {
    // A failure after the share was shown: the line goes back to its text without a share or an outcome.
    class BreakingOperations : public test::FakeFileOperations {
    public:
        using FakeFileOperations::FakeFileOperations;
        bool CopyOneFile(const std::string& Source, const std::string& /*Dest*/,
                         const platform::CopyProgress& progress = {}, const std::string& = {}) override {
            if (progress) progress(std::uint64_t{8} << 20, std::uint64_t{32} << 20);
            throw std::runtime_error("Read error in " + Source);
        }
    };
    InstallationRig rig;
    BreakingOperations operations(rig.files);
    auto services = rig.services();
    InstallationServices broken{services.files, operations, services.checks, services.fonts, services.registry, services.links,
                                services.xml, services.resources, services.display, services.process, services.setup};
    Installation installation(broken, rig.window, rig.observer);
    const InstallationOutcome outcome = installation.Run(rig.choices);
    EXPECT_EQ(outcome.kind, OutcomeKind::Error);
    ASSERT_GE(rig.window.lines.size(), 2u);
    EXPECT_EQ(rig.window.lines.end()[-2], "Копирование файла NV3.FDB....");  // then the undoing
}

TEST(Responsiveness, WaitsForChildProgramsPumpWithClosingRefused) {
    InstallationRig rig;
    rig.operations.wait_slices = 3;
    std::vector<std::string> seen;  // what each pump during a child program sees
    std::string running;
    rig.operations.on_program_start = [&](const std::string& program) { running = program; };
    rig.window.on_pump = [&] {
        if (!running.empty())
            seen.push_back(running.substr(running.rfind('\\') + 1) + (rig.window.close_allowed ? " open" : " refused"));
    };
    rig.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"FTDIDriverInstall.exe refused", "FTDIDriverInstall.exe refused",
                                              "FTDIDriverInstall.exe refused", "Install.cmd refused",
                                              "Install.cmd refused", "Install.cmd refused"}));
    EXPECT_TRUE(rig.window.close_allowed);
}

TEST(Responsiveness, ClosingIsAllowedAgainWhenAChildProgramCannotStart) {
    InstallationRig rig;
    rig.files.RemoveFile(rig.source("backup\\v010122\\Install.cmd"));
    EXPECT_EQ(rig.Run().kind, OutcomeKind::Error);
    EXPECT_TRUE(rig.window.close_allowed);
}

TEST(Responsiveness, ASecondPressDuringAPumpStartsNoSecondRun) {
    InstallationRig rig;
    Installation installation(rig.services(), rig.window, rig.observer);
    std::vector<OutcomeKind> nested;
    rig.window.on_pump = [&] {
        if (nested.empty()) nested.push_back(installation.Run(rig.choices).kind);
    };
    const InstallationOutcome outcome = installation.Run(rig.choices);
    EXPECT_EQ(outcome.kind, OutcomeKind::Completed);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], OutcomeKind::Stopped);
    EXPECT_EQ(std::count(rig.window.journal.begin(), rig.window.journal.end(), "page progress"), 1);
    EXPECT_FALSE(installation.running());
}

}  // namespace
}  // namespace holter::installation
