/*
 * Drives an InstallRecorder through the step events an installation reports and checks what it
 * leaves behind: the record of folders, files, shortcuts and list entries, the copied uninstaller
 * and the entry's values. Fake file tree, file system, file operations and registry hold the
 * machine's state, and small local classes supply the resource texts, the release document and an
 * observer that collects every forwarded event. The recorder must see TargetFolder begin before
 * anything is laid down and Closing begin afterwards: what appears in the tree between the two is
 * what the record lists. Each test reads the written record back through ParseRecord to compare
 * it.
 */
#include "main/uninstall/install_recorder.h"

#include <gtest/gtest.h>

#include <map>

#include "fakes/fake_file_operations.h"
#include "main/installation/string_resources.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_file_tree.h"
#include "fakes/fake_registry.h"

namespace holter::uninstall {
namespace {

using installation::InstallStep;
using platform::RegistryHive;

// The target ends with a separator; the key and the uninstall command show it without one, as
// C:/Холтер and /DIR=C:\Холтер.
const std::string kTarget = "C:\\Холтер\\";
// Its content, "MZ installer", is what the uninstaller copy must hold afterwards, wherever it
// lands.
const std::string kInstaller = "D:\\Дистрибутив\\Install.exe";
// SetUp stores this as the user's Desktop under Shell Folders, which is where the fixture's
// recorder finds the shortcut when no shortcut_folder is given.
const std::string kDesktop = "C:\\users\\Врач\\Desktop";
const std::string kLink = kDesktop + "\\Ордалин.lnk";
// The product's own entry key, used as long as no other folder's installation holds it.
const std::string kKey = std::string(kUninstallKeyRoot) + "Ордалин";
// Where a machine-wide entry's uninstaller and record go: only administrators may change it.
const std::string kHome = "C:\\Program Files\\Ордалин\\C_Холтер\\";

// Resource texts the recorder reads; the publisher and the main program show up in the entry's
// Publisher and DisplayIcon.
class Resources : public platform::ProgramResources {
public:
    std::string Text(int id) const override {
        static const std::map<int, std::string> table = {
            {installation::kProductNameResource, "Ордалин"}, {installation::kProductKindResource, "Комплекс"},
            {installation::kMainProgramResource, "Kabinet.exe"}, {installation::kPublisherResource, "ООО «Поставщик»"}};
        // Any id outside the table gives an empty string rather than failing.
        const auto found = table.find(id);
        return found == table.end() ? std::string() : found->second;
    }
    std::optional<std::string> RawData(const std::string&) const override { return std::nullopt; }
};

// ReleaseInfo as the release step leaves it: its Level holds the release.
class ReleaseInfo : public platform::XmlDocument {
public:
    // Becomes the entry's DisplayVersion; one test sets another level to see the entry updated.
    std::string level = "010121";
    // The path the recorder loaded, checked to be ReleaseInfo in the target folder.
    std::string loaded;
    void Load(const std::string& path) override { loaded = path; }
    // Only the /ROOT element can be selected, so Level is read under it.
    bool SelectElement(const std::string& path) override { return path == "/ROOT"; }
    std::optional<std::string> ChildValue(const std::string& name) override {
        return name == "Level" ? std::optional<std::string>(level) : std::nullopt;
    }
    bool SetChildValue(const std::string&, const std::string&) override { return false; }
    std::string DocumentText() override { return {}; }
};

// The run's own observer: what reaches it.
class Watcher : public installation::InstallationObserver {
public:
    // Steps in the order their events reached the observer, used to check forwarding and that the
    // run still reached Closing.
    std::vector<InstallStep> begun, ended;
    // A failing record or a damaged earlier record each add one text here while the run goes on.
    std::vector<std::string> errors;
    void OnStepBegins(const installation::StepBegins& b) override { begun.push_back(b.step); }
    void OnStepEnded(const installation::StepEnded& e) override { ended.push_back(e.step); }
    void OnErrorReported(const installation::ErrorReported& r) override { errors.push_back(r.text); }
    void OnChecksPassed(const installation::ChecksPassed& p) override { checked = p.files_checked; }
    void OnChangesUndone(const installation::ChangesUndone& u) override { restored = u.restored; }
    void OnChangesKept(const installation::ChangesKept& k) override { kept = k.old_copies_left; }
    // Copied from the checks and undo events, so a test can see their numbers arrive unchanged.
    int checked = 0, restored = 0;
    std::vector<std::string> kept;
};

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file system holds the installer, the target and the Program Files root under which
        // the protected folder for the uninstaller and record is made.
        files.add_folder("D:\\Дистрибутив");
        files.add_folder("C:\\Холтер");
        files.add_folder("C:\\Program Files");
        files.add_file(kInstaller, "MZ installer");
        registry.set_user_text("Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Desktop",
                               kDesktop);
        // Settings and Своё.txt exist before the run, so neither appears in any record; a file
        // later added under Settings is recorded by its relative path although the folder is not.
        tree.add_folder("C:\\Холтер");
        tree.add_folder(kTarget + "Settings");  // the folder page made it before the run
        tree.add_file(kTarget + "Своё.txt", {5, 5});
    }

