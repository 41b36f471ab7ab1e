/*
 * Wraps a drop-down list whose items are appended with add and read back by the index of the
 * selection.
 */
#include "ui/combo_box.h"

namespace holter::ui {

void ComboBox::create(HWND parent, int id, const Bounds& bounds) {
    Bounds with_list = bounds;
    // For this class the window's height includes the dropped list, so a 24-high box becomes a
    // 144-high window with room for a 120-high list.
    with_list.height = bounds.height + 120;
    Control::create(L"COMBOBOX", L"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, parent, id,
                    with_list);
}

void ComboBox::add(const std::wstring& item) {
    SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::select(int index) { SendMessageW(handle(), CB_SETCURSEL, index, 0); }
// CB_GETCURSEL gives -1 (CB_ERR) while nothing is selected.
int ComboBox::selected() const { return static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0)); }

}  // namespace holter::ui
