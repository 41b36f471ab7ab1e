#pragma once
// An installation run on a thread of its own, so that the window never waits for the run's work (a copy's
// block, a font's registration, a child program's start): the window's thread only handles its messages,
// and every window action of the run is sent to that thread and done there, in the run's order.
//
//   WindowOnItsThread window(wizard.installation_window());
//   RunOnOwnThread([&] { installation.Run(choices); });   // with `window` as the run's window
#include <functional>
#include <string>

#include "main/installation/installation_window.h"

namespace holter::main {

// The window of a run that goes on another thread: each call is done by the window's thread (the thread of
// the application window, ui::Application::invoke), and returns when done. Pump does nothing: the
// window's thread takes its messages all the time.
class WindowOnItsThread final : public installation::InstallationWindow {
public:
    explicit WindowOnItsThread(installation::InstallationWindow& window) : window_(window) {}

    int Append(const std::string& line) override;
    void Replace(int index, const std::string& line) override;
    std::string Line(int index) const override;
    void Pump() override {}
    void SetHourglass(bool on) override;
    void SetCloseAllowed(bool allowed) override;
    void ShowProgressPage() override;
    void ShowFontSizePage() override;
    void EnableExit() override;
    void RepaintLog() override;
    void ShowError(const std::string& text) override;
    bool Confirm(const std::string& question) override;
    bool ConfirmWarning(const std::string& question) override;
    bool AskRetry(const std::string& text) override;
    void RequestClose() override;

private:
    installation::InstallationWindow& window_;
};

// Runs `work` on a new thread, with a COM apartment of its own (single-threaded, as the window's thread
// has), while this thread handles its messages; returns when the work has ended. What the work raised is
// raised again here. A WM_QUIT that came meanwhile is posted again on the way out.
void RunOnOwnThread(const std::function<void()>& work);

}  // namespace holter::main