    // One run as the sequence reports it, with what each part lays down.
    void run(const std::function<void()>& steps, const std::function<void()>& script) {
        // Beginning TargetFolder fixes what counts as already there; everything added after it is
        // taken as laid down by the run.
        recorder.OnStepBegins({InstallStep::TargetFolder});
        steps();
        // The script's files arrive during the Release step and are recorded like the others.
        recorder.OnStepBegins({InstallStep::Release});
        script();
        recorder.OnStepEnded({InstallStep::Release, installation::StepResult::Done, ""});
        // Every test checks the record, uninstaller copy and entry only after Closing has begun.
        recorder.OnStepBegins({InstallStep::Closing});
    }

    // Reads the record from the protected folder; value() throws if none was written there,
    // failing the test.
    InstallRecord written() const { return ParseRecord(files.content(kHome + kRecordFileName).value()); }

    test::FakeFileSystem files;
    test::FakeFileOperations operations{files};
    test::FakeFileTree tree;
    test::FakeRegistry registry;
    Resources resources;
    ReleaseInfo xml;
    Watcher watcher;
    // The recorder passes events on to watcher; the lambda gives the target folder when asked,
    // kInstaller is the file copied as the uninstaller, and Program Files is the root of the
    // protected folder.
    InstallRecorder recorder{watcher, {tree, files, operations, registry, resources, xml, "C:\\Program Files"},
                              [] { return kTarget; }, kInstaller};
};

// Another folder's installation holds the product's entry: this folder gets an entry of its own, and the
// other one is left exactly as it was, so that removing either never removes the other's.
TEST_F(RecorderTest, ASecondFolderGetsAnEntryOfItsOwn) {
    // The product's key, made for the machine and pointing at another folder, so this installation
    // may not take it over.
    ASSERT_TRUE(registry.CreateKey(platform::RegistryHive::machine, kKey));
    registry.WriteText(platform::RegistryHive::machine, kKey, "InstallLocation", "D:\\Другая папка");
    run([&] { tree.add_file(kTarget + "Settings\\holter.ini", {40, 1}); }, [] {});

    const std::string own_key = kKey + " (C:/Холтер)";
    EXPECT_EQ(written().entries, (std::vector<RecordedEntry>{{platform::RegistryHive::machine, own_key}}));
    EXPECT_EQ(registry.values(platform::RegistryHive::machine, own_key).at("DisplayName").first,
              "Ордалин (C:\\Холтер)");
    // One value means the other installation's key got nothing added beside its InstallLocation.
    EXPECT_EQ(registry.values(platform::RegistryHive::machine, kKey).size(), 1u);
    EXPECT_EQ(registry.ReadText(platform::RegistryHive::machine, kKey, "InstallLocation"), "D:\\Другая папка");
}

// An installation for every user (/ALLUSERS, or as the system account) puts the shortcut on the public
// desktop: that is the one recorded, for the removal to take there.
TEST_F(RecorderTest, AnInstallationForEveryUserRecordsTheShortcutOnThePublicDesktop) {
    const std::string public_link = "C:\\Users\\Public\\Desktop\\Ордалин.lnk";
    // A separate recorder, built like the fixture's except that shortcut_folder points at the
    // public desktop.
    RecorderServices services{tree, files, operations, registry, resources, xml, "C:\\Program Files"};
    services.shortcut_folder = "C:\\Users\\Public\\Desktop";
    InstallRecorder for_everyone{watcher, services, [] { return kTarget; }, kInstaller};
    for_everyone.OnStepBegins({InstallStep::TargetFolder});
    // Both shortcuts appear during the run, but only the one in shortcut_folder is recorded.
    tree.add_file(public_link, {900, 3});
    tree.add_file(kLink, {800, 2});  // the user's own desktop has one of an earlier installation
    for_everyone.OnStepBegins({InstallStep::Closing});
    EXPECT_EQ(written().shortcuts, (std::vector<RecordedFile>{{public_link, {900, 3}}}));
}

