#pragma once
// What every end-to-end driver does to the real Install.exe from outside, as a user and a screen reader
// would: start it, find its windows by class, caption and control id, read texts with WM_GETTEXT and the
// progress log with LB_GETTEXT, press buttons with posted BM_CLICK, answer message boxes, and save PNG
// screenshots. Checks print one "ok"/"FAIL" line each and are counted.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/handles.h"

namespace holter::e2e {

namespace fs = std::filesystem;

// Prints the check's line and counts a failure.
void check(bool ok, const std::string& what);
void check_text(const std::wstring& actual, const std::wstring& expected, const std::string& what);
template <typename T>
void check_equal(const T& actual, const T& expected, const std::string& what) {
    check(actual == expected, what);
}
int failure_count();

// Polls every 50 ms until the condition holds or `limit_ms` have passed; the bound only keeps a hung run
// from blocking the test session.
bool wait_until(const std::function<bool()>& condition, int limit_ms = 20000);

std::wstring text_of(HWND window);
std::wstring class_of(HWND window);
HWND find_child(HWND parent, int id);
// Top-level windows of the process with the class (only the visible ones unless asked), in z-order.
std::vector<HWND> top_windows(DWORD process, const std::wstring& window_class, bool visible_only = true);
// Posted, so that a handler that shows a message box does not block the driver.
void click(HWND button);
// A list box's lines, read with LB_GETCOUNT and LB_GETTEXT. Each read waits until the program takes the
// message, so a driver that polls a busy program reads only the lines it needs.
int list_box_count(HWND list);
std::wstring list_box_line(HWND list, int index);
std::vector<std::wstring> list_box_lines(HWND list);
// The lines of a multi-line text joined by CR LF, as a memo or a message box shows them.
std::wstring lines_joined(std::initializer_list<std::string_view> lines);
// Writes the screen under the window's rectangle into a PNG file through WIC (COM must be initialised).
void screenshot(HWND window, const fs::path& file);

// Install.exe started as a child process; ended by force if it is still running when this goes away.
class Installer {
public:
    Installer(const fs::path& program, const fs::path& started_from);
    ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    bool started() const { return static_cast<bool>(process_); }
    DWORD id() const { return id_; }
    HWND main_window() const;
    // The first visible message box (#32770) of the process, or null.
    HWND message_box() const;
    // The auto-closing message window: a form of ours holding the message label.
    HWND message_window() const;
    bool ended() const;
    DWORD exit_code() const;

private:
    holter::win32::KernelHandle process_;
    DWORD id_ = 0;
};

// Waits for a message box, returns its text and answers it with the button `answer` (IDOK, IDYES, IDNO).
std::wstring answer_message_box(const Installer& installer, int answer, std::wstring* caption = nullptr,
                                int limit_ms = 20000);

// The wizard page shown (0 welcome ... 5 font size), or -1.
int shown_page(HWND main);
bool wait_for_page(HWND main, int page, int limit_ms = 20000);

// Welcome page → folder page (the target folder typed in) → the driver warning, closed with OK → the
// components page. False when a step did not come.
bool walk_to_components(const Installer& installer, HWND main, const std::wstring& target);

}  // namespace holter::e2e
