/*
 * Shows a topmost message window that closes itself after a countdown. FormCreate builds the
 * controls and wires the buttons and both timers. ShowMessageWindow sets the stop interval, then
 * Showmes stores the text, caption and modality and calls FormShow, which sizes and places the
 * window and stamps the start time tt. StayUpTimer keeps the window in front and refreshes the
 * seconds from tt. OK, Cancel, Esc, the close box and the stop timer each end the showing by
 * hiding the window, and only btnOKClick makes the result true.
 */
#include "common/win32/message_form.h"

#include "common/message_countdown.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::common {
namespace {

constexpr int kButtonsHeight = 24;
constexpr int kCloseHeight = 16;
constexpr int kMessageMargin = 10;

// The current moment in days, the unit the countdown counts in.
double now_in_days() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // A day is 86 400 s × 10 000 000 ticks = 8.64e11 ticks, so 5.4 s elapsed gives 5.4 / 86 400
    // days.
    return static_cast<double>(ticks) / 864e9;  // 100-nanosecond ticks per day
}

}  // namespace

void TFMessageform::FormCreate() {
    ui::FormStyle style;
    style.caption = L"";
    // Ordinary sizeable border, always on top.
    style.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    style.ex_style = WS_EX_TOPMOST;
    style.client_width = kClientWidth;
    style.client_height = 138;
    style.background = GetSysColorBrush(COLOR_BTNFACE);
    create(style);

    const HWND form = handle();
    lblMessage.create(form, message_ids::lblMessage, {kMessageMargin, 0, kClientWidth - 2 * kMessageMargin, 60}, L"",
                      ui::TextAlign::Left, GetSysColor(COLOR_BTNFACE));

    ui::ButtonColours colours;
    colours.back = GetSysColor(COLOR_BTNFACE);
    pnlButtons.create(form, message_ids::pnlButtons, {0, 0, kClientWidth, kButtonsHeight}, GetSysColor(COLOR_BTNFACE));
    btnCancel.create(pnlButtons.handle(), message_ids::btnCancel, {4, 0, 73, kButtonsHeight}, L"Отмена",
                     ui::Glyph::Cancel, colours);
    // OK sits 4 pixels from the right edge, at x = kClientWidth - 74; layout() recomputes this
    // from the current width after every resize.
    btnOK.create(pnlButtons.handle(), message_ids::btnOK, {kClientWidth - 4 - 70, 0, 70, kButtonsHeight}, L"OK",
                 ui::Glyph::Ok, colours);
    for (auto* button : {&btnCancel, &btnOK}) button->set_font(font_.get());
    btnCancel.on_click = [this] { btnCancelClick(); };
    btnOK.on_click = [this] { btnOKClick(); };

    pnlClose.create(form, message_ids::pnlClose, {0, 0, kClientWidth, kCloseHeight}, GetSysColor(COLOR_BTNFACE));
    btnStop.create(pnlClose.handle(), message_ids::btnStop, {4, 0, 80, kCloseHeight}, L"остановить", ui::Glyph::None,
                   colours);
    btnStop.set_font(font_.get());
    btnStop.on_click = [this] { btnStopClick(); };
    // The strip is one row: the stop button at x 4-84, the caption label at 84-191 and the seconds
    // label at 191-213.
    lblClose.create(pnlClose.handle(), message_ids::lblClose, {84, 0, 107, kCloseHeight}, L"Окно закроется через",
                    ui::TextAlign::Centre, GetSysColor(COLOR_BTNFACE));
    lblSec.create(pnlClose.handle(), message_ids::lblSec, {191, 0, 22, kCloseHeight}, L"  сек", ui::TextAlign::Left,
                  GetSysColor(COLOR_BTNFACE));
    for (auto* label : {&lblClose, &lblSec}) label->set_font(font_.get());

    StayUpTimer.set_window(form);
    StopTimer.set_window(form);
    StayUpTimer.on_timer = [this] { StayUpTimerTimer(); };
    StopTimer.on_timer = [this] { StopTimerTimer(); };
}

bool TFMessageform::Showmes(const std::wstring& Text, TMessageType tip, const std::wstring& CaptionText,
                            bool smodal) {
    FShowResult = false;
    FMessageText = Text;
    FCaptionText = CaptionText;
    Fsmodal = smodal;
    // A non-modal showing has no buttons at all.
    btnOK.set_visible(smodal);
    // Cancel appears only for a modal dialog, while Esc still cancels any modal showing.
    btnCancel.set_visible(smodal && tip == TMessageType::mtDialog);
    btnStop.set_visible(smodal);
    FormShow();
    if (smodal) {
        show_modal();
    } else {
        // SW_SHOWNOACTIVATE leaves the focus with the active window. No timer runs here, so the
        // window stays until it is closed.
        show(SW_SHOWNOACTIVATE);
    }
    const bool r = FShowResult;
    if (handle()) UpdateWindow(handle());
    return r;
}