TEST_F(RecorderTest, RecordsWhatTheRunAndTheScriptLaidDownWithTheShortcutAndTheEntry) {
    run(
        [&] {
            tree.add_file(kTarget + "Settings\\holter.ini", {40, 1});
            tree.add_folder(kTarget + "udf");
            tree.add_file(kTarget + "udf\\fbudf.dll", {7, 2});
            tree.add_file(kLink, {900, 3});
        },
        [&] { tree.add_file(kTarget + "Kabinet.exe", {8, 4}); });

    // Folders and files are relative to the target and listed in name order, not the order they
    // were added; the shortcut keeps its full path; Settings and Своё.txt stay out as they predate
    // the run.
    InstallRecord expected;
    expected.folders = {"udf"};
    expected.files = {{"Kabinet.exe", {8, 4}}, {"Settings\\holter.ini", {40, 1}}, {"udf\\fbudf.dll", {7, 2}}};
    expected.shortcuts = {{kLink, {900, 3}}};
    expected.entries = {{RegistryHive::machine, kKey}};
    EXPECT_EQ(written(), expected);
    // recorded() returns the same record that was written to disk.
    EXPECT_EQ(recorder.recorded(), expected);

    // With the machine's list writable, the uninstaller and record go to the protected folder and
    // neither is left in the target.
    EXPECT_EQ(files.content(kHome + kUninstallerFileName), "MZ installer");
    EXPECT_FALSE(files.FileExists(kTarget + kUninstallerFileName));
    EXPECT_FALSE(files.FileExists(kTarget + kRecordFileName));
    EXPECT_EQ(recorder.uninstaller_home(), kHome);
    // The release level comes from ReleaseInfo in the target folder.
    EXPECT_EQ(xml.loaded, kTarget + "ReleaseInfo");
    const auto& values = registry.values(RegistryHive::machine, kKey);
    EXPECT_EQ(values.at("DisplayVersion").first, "010121");
    EXPECT_EQ(values.at("Publisher").first, "ООО «Поставщик»");
    EXPECT_EQ(values.at("DisplayIcon").first, kTarget + "Kabinet.exe");
    // The entry's command runs the protected uninstaller and tells it the installation folder.
    EXPECT_EQ(values.at("UninstallString").first, "\"" + kHome + "Uninstall.exe\" /UNINSTALL \"/DIR=C:\\Холтер\"");
    EXPECT_EQ(values.at("EstimatedSize").second, 1u);  // 55 bytes of files, rounded up to one KiB
}

TEST_F(RecorderTest, HandsEveryEventOnToTheRunsOwnObserver) {
    // Each step event is passed on in the order it came, and none is dropped.
    run([] {}, [] {});
    EXPECT_EQ(watcher.begun, (std::vector<InstallStep>{InstallStep::TargetFolder, InstallStep::Release, InstallStep::Closing}));
    EXPECT_EQ(watcher.ended, std::vector<InstallStep>{InstallStep::Release});
    EXPECT_TRUE(watcher.errors.empty());
    // The events of the checks and of undoing, which the installation log writes down.
    recorder.OnChecksPassed({31, 0, std::nullopt, 5});
    recorder.OnChangesUndone({24, 0, {}});
    recorder.OnChangesKept({{"C:\\Холтер\\fbclient.Dll.~1.old"}});
    // 31 is the files_checked field of the checks event and 24 the restored count of the undo
    // event.
    EXPECT_EQ(watcher.checked, 31);
    EXPECT_EQ(watcher.restored, 24);
    EXPECT_EQ(watcher.kept, std::vector<std::string>{"C:\\Холтер\\fbclient.Dll.~1.old"});
}

TEST_F(RecorderTest, ARepeatedInstallationMergesIntoTheRecordAndUpdatesTheEntry) {
    InstallRecord earlier;
    earlier.folders = {"backup"};
    earlier.files = {{"backup\\Install.cmd", {3, 3}}, {"udf\\fbudf.dll", {7, 1}}};
    earlier.entries = {{RegistryHive::user, kKey}};
    // The earlier record lies in the target folder; it is read from there, merged, and the result
    // written to the protected folder.
    files.add_file(kTarget + kRecordFileName, FormatRecord(earlier));
    // udf and its library exist before the run, so the folder is not new; the run then replaces
    // the library, changing its second value from 1 to 9.
    tree.add_folder(kTarget + "udf");
    tree.add_file(kTarget + "udf\\fbudf.dll", {7, 1});
    xml.level = "150921";

    run([&] { tree.add_file(kTarget + "udf\\fbudf.dll", {7, 9}); }, [] {});

    const InstallRecord record = written();
    // backup stays from the earlier record though this run never touched it, and udf is still not
    // listed.
    EXPECT_EQ(record.folders, std::vector<std::string>{"backup"});
    // Install.cmd is kept from the earlier record; fbudf.dll takes this run's {7, 9}.
    EXPECT_EQ(record.files, (std::vector<RecordedFile>{{"backup\\Install.cmd", {3, 3}}, {"udf\\fbudf.dll", {7, 9}}}));
    // The earlier entry (for the user) and this run's (for the machine) are both removed later.
    EXPECT_EQ(record.entries, (std::vector<RecordedEntry>{{RegistryHive::user, kKey}, {RegistryHive::machine, kKey}}));
    // The machine entry now shows the new level.
    EXPECT_EQ(registry.values(RegistryHive::machine, kKey).at("DisplayVersion").first, "150921");
}

