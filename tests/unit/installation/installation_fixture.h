/*
 * Builds a whole installation over in-memory fakes so that a test can run it end to end and then
 * inspect what happened. InstallationRig owns every fake service. Its constructor fills the fake
 * file system with a distribution and a target, and services() hands all the fakes to
 * installation::Installation. Run() creates a new Installation on each call but reuses the rig's
 * window, observer and fakes, so a second Run adds to the same recordings. RecordingWindow and
 * RecordingObserver only record what they are told, apart from the answers a test sets beforehand.
 * After a run, ran() and called() search the fake operations' call log.
 */
#pragma once
// A whole installation run over the fakes: a complete distribution in "D:\Дистрибутив\", a target
// folder "C:\Холтер\" prepared as the folder page leaves it, and recorders for the window and the
// observer. Tests change one thing (a failing copy, a missing file, the screen's DPI) and run.
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_file_checks.h"
#include "fakes/fake_file_operations.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_registry.h"
#include "main/installation/fonts/font_installation.h"
#include "main/installation/installation.h"
#include "main/installation/installation_plan.h"

namespace holter::test {

// Both roots end with a separator because the plan joins folder names to them by plain
// concatenation.
inline constexpr const char* kDistribution = "D:\\Дистрибутив\\";
inline constexpr const char* kTarget = "C:\\Холтер\\";
// Stored as the user's Desktop under kShellFolders without a trailing separator, yet the tests
// expect the shortcut one backslash after it.
inline constexpr const char* kDesktop = "C:\\Users\\Врач\\Desktop";
// Relative key of the per-user shell folders; the constructor sets its Desktop value through the
// fake registry's user texts.
inline constexpr const char* kShellFolders = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The window during a run: the log's lines, and a journal of everything else it was asked to do.
class RecordingWindow : public installation::InstallationWindow {
public:
    std::vector<std::string> lines;
    std::vector<std::string> journal;  // "page progress", "error <text>", "confirm <text>", "close", ...
    std::vector<std::string> errors;   // texts of the error boxes
    std::vector<std::string> questions;
    bool answer = true;  // the answer to every question
    bool hourglass = false;
    bool close_allowed = true;
    bool exit_enabled = false;
    int set_close_allowed_calls = 0;
    int pumps = 0;
    // The log's lines at each pump, when recording them is asked for.
    bool keep_pumped_lines = false;
    // Filled only when keep_pumped_lines is set and the log is not empty, one entry per such pump,
    // so its size can be smaller than pumps.
    std::vector<std::string> last_line_at_pump;
    // Called at the end of each Pump, after the counters, so a test can act while a run is in
    // progress.
    std::function<void()> on_pump;

    // Returns the new line's index, 0 for the first line, which Replace and Line then take.
    int Append(const std::string& line) override {
        lines.push_back(line);
        return static_cast<int>(lines.size()) - 1;
    }
    // at() throws std::out_of_range for an index Append never returned, or one that
    // ShowProgressPage's clearing made stale, so such a replacement fails the test instead of
    // writing past the end.
    void Replace(int index, const std::string& line) override { lines.at(static_cast<size_t>(index)) = line; }
    std::string Line(int index) const override { return lines.at(static_cast<size_t>(index)); }

    void Pump() override {
        ++pumps;
        if (keep_pumped_lines && !lines.empty()) last_line_at_pump.push_back(lines.back());
        if (on_pump) on_pump();
    }
    void SetHourglass(bool on) override {
        hourglass = on;
        journal.push_back(on ? "hourglass" : "default cursor");
    }
    void SetCloseAllowed(bool allowed) override {
        ++set_close_allowed_calls;
        close_allowed = allowed;
        journal.push_back(allowed ? "close allowed" : "close refused");
    }
    // Clearing here keeps lines to the progress page's log, which is why the expected logs in the
    // tests begin with the first step's line.
    void ShowProgressPage() override {
        lines.clear();
        journal.push_back("page progress");
    }
    void ShowFontSizePage() override { journal.push_back("page font size"); }
    void EnableExit() override {
        exit_enabled = true;
        journal.push_back("exit enabled");
    }
    void RepaintLog() override { journal.push_back("repaint log"); }
    void ShowError(const std::string& text) override {
        errors.push_back(text);
        journal.push_back("error " + text);
    }
    // Confirm and ConfirmWarning share questions and the fixed answer but journal under different
    // prefixes, so a test can tell which kind of box was shown.
    bool Confirm(const std::string& question) override {
        questions.push_back(question);
        journal.push_back("confirm " + question);
        return answer;
    }
    bool ConfirmWarning(const std::string& question) override {
        questions.push_back(question);
        journal.push_back("warning " + question);
        return answer;
    }
    // on_retry_question runs before an answer is taken, so a test can remove the fault it caused
    // while the question is shown; with retry_answers empty nothing is popped.
    bool AskRetry(const std::string& text) override {
        questions.push_back(text);
        journal.push_back("retry? " + text);
        if (on_retry_question) on_retry_question();
        if (retry_answers.empty()) return false;
        const bool retry = retry_answers.front();
        retry_answers.erase(retry_answers.begin());
        return retry;
    }
    void RequestClose() override { journal.push_back("close"); }

