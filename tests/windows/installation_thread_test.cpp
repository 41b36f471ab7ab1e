// An installation run on a thread of its own: every window call of the run is done by the window's thread,
// in the run's order and with its answers carried back, while the window's thread handles its messages all
// along; what the run raises comes back to the caller, and a WM_QUIT that came meanwhile is kept.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "main/wizard/win32/installation_thread.h"
#include "platform/win32/handles.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using holter::installation::InstallationWindow;
using holter::main::RunOnOwnThread;
using holter::main::WindowOnItsThread;
using holter::ui::Application;

// Records each call with the thread it came on.
class RecordingWindow final : public InstallationWindow {
public:
    // One recorded call: its text and the id of the thread that ran it.
    struct Call {
        std::string what;
        DWORD thread;
    };
    // Filled in the order the calls arrive. The test expects them all on the window's thread.
    std::vector<Call> calls;
    std::vector<std::string> lines;

    int Append(const std::string& line) override {
        note("Append " + line);
        lines.push_back(line);
        // Returns the index of the new line, so the run's first Append gives 0. Replace and Line
        // take that index.
        return static_cast<int>(lines.size()) - 1;
    }
    void Replace(int index, const std::string& line) override {
        note("Replace " + std::to_string(index) + " " + line);
        // at() throws std::out_of_range for an index that Append never returned.
        lines.at(static_cast<std::size_t>(index)) = line;
    }
    std::string Line(int index) const override {
        // Line is const in the interface but must be recorded too. The object itself is not const,
        // so the cast is well defined.
        const_cast<RecordingWindow*>(this)->note("Line " + std::to_string(index));
        return lines.at(static_cast<std::size_t>(index));
    }
    void Pump() override { note("Pump"); }
    void SetHourglass(bool on) override { note(on ? "Hourglass on" : "Hourglass off"); }
    void SetCloseAllowed(bool allowed) override { note(allowed ? "Close allowed" : "Close refused"); }
    void ShowProgressPage() override { note("ShowProgressPage"); }
    void ShowFontSizePage() override { note("ShowFontSizePage"); }
    void EnableExit() override { note("EnableExit"); }
    void RepaintLog() override { note("RepaintLog"); }
    void ShowError(const std::string& text) override { note("ShowError " + text); }
    // Confirm answers true, ConfirmWarning false and AskRetry true. Because they differ, the run's
    // "yes", "no", "retry" shows that each answer came back from its own call.
    bool Confirm(const std::string& question) override {
        note("Confirm " + question);
        return true;
    }
    bool ConfirmWarning(const std::string& question) override {
        note("ConfirmWarning " + question);
        return false;
    }
    bool AskRetry(const std::string& text) override {
        note("AskRetry " + text);
        return true;
    }
    void RequestClose() override { note("RequestClose"); }

private:
    // The thread id is taken when the call runs, so it shows which thread actually made it.
    void note(std::string what) { calls.push_back({std::move(what), GetCurrentThreadId()}); }
};

// A form that sets an event whenever it handles kPing.
constexpr UINT kPing = WM_APP + 40;
// The event is auto-reset and starts unsignalled, so a wait on it succeeds only after a kPing has
// been handled.
class PingForm : public holter::ui::Form {
public:
    holter::win32::KernelHandle pinged{CreateEventW(nullptr, FALSE, FALSE, nullptr)};

protected:
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == kPing) {
            SetEvent(pinged.get());
            return 0;
        }
        // Every other message goes to Form's own handling.
        return Form::on_message(message, wparam, lparam);
    }
};

class InstallationThread : public ::testing::Test {
protected:
    // Before each test, the Application singleton creates its window on the test's thread.
    void SetUp() override { Application::instance().create_window(); }
};

TEST_F(InstallationThread, EveryWindowCallOfTheRunIsDoneByTheWindowsThreadInOrder) {
    RecordingWindow recorded;
    WindowOnItsThread window(recorded);
    DWORD run_thread = 0;
    std::vector<std::string> answers;
    // run_thread and answers are read right after this call. That relies on RunOnOwnThread
    // returning only once the lambda has finished.
    RunOnOwnThread([&] {
        run_thread = GetCurrentThreadId();
        window.ShowProgressPage();
        window.SetCloseAllowed(false);
        window.SetHourglass(true);
        const int index = window.Append("Копирование файла NV3.FDB....");
        window.Pump();
        window.Replace(index, window.Line(index) + "Завершено");
        answers.push_back(window.Line(index));
        window.SetHourglass(false);
        window.SetCloseAllowed(true);
        window.RepaintLog();
        window.ShowError("Ошибка");
        answers.push_back(window.Confirm("Закрыть?") ? "yes" : "no");
        answers.push_back(window.ConfirmWarning("Перезагрузить?") ? "yes" : "no");
        answers.push_back(window.AskRetry("Файлы заняты") ? "retry" : "cancel");
        window.ShowFontSizePage();
        window.EnableExit();
        window.RequestClose();
    });
    // Zero here means the lambda never ran.
    EXPECT_NE(run_thread, 0u);
    EXPECT_NE(run_thread, GetCurrentThreadId()) << "the run goes on a thread of its own";
    std::vector<std::string> order;
    for (const auto& call : recorded.calls) {
        order.push_back(call.what);
        // Each call must have been done by the thread that created the wrapper and now waits for
        // the run.
        EXPECT_EQ(call.thread, GetCurrentThreadId()) << call.what << " was not done by the window's thread";
    }
    // Pump does not reach the window: its thread takes its messages all the time.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "ShowProgressPage", "Close refused", "Hourglass on", "Append Копирование файла NV3.FDB....",
                         "Line 0", "Replace 0 Копирование файла NV3.FDB....Завершено", "Line 0", "Hourglass off",
                         "Close allowed", "RepaintLog", "ShowError Ошибка", "Confirm Закрыть?",
                         "ConfirmWarning Перезагрузить?", "AskRetry Файлы заняты", "ShowFontSizePage", "EnableExit",
                         "RequestClose"}));
    // The first answer is the replaced line read back through Line, so a string returned by the
    // window's thread reached the run intact.
    EXPECT_EQ(answers, (std::vector<std::string>{"Копирование файла NV3.FDB....Завершено", "yes", "no", "retry"}));
}

