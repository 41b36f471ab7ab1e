/*
 * Drives the installer from outside its process. It starts the installer, finds its top-level
 * windows by process and class, reads control text through messages with a 5 second hang limit,
 * clicks by posting, and polls with wait_until until the program reaches a state. check and
 * screenshot print one line per result and add failures to one file-wide counter that
 * failure_count returns. Installer owns the started process and ends it if it is still running.
 * walk_to_components chains these helpers through the first wizard pages.
 */
#include "window_driver.h"

#include <wincodec.h>

#include <cstdio>

#include "main/wizard/wizard_control_ids.h"
#include "main/wizard/wizard_texts.h"
#include "common/win32/message_form.h"
#include "platform/win32/utf16.h"
#include "ui/control.h"

namespace holter::e2e {

using holter::win32::narrow;
using holter::win32::widen;

namespace {

// Incremented by check and screenshot and never reset, so failure_count covers the whole run.
int failures = 0;

// Filter handed to collect_top_window through the LPARAM; found gathers matches in the order
// EnumWindows visits them.
struct TopWindowSearch {
    DWORD process;
    std::wstring window_class;
    bool visible_only;
    std::vector<HWND> found;
};

// EnumWindows callback (system calling convention, which a lambda lacks on 32-bit x86).
BOOL CALLBACK collect_top_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TopWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && (!search->visible_only || IsWindowVisible(window)) &&
        class_of(window) == search->window_class)
        search->found.push_back(window);
    // Returning TRUE keeps the enumeration going, so every matching window is collected, not just
    // the first.
    return TRUE;
}

}  // namespace

void check(bool ok, const std::string& what) {
    // "ok  " is padded to the width of "FAIL", so the descriptions line up.
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok) ++failures;
}

void check_text(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
    check(actual == expected, what + " (got \"" + narrow(actual) + "\")");
}

int failure_count() { return failures; }

// Polls every 50 ms. With a limit of 1000 the condition is checked at 0, 50, …, 950 ms and once
// more after the last sleep, 21 times in all. A limit of 0 or less checks it once.
bool wait_until(const std::function<bool()>& condition, int limit_ms) {
    for (int waited = 0; waited < limit_ms; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

std::wstring text_of(HWND window) {
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG with 5000 ms turns a hung window into "<hung>" instead of blocking the
    // driver.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return L"<hung>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    // The buffer has room for the terminator; resizing to the copied count drops it. If the second
    // call fails, copied stays 0 and the text is empty.
    text.resize(copied);
    return text;
}

std::wstring class_of(HWND window) {
    wchar_t name[64] = {};
    // At most 63 characters of the class name are read.
    GetClassNameW(window, name, 64);
    return name;
}

HWND find_child(HWND parent, int id) { return holter::ui::find_descendant(parent, id); }

std::vector<HWND> top_windows(DWORD process, const std::wstring& window_class, bool visible_only) {
    TopWindowSearch search{process, window_class, visible_only, {}};
    EnumWindows(collect_top_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Posted rather than sent, so the driver does not wait for the click's handler, which may open a
// modal window, to return.
void click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

int list_box_count(HWND list) {
    DWORD_PTR count = 0;
    // A hung list box reads as empty.
    if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count)) return 0;
    return static_cast<int>(count);
}

std::wstring list_box_line(HWND list, int index) {
    DWORD_PTR length = 0;
    // LB_ERR means the index is out of range, which yields an empty line.
    if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, index, 0, SMTO_ABORTIFHUNG, 5000, &length) ||
        length == static_cast<DWORD_PTR>(LB_ERR))
        return {};
    // The program may lengthen the line between the two reads (an outcome word appended); LB_GETTEXT
    // takes no buffer size, so the buffer leaves room for that.
    std::wstring line(length + 1024, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    line.resize(copied == static_cast<DWORD_PTR>(LB_ERR) ? 0 : copied);
    return line;
}

std::vector<std::wstring> list_box_lines(HWND list) {
    std::vector<std::wstring> lines;
    const int count = list_box_count(list);
    for (int i = 0; i < count; ++i) lines.push_back(list_box_line(list, i));
    return lines;
}

// {"a", "b"} gives L"a\r\nb"; an empty list gives an empty string.
std::wstring lines_joined(std::initializer_list<std::string_view> lines) {
    std::wstring text;
    for (auto line = lines.begin(); line != lines.end(); ++line)
        text += (line == lines.begin() ? L"" : L"\r\n") + widen(*line);
    return text;
}

void screenshot(HWND window, const fs::path& file) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);  // let the program finish painting; the picture is for people, nothing is timed
    RECT outer{}, r{};
    GetWindowRect(window, &outer);
    // A maximised window reaches past the screen's edges; only the screen can be read.
    const RECT screen_area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A window at (-8, -8)–(1928, 1048) on a 1920×1080 screen becomes (0, 0)–(1920, 1048), giving
    // width 1920 and height 1048.
    IntersectRect(&r, &outer, &screen_area);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // A window DC for null covers the whole screen.
    holter::win32::WindowDC screen(nullptr);
    holter::win32::MemoryDC memory(CreateCompatibleDC(screen.get()));
    holter::win32::GdiObject bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    {
        // The block ends the selection before the bitmap is handed to WIC below.
        holter::win32::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
    }
    using holter::win32::ComPtr;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> source;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // Each step runs only when the ones before it succeeded, so ok is false at the first failing
    // call and the rest are skipped.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                         factory.put_void())) &&
              SUCCEEDED(factory->CreateBitmapFromHBITMAP(static_cast<HBITMAP>(bitmap.get()), nullptr,
                                                         WICBitmapIgnoreAlpha, source.put())) &&
              SUCCEEDED(factory->CreateStream(stream.put())) &&
              SUCCEEDED(stream->InitializeFromFilename(file.wstring().c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) &&
              SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(frame.put(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
              SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)));
    if (ok) {
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        // SetPixelFormat may replace format with the nearest one the encoder supports, and the
        // conversion below uses that returned format.
        ok = SUCCEEDED(frame->SetPixelFormat(&format));
        ComPtr<IWICBitmapSource> converted;
        ok = ok && SUCCEEDED(WICConvertBitmapSource(format, source.get(), converted.put())) &&
             SUCCEEDED(frame->WriteSource(converted.get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
             SUCCEEDED(encoder->Commit());
    }
    // The blank prefix lines up with check's "ok  "/"FAIL" column.
    std::printf("%s screenshot %s\n", ok ? "    " : "FAIL", narrow(file.wstring()).c_str());
    if (!ok) ++failures;
}

Installer::Installer(const fs::path& program, const fs::path& started_from) {
    // Quoting keeps a program path with spaces as one argument; the installer runs with
    // started_from as its current folder.
    std::wstring command = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, started_from.wstring().c_str(),
                       &startup, &info)) {
        process_.reset(info.hProcess);
        // Only the process handle is kept; the thread handle is not needed.
        CloseHandle(info.hThread);
        id_ = info.dwProcessId;
    }
}