    // The answers to the "Повторить"/"Отмена" questions, in order ("Отмена" once they run out), and what
    // the user does while the question is shown.
    std::vector<bool> retry_answers;
    std::function<void()> on_retry_question;
};

// Keeps each event the installation reports, in the order received, for the tests to compare
// afterwards.
class RecordingObserver : public installation::InstallationObserver {
public:
    // Only the step of each StepBegins is kept, so begun can be compared directly with the plan's
    // steps.
    std::vector<installation::InstallStep> begun;
    std::vector<installation::StepEnded> ended;
    std::vector<installation::ProgramEnded> programs;
    std::vector<std::string> skipped, reported;
    // Stays empty unless OnInstallationEnded is called; a second call overwrites the first.
    std::optional<installation::InstallationOutcome> outcome;

    void OnStepBegins(const installation::StepBegins& event) override { begun.push_back(event.step); }
    void OnStepEnded(const installation::StepEnded& event) override { ended.push_back(event); }
    void OnProgramEnded(const installation::ProgramEnded& event) override { programs.push_back(event); }
    void OnDatabaseSkipped(const installation::DatabaseSkipped& event) override { skipped.push_back(event.path); }
    void OnErrorReported(const installation::ErrorReported& event) override { reported.push_back(event.text); }
    void OnInstallationEnded(const installation::InstallationOutcome& event) override { outcome = event; }
};

// ReleaseInfo as a text file in the fake file system: one root element with text children.
class FileXmlDocument : public platform::XmlDocument {
public:
    explicit FileXmlDocument(FakeFileSystem& files) : files_(files) {}
    // Reads the whole file through the fake file system and throws std::runtime_error when it is
    // missing, so a run without ReleaseInfo meets a load failure.
    void Load(const std::string& path) override {
        const auto bytes = files_.ReadWholeFile(path);
        if (!bytes) throw std::runtime_error("Cannot open " + path);
        text_ = *bytes;
    }
    // Only the path "/ROOT" is recognised, and only if the text holds the literal "<ROOT>" tag;
    // every other path gives false.
    bool SelectElement(const std::string& path) override {
        return path == "/ROOT" && text_.find("<ROOT>") != std::string::npos;
    }
    std::optional<std::string> ChildValue(const std::string& name) override {
        std::smatch match;
        // name goes into the pattern unescaped, and the content may hold no '<', so this matches
        // the first leaf element of that name anywhere in the text; for kReleaseInfo, "Level"
        // yields the text between its tags.
        if (!std::regex_search(text_, match, std::regex("<" + name + ">([^<]*)</" + name + ">"))) return std::nullopt;
        return match[1].str();
    }
    bool SetChildValue(const std::string& name, const std::string& text) override {
        // A child that is absent is reported as false rather than added.
        if (!ChildValue(name)) return false;
        // format_first_only rewrites just the first element of that name, the same one ChildValue
        // reads.
        text_ = std::regex_replace(text_, std::regex("<" + name + ">[^<]*</" + name + ">"),
                                   "<" + name + ">" + text + "</" + name + ">", std::regex_constants::format_first_only);
        return true;
    }
    // Returns the edited text; this class itself writes nothing back to the file system.
    std::string DocumentText() override { return text_; }

private:
    FakeFileSystem& files_;
    std::string text_;
};

// Every font installs and is removed successfully.
class StubFonts : public platform::FontSystem {
public:
    int AddFont(const std::string&) override { return 1; }
    bool RemoveFont(const std::string&) override { return true; }
    // "...\\fonts\\TAHOMA.TTF" gives "Title TAHOMA.TTF"; with no backslash, npos + 1 wraps to 0
    // and the whole name is kept. CompleteLog builds its font lines with the same rule.
    std::string FontTitle(const std::string& file) override {
        return "Title " + file.substr(file.rfind('\\') + 1);
    }
    void BroadcastFontChange() override {}
};

// Records each saved shortcut as one string, so a test compares target, working folder and
// description at once; arguments are dropped.
class JournalLinks : public platform::ShellLinks {
public:
    std::vector<std::string> saved;  // "<link path> -> <target> | <working folder> | <description>"
    // Each link writes into this owner's saved list, so the owner must outlive the links it
    // creates.
    std::unique_ptr<platform::ShellLink> Create() override { return std::make_unique<Link>(*this); }

private:
    class Link : public platform::ShellLink {
    public:
        explicit Link(JournalLinks& owner) : owner_(owner) {}
        void SetPath(const std::string& t) override { target_ = t; }
        void SetArguments(const std::string&) override {}
        void SetDescription(const std::string& d) override { description_ = d; }
        void SetWorkingDirectory(const std::string& f) override { working_ = f; }
        // Always succeeds and records the setters' state at that moment; a field never set shows
        // as an empty string.
        bool Save(const std::string& p) override {
            owner_.saved.push_back(p + " -> " + target_ + " | " + working_ + " | " + description_);
            return true;
        }

