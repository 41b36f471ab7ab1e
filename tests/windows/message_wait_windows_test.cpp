// The shared message and wait windows and the brand check, against the real window system.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/message_form.h"
#include "common/win32/wait_form.h"
#include "main/wizard/win32/main_form.h"
#include "platform/win32/utf16.h"
#include "ui/control.h"

using holter::common::ShowMessageWindow;
using holter::common::TFMessageform;
using holter::common::TFWaitRun;
using holter::common::TMessageType;
namespace mids = holter::common::message_ids;

namespace {

HWND child(HWND parent, int id) { return holter::ui::find_descendant(parent, id); }

bool shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Presses a button of the form once its modal loop runs: a posted click, handled by that loop.
void press_when_shown(TFMessageform& form, int button_id) {
    PostMessageW(child(form.handle(), button_id), BM_CLICK, 0, 0);
}

// The message window of this thread while ShowMessageWindow shows it: the visible form with the message label.
struct WindowSearch {
    HWND found = nullptr;
};

BOOL CALLBACK find_message_window(HWND window, LPARAM data) {
    if (IsWindowVisible(window) && child(window, mids::lblMessage)) {
        reinterpret_cast<WindowSearch*>(data)->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND shown_message_window() {
    WindowSearch search;
    EnumThreadWindows(GetCurrentThreadId(), find_message_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring text_of(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Looks at the shown message window from inside its modal loop: a thread timer (no window), which the loop
// dispatches like any other message. `look` runs at every tick while the window is up.
class Watcher {
public:
    Watcher(unsigned interval_ms, std::function<void(HWND)> look) : look_(std::move(look)) {
        current_ = this;
        id_ = SetTimer(nullptr, 0, interval_ms, &Watcher::tick);
    }
    ~Watcher() {
        KillTimer(nullptr, id_);
        current_ = nullptr;
    }
    bool started() const { return id_ != 0; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!current_) return;
        if (HWND window = shown_message_window()) current_->look_(window);
    }
    static inline Watcher* current_ = nullptr;
    std::function<void(HWND)> look_;
    UINT_PTR id_ = 0;
};

}  // namespace

TEST(ShowMessageWindow, TimesOutAsCancelShowingTheSecondsLeft) {
    // Three seconds: the countdown ticks every second, so it shows 2 and 1 before the time-out closes the
    // window, which answers as Cancel does.
    std::vector<std::wstring> countdown;
    std::wstring caption;
    bool ok_shown = false, cancel_shown = true;
    Watcher watcher(100, [&](HWND window) {
        caption = text_of(window);
        ok_shown = shown(child(window, mids::btnOK));
        cancel_shown = shown(child(window, mids::btnCancel));
        const std::wstring seconds = text_of(child(window, mids::lblSec));
        if (countdown.empty() || countdown.back() != seconds) countdown.push_back(seconds);
    });
    ASSERT_TRUE(watcher.started());
    EXPECT_FALSE(ShowMessageWindow(L"Установите драйвер", TMessageType::mtDialog, L"Внимание", 3));
    EXPECT_EQ(caption, L"Внимание");
    EXPECT_TRUE(ok_shown);
    EXPECT_TRUE(cancel_shown) << "a dialog shows Cancel";
    // The label starts as "  сек" and then counts down; every text it showed is one of these, in this order.
    const std::vector<std::wstring> order = {L"  сек", L"  3с", L"  2с", L"  1с", L"  0с"};
    std::size_t at = 0;
    for (const std::wstring& text : countdown) {
        while (at < order.size() && order[at] != text) ++at;
        EXPECT_LT(at, order.size()) << "unexpected or out-of-order countdown text \"" << holter::win32::narrow(text) << '"';
    }
    EXPECT_NE(std::find(countdown.begin(), countdown.end(), L"  2с"), countdown.end()) << "the countdown showed 2 s";
    EXPECT_EQ(shown_message_window(), nullptr) << "the window is gone when ShowMessageWindow returns";
}

TEST(ShowMessageWindow, StoppedCountdownWaitsForTheUser) {
    // Stop pressed at once: the one-second time-out passes without closing the window; OK, pressed once the
    // countdown (which keeps counting, hidden) has gone below 0, a second after the time-out, answers true.
    bool stopped = false, pressed = false;
    std::wstring seconds_when_pressed;
    Watcher watcher(100, [&](HWND window) {
        if (!stopped) {
            SendMessageW(child(window, mids::btnStop), BM_CLICK, 0, 0);
            stopped = true;
            return;
        }
        // Two countdown ticks, two seconds: a window that closed at the time-out never gets here.
        const std::wstring seconds = text_of(child(window, mids::lblSec));
        if (!pressed && seconds != L"  сек" && seconds != L"  1с" && seconds != L"  0с") {
            seconds_when_pressed = seconds;
            pressed = true;
            PostMessageW(child(window, mids::btnOK), BM_CLICK, 0, 0);
        }
    });
    ASSERT_TRUE(watcher.started());
    EXPECT_TRUE(ShowMessageWindow(L"Текст", TMessageType::mtMessage, L"", 1));
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(pressed) << "the window closed before OK was pressed";
    EXPECT_EQ(seconds_when_pressed, L"  -1с");
}

TEST(MessageWindow, NonModalShowsNeitherButtonsNorCountdownAndReturnsFalseAtOnce) {
    TFMessageform form;
    form.FormCreate();
    EXPECT_FALSE(form.Showmes(L"Идёт запись", TMessageType::mtDialog, L"Заголовок", false));
    EXPECT_TRUE(form.visible());
    for (int id : {mids::btnOK, mids::btnCancel, mids::btnStop, mids::lblClose, mids::lblSec})
        EXPECT_FALSE(shown(child(form.handle(), id))) << id;
    EXPECT_TRUE(shown(child(form.handle(), mids::pnlClose)));
    EXPECT_FALSE(form.StopTimer.enabled());
    EXPECT_FALSE(form.StayUpTimer.enabled());
    EXPECT_EQ(form.FCaptionText, L"Заголовок");
}

TEST(MessageWindow, OkGivesTrueCancelGivesFalse) {
    const std::pair<int, bool> cases[] = {{mids::btnOK, true}, {mids::btnCancel, false}};
    for (const auto& [button, expected] : cases) {
        TFMessageform form;
        form.FormCreate();
        press_when_shown(form, button);
        EXPECT_EQ(form.Showmes(L"Продолжить?", TMessageType::mtDialog, L"", true), expected) << button;
        EXPECT_FALSE(form.visible()) << "closing only hides the window";
        EXPECT_FALSE(form.StopTimer.enabled());
        EXPECT_FALSE(form.StayUpTimer.enabled());
    }
}

TEST(MessageWindow, KindMessageShowsOnlyOkYetTheTimeOutClosesWithFalse) {
    TFMessageform form;
    form.FormCreate();
    form.StopTimer.set_interval(300);
    EXPECT_FALSE(form.Showmes(L"Внимание!", TMessageType::mtMessage, L"", true));
    // The buttons keep the state they were shown in after the window is hidden.
    EXPECT_TRUE(shown(child(form.handle(), mids::btnOK)));
    EXPECT_FALSE(shown(child(form.handle(), mids::btnCancel)));
}

TEST(MessageWindow, StopEndsTheCountdownAndHidesItsStrip) {
    TFMessageform form;
    form.FormCreate();
    press_when_shown(form, mids::btnStop);
    PostMessageW(child(form.handle(), mids::btnOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(form.Showmes(L"Текст", TMessageType::mtMessage, L"", true));
    EXPECT_FALSE(shown(child(form.handle(), mids::pnlClose)));
}

TEST(MessageWindow, LongTextWrapsAndGrowsTheWindowWithItsBottomAtTheScreenMiddle) {
    auto height_for = [](const std::wstring& text) {
        TFMessageform form;
        form.FormCreate();
        form.Showmes(text, TMessageType::mtMessage, L"", false);
        RECT frame{};
        GetWindowRect(form.handle(), &frame);
        EXPECT_EQ(frame.bottom, GetSystemMetrics(SM_CYSCREEN) / 2);
        EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);
        RECT label{};
        GetWindowRect(child(form.handle(), mids::lblMessage), &label);
        EXPECT_LE(label.right, frame.right) << "the text stays inside the window";
        return frame.bottom - frame.top;
    };
    std::wstring long_text;
    for (int i = 0; i < 12; ++i) long_text += L"Длинное сообщение, которое не помещается в одну строку окна. ";
    const int one_line = height_for(L"Коротко.");
    const int three_lines = height_for(L"Внимание!\r Вторая строка,\r третья строка!");
    const int wrapped = height_for(long_text);
    EXPECT_GT(three_lines, one_line) << "a lone CR breaks the line";
    EXPECT_GT(wrapped, three_lines);
}

TEST(WaitWindow, CaptionFollowsTheKindAtEachShowingAndTheBarStartsOverAfter25Steps) {
    TFWaitRun wait;
    wait.FormCreate(nullptr);
    EXPECT_FALSE(wait.visible());
    EXPECT_TRUE(GetWindowLongW(wait.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "no task bar button";
    wchar_t caption[64] = {};
    GetWindowTextW(wait.handle(), caption, 64);
    EXPECT_STREQ(caption, L"Launching ");

    wait.typemessage = 2;
    wait.FormShow();
    GetWindowTextW(wait.handle(), caption, 64);
    EXPECT_STREQ(caption, L"Запись данных ЭКГ");

    for (int step = 1; step <= TFWaitRun::kSteps; ++step) wait.Next(L"шаг " + std::to_wstring(step));
    EXPECT_EQ(wait.position(), 25);
    EXPECT_EQ(wait.progress_text(), L"шаг 25");
    wait.Next(L"ещё");
    EXPECT_LT(wait.position(), 25) << "the 26th step does not leave the bar full";
}

TEST(SecondBrand, BrandWordInAnyLetterCase) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"Зимородок", true}, {L"ЗИМОРОДОК", true}, {L"зИмОрОдОк", true},
        {L"Ордалин", false},  {L"", false},         {L"Зимородок ", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(holter::main::IsSecondBrand(name), expected);
}
