/*
 * Checks PlanRemoval, which takes the install record and a listing of the folder as it is now and
 * returns a RemovalPlan with separate decision lists for files and for folders. Most cases sit in
 * one parameterised table. Each row runs PlanRemoval, picks the files or folders list by the
 * expected decision's folder flag, finds the decision for the expected path and compares it whole,
 * so verdict and reason must both match. Three standalone tests then check the order of folder
 * decisions, that the uninstaller's own files stay out of the plan, and that a path gets one
 * decision however often it appears.
 */
#include "main/uninstall/removal_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace holter::uninstall {
namespace {

using platform::TreeEntry;

// Every recorded file gets this stamp, and listed files get it too unless a row passes another.
// ChangedSize differs from it only in the first number and ChangedTimeOnly only in the second;
// either difference alone makes the file count as changed.
constexpr platform::FileStamp kLaidDown{100, 5000};

// One row: how a path stands in the record and in the folder now, and what becomes of it.
struct PlanCase {
    // Becomes the gtest name of the row through the suite's name generator, so every row needs a
    // distinct name made only of letters and digits.
    const char* name;
    InstallRecord record;
    std::vector<TreeEntry> now;
    // Only its path and folder flag are used to locate the decision; once found, the whole
    // decision is compared.
    Decision expected;
};

// A listed entry carries a path, a flag set only for folders, and a stamp; folders get a
// value-initialised stamp.
TreeEntry file(const std::string& path, platform::FileStamp stamp = kLaidDown) { return {path, false, stamp}; }
TreeEntry folder(const std::string& path) { return {path, true, {}}; }
// Builds a record in which every file carries kLaidDown, so a listed file made with the default
// stamp matches it exactly; folders are taken as given.
InstallRecord files(std::vector<std::string> paths, std::vector<std::string> folders = {}) {
    InstallRecord record;
    for (auto& path : paths) record.files.push_back({path, kLaidDown});
    record.folders = std::move(folders);
    return record;
}

// Lets gtest print a failing row by its name instead of as raw bytes.
void PrintTo(const PlanCase& row, std::ostream* out) { *out << row.name; }

class RemovalPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RemovalPlanTable, DecidesAsTheTableSays) {
    const PlanCase& row = GetParam();
    const RemovalPlan plan = PlanRemoval(row.record, row.now);
    // The expected decision's folder flag picks which of the two lists to search.
    const auto& decisions = row.expected.folder ? plan.folders : plan.files;
    const auto found = std::find_if(decisions.begin(), decisions.end(),
                                    [&](const Decision& d) { return d.path == row.expected.path; });
    // ASSERT rather than EXPECT, so a missing decision ends the row before the dereference below.
    ASSERT_NE(found, decisions.end()) << "no decision for " << row.expected.path;
    EXPECT_EQ(*found, row.expected);
}