    private:
        JournalLinks& owner_;
        std::string target_, working_, description_;
    };
};

// Ids 0, 1, 2 and 4 have texts; any other id, 3 included, yields an empty string.
class StringTable : public platform::ProgramResources {
public:
    std::string Text(int id) const override {
        static const std::map<int, std::string> table{
            {0, "Holter"}, {1, "Ордалин"}, {2, "Комплекс суточного мониторирования электрокардиограмм"}, {4, "Kabinet.exe"}};
        const auto found = table.find(id);
        return found == table.end() ? std::string() : found->second;
    }
    // No raw resource exists, so every RawData lookup comes back empty.
    std::optional<std::string> RawData(const std::string&) const override { return std::nullopt; }
};

class FixedDisplay : public platform::Display {
public:
    // 120 leads the default run to the closing question; below 100 the closing shows the font size
    // page instead, as TheClosingDependsOnTheScreensLogicalResolution checks.
    int dpi = 120;
    int LogicalDpi() const override { return dpi; }
};

class RecordingSetup : public platform::SystemSetup {
public:
    std::vector<std::string> calls;
    // Returned by every SetupChangeFontSize call; RestartWindows always returns true.
    bool setup_result = true;
    bool SetupChangeFontSize(const std::string& size) override {
        calls.push_back("SetupChangeFontSize " + size);
        return setup_result;
    }
    bool RestartWindows() override {
        calls.push_back("RestartWindows");
        return true;
    }
};

class FakeProcess : public platform::ProcessEnvironment {
public:
    std::string program = "D:\\Дистрибутив\\";  // with its trailing separator, as the port promises
    // Each SetCurrentFolder argument in call order; a complete run records the release folder and
    // then the target.
    std::vector<std::string> current_folders;
    // A fixed clock, so LastNumberRecord(now) in a test equals what the run wrote.
    platform::LocalDateTime now{2024, 3, 5, 12, 0, 0, 0};
    std::string ProgramFolder() const override { return program; }
    void SetCurrentFolder(const std::string& folder) override { current_folders.push_back(folder); }
    platform::LocalDateTime LocalNow() const override { return now; }
};

// The source ReleaseInfo, with CRLF line ends and Version and Level children; after a complete run
// the tests expect Level to name the release that was started.
inline const std::string kReleaseInfo =
    "<?xml version=\"1.0\"?>\r\n<ROOT>\r\n  <Version>1</Version>\r\n  <Level>010120</Level>\r\n</ROOT>\r\n";

// A complete distribution and a prepared target; every service faked.
class InstallationRig {
public:
    FakeFileSystem files;
    FakeFileOperations operations{files};
    FakeFileChecks checks{files, operations};
    StubFonts fonts;
    FakeRegistry registry;
    JournalLinks links;
    FileXmlDocument xml{files};
    StringTable resources;
    FixedDisplay display;
    FakeProcess process;
    RecordingSetup setup;
    RecordingWindow window;
    RecordingObserver observer;
    // The target text carries blanks on both sides, yet the expected paths in the tests carry
    // none. Then come engine variant 0, the driver on and no second brand, the run CompleteLog(0,
    // true) describes.
    installation::InstallationChoices choices{std::string("  ") + kTarget + " ", 0, true, false};