TEST_F(InstallationThread, TheWindowsThreadHandlesItsMessagesWhileTheRunWorks) {
    PingForm form;
    holter::ui::FormStyle style;
    style.caption = L"Проба";
    form.create(style);
    // The run waits for something only the window's thread does when it handles a posted message: were
    // that thread waiting for the run without handling messages, the run would wait for ever (here: 30 s).
    DWORD waited = WAIT_FAILED;
    RunOnOwnThread([&] {
        // Posted from the run's thread to the form, whose messages only the test's thread handles.
        PostMessageW(form.handle(), kPing, 0, 0);
        waited = WaitForSingleObject(form.pinged.get(), 30000);
    });
    // WAIT_TIMEOUT here would mean the test's thread handled no messages while it waited for the
    // run.
    EXPECT_EQ(waited, WAIT_OBJECT_0);
}

TEST_F(InstallationThread, TheRunHasASingleThreadedApartmentOfItsOwn) {
    HRESULT again = E_FAIL;
    RunOnOwnThread([&] {
        // CoInitializeEx gives S_FALSE only if the thread is already a single-threaded apartment.
        // It gives S_OK if COM was not initialised and RPC_E_CHANGED_MODE for a multithreaded one.
        again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Each successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize. The
        // apartment the run set up stays in place.
        if (SUCCEEDED(again)) CoUninitialize();
    });
    EXPECT_EQ(again, S_FALSE) << "COM was not already a single-threaded apartment on the run's thread";
}

TEST_F(InstallationThread, WhatTheRunRaisesComesBackAndAnErrorOfAWindowCallGoesToTheRun) {
    // Append throws and every other method does nothing, so only the window-call error path is
    // tested.
    class FailingWindow final : public InstallationWindow {
    public:
        int Append(const std::string&) override { throw std::runtime_error("Отказ окна"); }
        void Replace(int, const std::string&) override {}
        std::string Line(int) const override { return {}; }
        void Pump() override {}
        void SetHourglass(bool) override {}
        void SetCloseAllowed(bool) override {}
        void ShowProgressPage() override {}
        void ShowFontSizePage() override {}
        void EnableExit() override {}
        void RepaintLog() override {}
        void ShowError(const std::string&) override {}
        bool Confirm(const std::string&) override { return false; }
        bool ConfirmWarning(const std::string&) override { return false; }
        bool AskRetry(const std::string&) override { return false; }
        void RequestClose() override {}
    } failing;
    WindowOnItsThread window(failing);
    std::string caught_in_run;
    try {
        RunOnOwnThread([&] {
            // Append throws on the window's thread; the error must be raised again on the run's
            // thread for this catch to take it.
            try {
                window.Append("строка");
            } catch (const std::runtime_error& error) {
                caught_in_run = error.what();
            }
            // The run's own error leaves the lambda, and RunOnOwnThread must rethrow it to its
            // caller.
            throw std::runtime_error("Отказ установки");
        });
        ADD_FAILURE() << "the run's error did not come back";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Отказ установки");
    }
    // The window's error was caught inside the run and did not go to the caller.
    EXPECT_EQ(caught_in_run, "Отказ окна");
}

TEST_F(InstallationThread, AQuitThatComesDuringTheRunIsKeptForTheLoop) {
    RunOnOwnThread([&] {
        // The quit is posted while the run is still going.
        Application::instance().invoke([] { PostQuitMessage(7); });
        // Keeps the run going for 50 ms after the quit is posted, so the quit comes while the
        // caller still waits for the run.
        Sleep(50);
    });
    MSG message{};
    // The filter and PM_REMOVE take only WM_QUIT. It is found only if the wait for the run left it
    // in the queue.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // wParam carries the exit code given to PostQuitMessage.
    EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