// Rows worth noting: a record path matches a listed path in another letter case, and the decision
// keeps the record's spelling. An unrecorded file under a database folder gets the database reason
// rather than not_recorded, even in lower case. The install log is kept with its own reason even
// with a changed stamp. A missing database file is absent with the database reason. A folder is
// removed only when nothing kept is left in it; an unrecorded empty subfolder counts as kept,
// while an emptied recorded subfolder does not hold its parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalPlanTable,
    ::testing::Values(
        PlanCase{"UnchangedFile", files({"udf\\fbudf.dll"}), {folder("udf"), file("udf\\fbudf.dll")},
                 {"udf\\fbudf.dll", false, Verdict::remove, Reason::unchanged}},
        PlanCase{"ChangedSize", files({"firebird.conf"}), {file("firebird.conf", {101, 5000})},
                 {"firebird.conf", false, Verdict::keep, Reason::changed}},
        PlanCase{"ChangedTimeOnly", files({"firebird.conf"}), {file("firebird.conf", {100, 5001})},
                 {"firebird.conf", false, Verdict::keep, Reason::changed}},
        PlanCase{"MissingFile", files({"gbak.exe"}), {},
                 {"gbak.exe", false, Verdict::absent, Reason::missing}},
        PlanCase{"FileBecameAFolder", files({"gbak.exe"}), {folder("gbak.exe")},
                 {"gbak.exe", false, Verdict::absent, Reason::missing}},
        PlanCase{"RecordComparesPathsAsWindows", files({"UDF\\FBUDF.DLL"}), {file("udf\\fbudf.dll")},
                 {"UDF\\FBUDF.DLL", false, Verdict::remove, Reason::unchanged}},
        PlanCase{"ClinicsOwnFile", files({}), {file("Отчёты\\пациент.pdf", {7, 7})},
                 {"Отчёты\\пациент.pdf", false, Verdict::keep, Reason::not_recorded}},
        // The database and the settings stay even though the installation laid them down unchanged.
        PlanCase{"DatabaseFile", files({"DTAfb\\NV3.FDB"}), {folder("DTAfb"), file("DTAfb\\NV3.FDB")},
                 {"DTAfb\\NV3.FDB", false, Verdict::keep, Reason::database}},
        PlanCase{"DatabaseFolder", files({}, {"DTAfb"}), {folder("DTAfb")},
                 {"DTAfb", true, Verdict::keep, Reason::database}},
        PlanCase{"DatabaseCopyOfTheClinic", files({}), {file("dtafb\\NV3-копия.FDB")},
                 {"dtafb\\NV3-копия.FDB", false, Verdict::keep, Reason::database}},
        PlanCase{"SettingsIni", files({"Settings\\holter.ini"}), {file("Settings\\holter.ini")},
                 {"Settings\\holter.ini", false, Verdict::keep, Reason::settings}},
        PlanCase{"LanguageFile", files({"Settings\\EngView.lng"}), {file("Settings\\EngView.lng")},
                 {"Settings\\EngView.lng", false, Verdict::keep, Reason::settings}},
        PlanCase{"ReferenceStore", files({"Settings\\uca.nsi"}), {file("Settings\\uca.nsi")},
                 {"Settings\\uca.nsi", false, Verdict::keep, Reason::settings}},
        PlanCase{"LastNumber", files({"Settings\\lastnum.dta"}), {file("Settings\\lastnum.dta")},
                 {"Settings\\lastnum.dta", false, Verdict::keep, Reason::settings}},
        PlanCase{"SettingsFolder", files({}, {"Settings"}), {folder("Settings")},
                 {"Settings", true, Verdict::keep, Reason::settings}},
        PlanCase{"InstallLog", files({"install.log"}), {file("install.log", {900, 1})},
                 {"install.log", false, Verdict::keep, Reason::install_log}},
        PlanCase{"MissingDatabaseIsNoFault", files({"DTAfb\\NV3.FDB"}), {},
                 {"DTAfb\\NV3.FDB", false, Verdict::absent, Reason::database}},
        PlanCase{"FolderLeftEmpty", files({"udf\\fbudf.dll"}, {"udf"}), {folder("udf"), file("udf\\fbudf.dll")},
                 {"udf", true, Verdict::remove, Reason::emptied}},
        PlanCase{"FolderWithAChangedFile", files({"udf\\fbudf.dll"}, {"udf"}),
                 {folder("udf"), file("udf\\fbudf.dll", {1, 1})},
                 {"udf", true, Verdict::keep, Reason::holds_files}},
        PlanCase{"FolderWithTheClinicsFile", files({"udf\\fbudf.dll"}, {"udf"}),
                 {folder("udf"), file("udf\\fbudf.dll"), file("udf\\своя.dll")},
                 {"udf", true, Verdict::keep, Reason::holds_files}},
        PlanCase{"FolderWithTheClinicsEmptyFolder", files({}, {"backup"}), {folder("backup"), folder("backup\\старое")},
                 {"backup", true, Verdict::keep, Reason::holds_files}},
        PlanCase{"NestedFoldersLeftEmpty", files({"backup\\v010121\\Install.cmd"}, {"backup", "backup\\v010121"}),
                 {folder("backup"), folder("backup\\v010121"), file("backup\\v010121\\Install.cmd")},
                 {"backup", true, Verdict::remove, Reason::emptied}},
        PlanCase{"MissingFolder", files({}, {"intl"}), {},
                 {"intl", true, Verdict::absent, Reason::missing}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three nested recorded folders with no files: all three are emptied and removed, and the list
// puts the deepest first and the top one last, so each folder comes after the folders inside it.
TEST(RemovalPlan, RemovesDeeperFoldersFirst) {
    const InstallRecord record = files({}, {"backup", "backup\\v010121", "backup\\v010121\\docs"});
    const RemovalPlan plan =
        PlanRemoval(record, {folder("backup"), folder("backup\\v010121"), folder("backup\\v010121\\docs")});
    ASSERT_EQ(plan.folders.size(), 3u);
    EXPECT_EQ(plan.folders[0].path, "backup\\v010121\\docs");
    EXPECT_EQ(plan.folders[2].path, "backup");
    for (const auto& decision : plan.folders) EXPECT_EQ(decision.verdict, Verdict::remove) << decision.path;
}

TEST(RemovalPlan, LeavesTheUninstallersOwnFilesOutAndCountsThemAsGone) {
    // Uninstall.exe and the record lie in the root; they are removed last, by the uninstaller itself.
    InstallRecord record = files({"Uninstall.exe"}, {"sub"});
    // Uninstall.rec is only in the listing, with a stamp of its own, yet it gets no not_recorded
    // decision either; sub is still removed.
    const RemovalPlan plan = PlanRemoval(record, {file("Uninstall.exe"), file("Uninstall.rec", {3, 3}), folder("sub")});
    EXPECT_TRUE(plan.files.empty());
    ASSERT_EQ(plan.folders.size(), 1u);
    EXPECT_EQ(plan.folders[0].verdict, Verdict::remove);
}

TEST(RemovalPlan, ListsEveryUnrecordedFileOnce) {
    // a.dll is recorded twice and b.txt not at all; each still gets exactly one decision, with
    // a.dll's first.
    const RemovalPlan plan = PlanRemoval(files({"a.dll", "a.dll"}), {file("a.dll"), file("b.txt")});
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0], (Decision{"a.dll", false, Verdict::remove, Reason::unchanged}));
    EXPECT_EQ(plan.files[1], (Decision{"b.txt", false, Verdict::keep, Reason::not_recorded}));
}

}  // namespace
}  // namespace holter::uninstall
