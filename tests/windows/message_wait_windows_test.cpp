// The shared message and wait windows and the brand check, against the real window system.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/win32/message_form.h"
#include "common/win32/wait_form.h"
#include "main/win32/main_form.h"
#include "ui/control.h"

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

}  // namespace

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
