#pragma once
// Puts an installation run into the installation log. It stands between the sequence and the window that
// shows the run: every window call is handed on, and every progress line is written to the log once it
// reads as it finally will (a copy line with its outcome word, not its percentages). It also watches the
// run and writes down what the window does not show: the child programs' exit codes, a database that was
// kept, the full text of every error report and the run's end.
//
// In a silent run nobody is there to read a message box or answer a question: error boxes only go to the
// log, the closing question is answered Yes (the installer ends), the restart question No (a silent run
// never restarts the computer), and the font-size page is not shown but remembered.
#include <map>
#include <string>

#include "main/program_run/install_log.h"
#include "main/installation/installation_observer.h"
#include "main/installation/installation_window.h"

namespace holter::deployment {

class RunLogger final : public installation::InstallationWindow, public installation::InstallationObserver {
public:
    RunLogger(installation::InstallationWindow& shown, program_run::InstallLog& log, bool silent)
        : shown_(shown), log_(log), silent_(silent) {}
    ~RunLogger() override { Flush(); }

    // Writes the lines that are still waiting for their final text, as they read now.
    void Flush();

    // The run ended on a small-font screen: the wizard would have shown the font-size page.
    bool small_font_screen() const { return small_font_screen_; }
    // The driver step ended without installing the driver (its installer not delivered or not started).
    bool driver_not_installed() const { return driver_not_installed_; }

    // ---- the progress log
    int Append(const std::string& line) override;
    void Replace(int index, const std::string& line) override;
    std::string Line(int index) const override { return shown_.Line(index); }

    // ---- the window
    void Pump() override { shown_.Pump(); }
    void SetHourglass(bool on) override { shown_.SetHourglass(on); }
    void SetCloseAllowed(bool allowed) override { shown_.SetCloseAllowed(allowed); }
    void ShowProgressPage() override;
    void ShowFontSizePage() override;
    void EnableExit() override { shown_.EnableExit(); }
    void RepaintLog() override { shown_.RepaintLog(); }
    void ShowError(const std::string& text) override;
    bool Confirm(const std::string& question) override;
    bool ConfirmWarning(const std::string& question) override;
    bool AskRetry(const std::string& text) override;
    void RequestClose() override { shown_.RequestClose(); }

    // ---- what the run tells
    void OnStepEnded(const installation::StepEnded& ended) override;
    void OnProgramEnded(const installation::ProgramEnded& ended) override;
    void OnDatabaseSkipped(const installation::DatabaseSkipped& skipped) override;
    void OnErrorReported(const installation::ErrorReported& reported) override;
    void OnChecksPassed(const installation::ChecksPassed& passed) override;
    void OnChangesKept(const installation::ChangesKept& kept) override;
    void OnInstallationEnded(const installation::InstallationOutcome& outcome) override;

private:
    struct Pending {
        std::string text;
        platform::LocalDateTime when;  // when the line got this text
    };
    void Note(const std::string& text);  // a line of the log's own, after the progress lines so far
    // An error report, unless it is the one written last (the window and the run both tell it).
    void NoteError(const std::string& text);
    // A question and the answer it got; returns the answer.
    bool NoteAnswer(const std::string& question, bool yes);

    installation::InstallationWindow& shown_;
    program_run::InstallLog& log_;
    bool silent_;
    std::map<int, Pending> pending_;  // progress lines by index, not yet written
    std::string last_error_;          // the last error text written, so a report is not written twice
    bool small_font_screen_ = false;
    bool driver_not_installed_ = false;
};

}  // namespace holter::deployment