Installer::~Installer() {
    // A process still running when the driver lets go of it is ended with exit code 99.
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 99);
}

HWND Installer::main_window() const {
    for (HWND w : top_windows(id_, L"HolterForm"))
        if (text_of(w) == widen(holter::main::texts::kCaption)) return w;
    return nullptr;
}

HWND Installer::message_box() const {
    // "#32770" is the dialog class that standard message boxes use; the first one found is taken.
    auto boxes = top_windows(id_, L"#32770");
    return boxes.empty() ? nullptr : boxes.front();
}

HWND Installer::message_window() const {
    for (HWND w : top_windows(id_, L"HolterForm"))
        if (find_child(w, holter::common::message_ids::lblMessage)) return w;
    return nullptr;
}

// A zero timeout makes this a poll that never waits.
bool Installer::ended() const { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

DWORD Installer::exit_code() const {
    // 0xFFFFFFFF is returned when GetExitCodeProcess fails; while the process runs, the code is
    // STILL_ACTIVE.
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

// Waits for a message box, reads its text and caption, presses the button whose id is answer (such
// as IDOK), then waits until the box is gone or hidden. Returns "<no message box>" when none
// appears within limit_ms.
std::wstring answer_message_box(const Installer& installer, int answer, std::wstring* caption, int limit_ms) {
    HWND box = nullptr;
    if (!wait_until([&] { return (box = installer.message_box()) != nullptr; }, limit_ms)) return L"<no message box>";
    // A standard message box shows its text in a static control with id 0xFFFF.
    const std::wstring text = text_of(GetDlgItem(box, 0xFFFF));
    if (caption) *caption = text_of(box);
    click(GetDlgItem(box, answer));
    wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    return text;
}

int shown_page(HWND main) {
    // The six wizard pages are sheets with consecutive ids from tsStart; the first visible one is
    // the page shown, and -1 means none is.
    for (int page = 0; page < 6; ++page) {
        HWND sheet = find_child(main, holter::main::ids::tsStart + page);
        if (sheet && IsWindowVisible(sheet)) return page;
    }
    return -1;
}

bool wait_for_page(HWND main, int page, int limit_ms) {
    return wait_until([&] { return shown_page(main) == page; }, limit_ms);
}

// Goes from page 0 to page 1, enters target as the path, and presses Next. It then confirms the
// message window that must follow with OK and waits for page 2. Returns false when any wait for a
// page or for that message window runs out.
bool walk_to_components(const Installer& installer, HWND main, const std::wstring& target) {
    namespace ids = holter::main::ids;
    if (!wait_for_page(main, 0)) return false;
    click(find_child(main, ids::BtnStartNext));
    if (!wait_for_page(main, 1)) return false;
    SendMessageW(find_child(main, ids::ePath), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    click(find_child(main, ids::BtnInputPathNext));
    HWND warning = nullptr;
    if (!wait_until([&] { return (warning = installer.message_window()) != nullptr; })) return false;
    click(find_child(warning, holter::common::message_ids::btnOK));
    wait_until([&] { return installer.message_window() == nullptr; });
    return wait_for_page(main, 2);
}

}  // namespace holter::e2e
