#pragma once
// A list box (standard LISTBOX) with the hot frame and a background colour of its own. Every change of its
// lines or of its scrolling is painted before the call returns: the list never shows a line that is not in
// it, even while its thread goes on with other work (a list scrolled twice before its first paint would
// otherwise show the old bits of its last line scrolled up into the new line's place).
#include <string>

#include "ui/control.h"
#include "ui/gdi.h"
#include "ui/hot_frame.h"

namespace holter::ui {

class ListBox : public FramedControl {
public:
    // tab_stop false keeps the list out of the Tab order.
    void create(HWND parent, int id, const Bounds& bounds, bool tab_stop);
    void set_item_height(int height);
    void set_colours(COLORREF back, const FrameColours& frame);

    void clear();
    // Appends a line and returns its index.
    int add(const std::wstring& line);
    void replace(int index, const std::wstring& line);
    // Scrolls the list as far as it goes towards the line, so that the line is in view.
    void scroll_to(int index);
    std::wstring line(int index) const;
    int count() const;

protected:
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

private:
    Brush back_{GetSysColor(COLOR_BTNFACE)};
};

}  // namespace holter::ui
