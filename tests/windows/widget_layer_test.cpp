// The widget layer's window procedure against the real window system: a form gets its window's messages
// from the first, every error of a handler or a timer ends in the standard error box (never in the
// system's frames), and each form paints its own background.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace {

// Two private message numbers: one makes the handler throw a standard exception, the other throws
// an int, which is no `std::exception` at all.
constexpr UINT kThrowStd = WM_APP + 5, kThrowOther = WM_APP + 6;

class RecordingForm : public holter::ui::Form {
public:
    std::vector<UINT> seen;
    HWND handle_at_nccreate = nullptr;

protected:
    // Records every message before passing it on, including those that arrive while `create` is
    // still running. `handle_at_nccreate` shows whether `handle()` is already bound at the very
    // first message.
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        seen.push_back(message);
        if (message == WM_NCCREATE) handle_at_nccreate = handle();
        if (message == kThrowStd) throw std::runtime_error("Отказ обработчика");
        if (message == kThrowOther) throw 42;
        return Form::on_message(message, wparam, lparam);
    }
};

// `COLOR_BTNFACE + 1` is the Win32 convention for passing a system colour where a brush is
// expected.
holter::ui::FormStyle small_form(HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)) {
    holter::ui::FormStyle style;
    style.caption = L"Проба";
    style.client_width = 120;
    style.client_height = 80;
    style.background = background;
    return style;
}

// Answers the error boxes that the code under test shows, from inside their own modal loop: a thread timer
// (no window), which every loop of the thread dispatches. Keeps the text of each box it closed.
class ErrorBoxAnswerer {
public:
    // A timer with no window and id 0 gets an id from the system. `current_` is static, so only
    // one answerer may exist at a time.
    ErrorBoxAnswerer() {
        current_ = this;
        id_ = SetTimer(nullptr, 0, 50, &ErrorBoxAnswerer::tick);
    }
    ~ErrorBoxAnswerer() {
        KillTimer(nullptr, id_);
        current_ = nullptr;
    }
    std::vector<std::wstring> texts;

private:
    // `#32770` is the dialog class that message boxes use. The box's text is taken from its static
    // control, and posting `IDOK` closes it. Returning TRUE keeps the enumeration going, so every
    // visible box of the thread is answered.
    static BOOL CALLBACK answer(HWND window, LPARAM) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        wchar_t text[256] = {};
        GetDlgItemTextW(window, 0xFFFF, text, 256);
        current_->texts.push_back(text);
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) EnumThreadWindows(GetCurrentThreadId(), &ErrorBoxAnswerer::answer, 0);
    }
    static inline ErrorBoxAnswerer* current_ = nullptr;
    UINT_PTR id_ = 0;
};

// The bitmap is made compatible with the screen, not with the memory DC, so it has colour rather
// than one bit per pixel. The form erases into this DC, and the pixel at (4,4) shows its brush.
COLORREF erased_colour(HWND window) {
    holter::win32::MemoryDC dc(CreateCompatibleDC(nullptr));
    const HDC screen = GetDC(nullptr);
    holter::win32::GdiObject bitmap(CreateCompatibleBitmap(screen, 16, 16));
    ReleaseDC(nullptr, screen);
    holter::win32::SelectedObject selected(dc.get(), bitmap.get());
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
    return GetPixel(dc.get(), 4, 4);
}

}  // namespace

TEST(WidgetLayer, FormGetsItsWindowsMessagesFromTheFirst) {
    RecordingForm form;
    form.create(small_form());
    ASSERT_NE(form.handle(), nullptr);
    EXPECT_EQ(form.handle_at_nccreate, form.handle()) << "the form is bound at WM_NCCREATE";
    for (UINT message : {UINT(WM_NCCREATE), UINT(WM_NCCALCSIZE), UINT(WM_CREATE)})
        EXPECT_NE(std::find(form.seen.begin(), form.seen.end(), message), form.seen.end()) << "message " << message;
    const auto at = [&](UINT message) { return std::find(form.seen.begin(), form.seen.end(), message) - form.seen.begin(); };
    EXPECT_LT(at(WM_NCCREATE), at(WM_CREATE));
    // Clearing the list first means only messages caused by the resize are checked; a size change
    // asks for `WM_GETMINMAXINFO`.
    form.seen.clear();
    SetWindowPos(form.handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(std::find(form.seen.begin(), form.seen.end(), UINT(WM_GETMINMAXINFO)), form.seen.end());
}

TEST(WidgetLayer, EveryErrorOfAHandlerEndsInTheErrorBox) {
    RecordingForm form;
    form.create(small_form());
    ErrorBoxAnswerer answerer;
    // Each throwing message still returns 0 to its sender once the box is answered. A standard
    // exception shows its own text; any other thrown value shows the general message.
    EXPECT_EQ(SendMessageW(form.handle(), kThrowStd, 0, 0), 0);
    EXPECT_EQ(SendMessageW(form.handle(), kThrowOther, 0, 0), 0);
    EXPECT_EQ(answerer.texts,
              (std::vector<std::wstring>{L"Отказ обработчика", L"Непредвиденная ошибка программы. Действие прервано."}));
    EXPECT_TRUE(IsWindow(form.handle())) << "the window lives on";
}

TEST(WidgetLayer, AnErrorOfATimerEndsInTheErrorBoxAndTheTimerRunsOn) {
    RecordingForm form;
    form.create(small_form());
    holter::ui::Timer timer(20);
    timer.set_window(form.handle());
    int ticks = 0;
    timer.on_timer = [&] {
        if (++ticks == 1) throw std::runtime_error("Отказ таймера");
    };
    ErrorBoxAnswerer answerer;
    timer.set_enabled(true);
    // The thread's own loop, as any message loop dispatches: the error must not come out of DispatchMessageW.
    MSG message{};
    // The first tick throws. Its box is answered inside the box's own modal loop, and ticks must
    // keep coming until three have run, which shows the timer stays enabled after the error.
    while (ticks < 3 && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    timer.set_enabled(false);
    EXPECT_GE(ticks, 3);
    // Exactly one box is expected, because only the first tick throws.
    EXPECT_EQ(answerer.texts, std::vector<std::wstring>{L"Отказ таймера"});
}

TEST(WidgetLayer, EachFormPaintsItsOwnBackgroundAndLeavesTheSharedClassAlone) {
    holter::win32::GdiObject red(CreateSolidBrush(RGB(200, 0, 0))), blue(CreateSolidBrush(RGB(0, 0, 200)));
    RecordingForm first;
    first.create(small_form(static_cast<HBRUSH>(red.get())));
    // The class brush is read after the first form and compared after the second form is created.
    // Each form must erase with its own brush while the shared class value stays unchanged.
    const ULONG_PTR class_brush = GetClassLongPtrW(first.handle(), GCLP_HBRBACKGROUND);
    RecordingForm second;
    second.create(small_form(static_cast<HBRUSH>(blue.get())));
    EXPECT_EQ(GetClassLongPtrW(first.handle(), GCLP_HBRBACKGROUND), class_brush)
        << "creating a form changed the class that every form shares";
    EXPECT_EQ(erased_colour(first.handle()), RGB(200, 0, 0));
    EXPECT_EQ(erased_colour(second.handle()), RGB(0, 0, 200));
}