    // `releases`: the release folders of the distribution's backup\ (beside "WithOutAnswer"), each with
    // its Install.cmd.
    explicit InstallationRig(std::vector<std::string> releases = {"v150921", "v010122"}) {
        // d ends with a separator, so each d + folder is a full path; the distribution root itself
        // is added without one.
        const std::string d = kDistribution;
        operations.add_folder("D:\\Дистрибутив");
        for (const char* folder : {"DTAfb", "Firebird", "Firebird\\intl", "Firebird\\udf", "UDF", "FTDIDriverInstall",
                                   "backup", "Updater", "fonts"})
            operations.add_folder(d + folder);
        // WithOutAnswer joins the list after the caller's releases and gets its own Install.cmd
        // too, yet with the default list the tests expect only v010122's script to run.
        releases.push_back("WithOutAnswer");
        for (const std::string& release : releases) {
            operations.add_folder(d + "backup\\" + release);
            operations.add_file(d + "backup\\" + release + "\\Install.cmd", "@echo off");
        }
        operations.add_file(d + "DTAfb\\NV3.FDB", "database");
        // Files of both engine variants are added, so either choice finds its files; each file's
        // content names it, so a test can tell which one was copied.
        for (int variant : {0, 1})
            for (auto name : installation::EngineFiles(variant)) operations.add_file(d + "Firebird\\" + std::string(name), "engine " + std::string(name));
        for (auto name : installation::LanguageFiles()) operations.add_file(d + "Firebird\\intl\\" + std::string(name), "intl");
        for (auto name : installation::EngineFunctionFiles()) operations.add_file(d + "Firebird\\udf\\" + std::string(name), "udf");
        for (auto name : installation::SuiteLibraryFiles()) operations.add_file(d + "UDF\\" + std::string(name), "lib");
        operations.add_file(d + "FTDIDriverInstall\\FTDIDriverInstall.exe", "driver v2");
        operations.add_file(d + "Updater\\Updater.exe", "updater");
        // Read-only in the source, so ACompleteRunLeavesTheSuiteOnDisk can check that their copies
        // in the target are writable.
        operations.add_file(d + "Updater\\ReleaseInfo", kReleaseInfo, {.read_only = true});
        operations.add_file(d + "Updater\\Updater.exe.cfg", "<cfg/>", {.read_only = true});
        for (const char* font : installation::SuiteFonts) operations.add_file(d + "fonts\\" + font, "font");

        // As the folder page leaves it.
        operations.add_folder("C:\\Холтер");
        operations.add_folder("C:\\Холтер\\Settings");
        operations.add_folder("C:\\Windows");
        operations.add_folder("C:\\Windows\\fonts");
        // The machine fonts key and the Desktop value exist before any run.
        registry.add_machine_key(installation::FontsRegistryKey);
        registry.set_user_text(kShellFolders, "Desktop", kDesktop);
    }

    // The braced list follows installation::InstallationServices member by member, in the order of
    // its declaration.
    installation::InstallationServices services() {
        return {files, operations, checks, fonts, registry, links, xml, resources, display, process, setup};
    }
    // Nothing is reset here, so a test reads the recordings straight after the call.
    installation::InstallationOutcome Run() {
        installation::Installation installation(services(), window, observer);
        return installation.Run(choices);
    }
    std::string target(const std::string& relative) const { return kTarget + relative; }
    std::string source(const std::string& relative) const { return kDistribution + relative; }
    // Whether the run started the program at this path (either routine).
    bool ran(const std::string& program) const {
        // rfind(x, 0) == 0 is a starts-with test; the comma after the path stops a longer path
        // with the same beginning from matching.
        for (const auto& call : operations.calls())
            if (call.rfind("RunAndWait(" + program + ",", 0) == 0 || call.rfind("StartProgram(" + program + ",", 0) == 0)
                return true;
        return false;
    }
    // Starts-with test over the same call log, for calls whose arguments a test does not want to
    // spell out.
    bool called(const std::string& prefix) const {
        for (const auto& call : operations.calls())
            if (call.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace holter::test
