/*
 * Runs the installation on a worker thread while the window thread keeps handling messages.
 * RunOnOwnThread starts the worker and pumps messages until the worker signals a manual-reset
 * event. It then joins the worker and rethrows any exception the work threw. WindowOnItsThread
 * forwards each window call through the application's invoke and carries return values back. This
 * way the worker never calls the window directly.
 */
#include "main/wizard/win32/installation_thread.h"

#include <windows.h>

#include <exception>
#include <thread>
#include <type_traits>

#include "platform/win32/handles.h"
#include "platform/win32/win32_error.h"
#include "ui/application.h"

namespace holter::main {
namespace {

// For a non-void call, the result must be default-constructible. It is read after invoke returns,
// so it holds the value only if invoke has run the call by then.
template <typename Call>
auto on_window_thread(Call&& call) {
    using Result = decltype(call());
    if constexpr (std::is_void_v<Result>) {
        ui::Application::instance().invoke(call);
    } else {
        Result result{};
        ui::Application::instance().invoke([&] { result = call(); });
        return result;
    }
}

}  // namespace

// The lambdas capture arguments by reference; these stay alive for as long as invoke is running.
int WindowOnItsThread::Append(const std::string& line) {
    return on_window_thread([&] { return window_.Append(line); });
}
void WindowOnItsThread::Replace(int index, const std::string& line) {
    on_window_thread([&] { window_.Replace(index, line); });
}
std::string WindowOnItsThread::Line(int index) const {
    return on_window_thread([&] { return window_.Line(index); });
}
void WindowOnItsThread::SetHourglass(bool on) {
    on_window_thread([&] { window_.SetHourglass(on); });
}
void WindowOnItsThread::SetCloseAllowed(bool allowed) {
    on_window_thread([&] { window_.SetCloseAllowed(allowed); });
}
void WindowOnItsThread::ShowProgressPage() {
    on_window_thread([&] { window_.ShowProgressPage(); });
}
void WindowOnItsThread::ShowFontSizePage() {
    on_window_thread([&] { window_.ShowFontSizePage(); });
}
void WindowOnItsThread::EnableExit() {
    on_window_thread([&] { window_.EnableExit(); });
}
void WindowOnItsThread::RepaintLog() {
    on_window_thread([&] { window_.RepaintLog(); });
}
void WindowOnItsThread::ShowError(const std::string& text) {
    on_window_thread([&] { window_.ShowError(text); });
}
bool WindowOnItsThread::Confirm(const std::string& question) {
    return on_window_thread([&] { return window_.Confirm(question); });
}
bool WindowOnItsThread::ConfirmWarning(const std::string& question) {
    return on_window_thread([&] { return window_.ConfirmWarning(question); });
}
bool WindowOnItsThread::AskRetry(const std::string& text) {
    return on_window_thread([&] { return window_.AskRetry(text); });
}
void WindowOnItsThread::RequestClose() {
    on_window_thread([&] { window_.RequestClose(); });
}

void RunOnOwnThread(const std::function<void()>& work) {
    // Manual reset, initially unsignalled. If creation fails, the error is thrown before any
    // thread is started.
    const win32::KernelHandle ended(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ended) win32::ThrowLastError("Не удалось создать событие завершения установки");
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            // The COM apartment belongs to the worker thread and ends before the event is set.
            const win32::ComApartment com;
            work();
        } catch (...) {
            // An exception escaping a std::thread would call std::terminate, so it is kept for the
            // calling thread instead.
            error = std::current_exception();
        }
        // Set after the catch, so the waiting loop ends whether the work succeeded or threw.
        SetEvent(ended.get());
    });
    ui::Application::instance().process_messages_until(ended.get());
    // The worker has already signalled, so the join only waits for its last steps.
    worker.join();
    // The work's failure reaches the caller as if the work had run on the caller's own thread.
    if (error) std::rethrow_exception(error);
}

}  // namespace holter::main