TEST_F(RecorderTest, ADamagedEarlierRecordIsReplacedAndTheLogSaysSo) {
    // A header and one folder line, then nothing: the record breaks off, so it is reported and
    // replaced.
    files.add_file(kTarget + kRecordFileName, "HOLTER-INSTALL-RECORD\t1\r\nfolder\tudf\r\n");
    run([&] { tree.add_file(kTarget + "gbak.exe", {1, 1}); }, [] {});
    // Only this run's file is recorded; the udf folder from the damaged record is dropped.
    EXPECT_EQ(written().files, (std::vector<RecordedFile>{{"gbak.exe", {1, 1}}}));
    ASSERT_EQ(watcher.errors.size(), 1u);
    // rfind at position 0 checks that the error text starts with this prefix.
    EXPECT_EQ(watcher.errors[0].rfind("Запись об установке повреждена: запись обрывается", 0), 0u) << watcher.errors[0];
}

TEST_F(RecorderTest, AFailureToRecordIsReportedAndTheRunGoesOn) {
    // Copying the uninstaller into the protected folder is made to fail.
    operations.fail_copy_to(kHome + kUninstallerFileName);
    run([] {}, [] {});
    // Then neither the record nor the machine entry is written.
    EXPECT_FALSE(files.content(kHome + kRecordFileName));
    EXPECT_FALSE(registry.has_key(RegistryHive::machine, kKey));
    ASSERT_EQ(watcher.errors.size(), 1u);
    EXPECT_EQ(watcher.errors[0], "Не удалось записать сведения для удаления комплекса: не удалось скопировать " +
                                     kInstaller + " в " + kHome + "Uninstall.exe");
    // The failure is only reported: the observer still sees Closing begin.
    EXPECT_EQ(watcher.begun.back(), InstallStep::Closing);
}

// Where the machine's list cannot be written, or the protected folder cannot be made, the entry is the
// user's alone, and only then do the uninstaller and the record stay in the installation folder.
TEST_F(RecorderTest, AnEntryForTheUserAloneKeepsTheUninstallerInTheInstallationFolder) {
    // Runs once with the machine hive closed and once with the protected folder unwritable; both
    // must end the same way.
    for (const bool machine_list_closed : {true, false}) {
        SCOPED_TRACE(machine_list_closed ? "the machine's list is closed" : "the protected folder cannot be made");
        // Each case gets its own file system, operations and registry so nothing carries over; the
        // tree is the fixture's.
        test::FakeFileSystem own_files;
        own_files.add_folder("C:\\Холтер");
        own_files.add_file(kInstaller, "MZ installer");
        test::FakeFileOperations own_operations{own_files};
        test::FakeRegistry own_registry;
        if (machine_list_closed)
            own_registry.make_hive_unwritable(RegistryHive::machine);
        else
            own_files.make_unwritable("C:\\Program Files\\Ордалин");
        InstallRecorder user_recorder{watcher, {tree, own_files, own_operations, own_registry, resources, xml, "C:\\Program Files"},
                                      [] { return kTarget; }, kInstaller};
        user_recorder.OnStepBegins({InstallStep::TargetFolder});
        user_recorder.OnStepBegins({InstallStep::Closing});
        // The uninstaller and record stay in the target, and the user's command names that copy
        // and passes no /DIR, unlike the machine-wide one.
        EXPECT_EQ(own_files.content(kTarget + kUninstallerFileName), "MZ installer");
        EXPECT_TRUE(own_files.FileExists(kTarget + kRecordFileName));
        EXPECT_FALSE(own_registry.has_key(RegistryHive::machine, kKey));
        EXPECT_EQ(own_registry.values(RegistryHive::user, kKey).at("UninstallString").first,
                  "\"" + kTarget + "Uninstall.exe\" /UNINSTALL");
    }
}

}  // namespace
}  // namespace holter::uninstall