void TFMessageform::FormShow() {
    // 1. The countdown runs only for a modal showing.
    StayUpTimer.set_enabled(Fsmodal);
    StopTimer.set_enabled(Fsmodal);
    lblClose.set_visible(Fsmodal);
    lblSec.set_visible(Fsmodal);
    if (Fsmodal) lblSec.set_text(L"  сек");
    // 2. The countdown strip is the lowest row.
    pnlClose.set_visible(true);
    // 3. The message at 10 points, its text and the caption.
    const int points_10 = MulDiv(10, GetDeviceCaps(win32::WindowDC(nullptr).get(), LOGPIXELSY), 72);
    message_font_ = ui::Font(L"Tahoma", points_10);
    lblMessage.set_font(message_font_.get());
    lblMessage.set_text(FMessageText);
    set_caption(FCaptionText);
    // 4, 5. Height after the wrapped text; the bottom edge at the screen's vertical middle.
    const int label_height = lblMessage.text_height();
    RECT frame{};
    GetWindowRect(handle(), &frame);
    const int width = frame.right - frame.left;
    // For example, a 1920×1080 screen, width 400 and label 40 give height 40+24+16+60 = 140, left
    // 760 and top 540-140 = 400, with the bottom edge at 540.
    const MessagePlacement place = PlaceMessageWindow(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                      width, label_height, kButtonsHeight, kCloseHeight);
    // SWP_NOZORDER keeps the topmost place. layout() is called right after because a move that
    // leaves the size unchanged sends no WM_SIZE.
    SetWindowPos(handle(), nullptr, place.left, place.top, width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    // 6, 7.
    bring_to_front();
    tt = now_in_days();
}

void TFMessageform::layout() {
    RECT client{};
    GetClientRect(handle(), &client);
    const int width = client.right;
    // Rows are laid out from the bottom up: a client height of 138 puts the strip at 122, the
    // buttons at 96 after a 2-pixel gap, and the message above 96.
    const int close_top = client.bottom - kCloseHeight;
    const int buttons_top = close_top - 2 - kButtonsHeight;
    // The message takes the room above the buttons, its text in the vertical middle.
    lblMessage.set_bounds({kMessageMargin, 0, width - 2 * kMessageMargin, buttons_top > 0 ? buttons_top : 0});
    pnlButtons.set_bounds({0, buttons_top, width, kButtonsHeight});
    btnOK.set_bounds({width - 4 - 70, 0, 70, kButtonsHeight});
    pnlClose.set_bounds({0, close_top, width, kCloseHeight});
}

void TFMessageform::FormClose() {
    // Stopping both timers keeps a late stop tick from pressing Cancel again after the window is
    // hidden.
    StayUpTimer.set_enabled(false);
    StopTimer.set_enabled(false);
}

void TFMessageform::btnOKClick() {
    FShowResult = true;
    FormClose();
    hide();
}

void TFMessageform::btnCancelClick() {
    FShowResult = false;
    FormClose();
    hide();
}

void TFMessageform::btnStopClick() {
    // Only the stop timer is halted. StayUpTimer keeps bringing the window to the front, and the
    // window stays until OK, Cancel or closing.
    StopTimer.set_enabled(false);
    pnlClose.set_visible(false);
}

void TFMessageform::StayUpTimerTimer() {
    if (!visible()) return;
    bring_to_front();
    // For example, an interval of 20 000 ms and 5.4 s since tt give 20 - 5.4 = 14.6, shown as "
    // 15с". The interval fits an int because StopIntervalMs caps it at 0x7FFFFFFF.
    const int seconds = SecondsLeft(static_cast<int>(StopTimer.interval()), now_in_days() - tt);
    lblSec.set_text(win32::widen(CountdownText(seconds)));
}

// The time-out presses Cancel, also when Cancel is hidden.
void TFMessageform::StopTimerTimer() { btnCancelClick(); }

LRESULT TFMessageform::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            // Any closing only hides the window; ShowMessageWindow destroys it.
            FormClose();
            hide();
            return 0;
        case WM_SIZE:
            // WM_SIZE already arrives while create() makes the form, before the child controls
            // exist. pnlClose is the last one created of those that layout() moves.
            if (pnlClose.handle()) layout();
            break;
        case WM_COMMAND:
            // Enter presses OK where it is shown, Esc closes as Cancel does.
            if (lparam == 0 && LOWORD(wparam) == IDOK && btnOK.visible()) {
                btnOKClick();
                return 0;
            }
            if (lparam == 0 && LOWORD(wparam) == IDCANCEL && Fsmodal) {
                btnCancelClick();
                return 0;
            }
            break;
        default:
            break;
    }
    return Form::on_message(message, wparam, lparam);
}

// The form lives on this stack frame and is destroyed on return. The stop interval is set before
// Showmes because the countdown reads it from the first tick; a Seconds value of 0 gives 20 s.
bool ShowMessageWindow(const std::wstring& Text, TMessageType Kind, const std::wstring& Caption, unsigned Seconds) {
    TFMessageform form;
    form.FormCreate();
    form.StopTimer.set_interval(StopIntervalMs(Seconds));
    return form.Showmes(Text, Kind, Caption, true);
}

}  // namespace holter::common
