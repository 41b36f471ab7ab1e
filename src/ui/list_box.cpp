/*
 * Wraps the standard list box. Each change to its lines or its scrolling is followed by
 * UpdateWindow, so the pending repaint is done before the call returns. The background colour
 * comes back through the reflected WM_CTLCOLORLISTBOX. The hot frame lets the list paint its own
 * scroll bar before the frame is drawn.
 */
#include "ui/list_box.h"

namespace holter::ui {

void ListBox::create(HWND parent, int id, const Bounds& bounds, bool tab_stop) {
    // LBS_NOINTEGRALHEIGHT keeps the exact bounds instead of shrinking the list to whole items.
    // LBS_NOTIFY makes the list send selection and click notifications to its parent.
    Control::create(L"LISTBOX", L"",
                    WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | (tab_stop ? WS_TABSTOP : 0),
                    0, parent, id, bounds);
    // The vertical scroll bar lives in the non-client area, so the list must paint it before the
    // frame goes over the edge.
    frame_.set_paint_scroll_bars(true);
}

void ListBox::set_item_height(int height) { SendMessageW(handle(), LB_SETITEMHEIGHT, 0, height); }

void ListBox::set_colours(COLORREF back, const FrameColours& frame) {
    back_ = Brush(back);
    frame_.set_colours(frame);
    // RDW_FRAME repaints the frame in its new colours, and RDW_ERASE repaints the background with
    // the new brush.
    RedrawWindow(handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void ListBox::clear() {
    SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
    UpdateWindow(handle());
}

int ListBox::add(const std::wstring& line) {
    const int index =
        static_cast<int>(SendMessageW(handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
    UpdateWindow(handle());
    return index;
}

void ListBox::scroll_to(int index) {
    SendMessageW(handle(), LB_SETTOPINDEX, index, 0);
    UpdateWindow(handle());
}

void ListBox::replace(int index, const std::wstring& line) {
    // Deleting the line also drops its selection, so the selection is put back when the replaced
    // line was the selected one.
    const int selected = static_cast<int>(SendMessageW(handle(), LB_GETCURSEL, 0, 0));
    SendMessageW(handle(), LB_DELETESTRING, index, 0);
    SendMessageW(handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(line.c_str()));
    if (selected == index) SendMessageW(handle(), LB_SETCURSEL, index, 0);
    UpdateWindow(handle());
}

std::wstring ListBox::line(int index) const {
    const LRESULT length = SendMessageW(handle(), LB_GETTEXTLEN, index, 0);
    // An invalid index gives an empty string, the same as an empty line.
    if (length == LB_ERR) return {};
    // One extra slot holds the terminating null that LB_GETTEXT writes; the resize then drops it.
    // An empty line needs a one-slot buffer.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

int ListBox::count() const { return static_cast<int>(SendMessageW(handle(), LB_GETCOUNT, 0, 0)); }

bool ListBox::reflect(UINT message, WPARAM wparam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORLISTBOX) return false;
    // SetBkColor makes the cells behind the text match the brush, and the returned brush paints
    // the rest of the list.
    SetBkColor(reinterpret_cast<HDC>(wparam), back_.colour());
    result = reinterpret_cast<LRESULT>(back_.get());
    return true;
}

}  // namespace holter::ui
