// The progress list never shows a line that is not in it: every line added, every line replaced and every
// scroll is painted before the call returns, so that a thread that goes on with other work leaves no old
// bits on the screen (a list scrolled twice before its first paint shows its last line twice over). The
// list's pixels, read back from its window, are compared with those of a full repaint.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "ui/form.h"
#include "ui/gdi.h"
#include "ui/list_box.h"

namespace {

using holter::win32::GdiObject;
using holter::win32::MemoryDC;
using holter::win32::SelectedObject;

// The client area's pixels as the window holds them now.
std::vector<std::uint32_t> shown_pixels(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    GdiObject bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDC memory(CreateCompatibleDC(nullptr));
    SelectedObject selected(memory.get(), bitmap.get());
    const HDC window_dc = GetDC(window);
    BitBlt(memory.get(), 0, 0, area.right, area.bottom, window_dc, 0, 0, SRCCOPY);
    ReleaseDC(window, window_dc);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    return {first, first + static_cast<std::size_t>(area.right) * area.bottom};
}

// The pixels of a full repaint of the client area.
std::vector<std::uint32_t> repainted_pixels(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return shown_pixels(window);
}

class ListBoxPainting : public ::testing::Test {
protected:
    void SetUp() override {
        holter::ui::FormStyle style;
        style.caption = L"Список";
        style.client_width = 320;
        style.client_height = 200;
        form.create(style);
        // Ten whole lines in view, as the progress page's list shows twenty.
        list.create(form.handle(), 100, {0, 0, 320, 184}, false);
        list.set_font(font.get());
        list.set_item_height(18);
        form.show(SW_SHOWNOACTIVATE);
        UpdateWindow(form.handle());
    }
    // The list's update region is empty and its pixels are those of a full repaint.
    void expect_painted(const std::string& after) {
        RECT pending{};
        EXPECT_FALSE(GetUpdateRect(list.handle(), &pending, FALSE)) << "part of the list is not painted after " << after;
        const auto shown = shown_pixels(list.handle());
        EXPECT_TRUE(shown == repainted_pixels(list.handle())) << "the list shows other pixels than its lines after "
                                                             << after;
    }

    holter::ui::Form form;
    holter::ui::Font font{L"Tahoma", 15};
    holter::ui::ListBox list;
};

TEST_F(ListBoxPainting, EachLineAddedAndScrolledIntoViewIsPaintedAtOnce) {
    for (int i = 0; i < 25; ++i) {
        const int index = list.add(L"Копирование файла " + std::to_wstring(i) + L".Dll....");
        list.scroll_to(index);
        expect_painted("line " + std::to_string(i));
        if (HasFailure()) return;
    }
    EXPECT_EQ(SendMessageW(list.handle(), LB_GETTOPINDEX, 0, 0), 25 - 10);
}

TEST_F(ListBoxPainting, AReplacedLineIsPaintedAtOnceAndTheListKeepsItsPlace) {
    for (int i = 0; i < 25; ++i) list.scroll_to(list.add(L"Строка " + std::to_wstring(i)));
    const LRESULT top = SendMessageW(list.handle(), LB_GETTOPINDEX, 0, 0);
    for (int index : {24, 20, 3}) {
        list.replace(index, L"Строка " + std::to_wstring(index) + L"....Завершено");
        expect_painted("replacing line " + std::to_string(index));
        EXPECT_EQ(list.line(index), L"Строка " + std::to_wstring(index) + L"....Завершено");
        EXPECT_EQ(SendMessageW(list.handle(), LB_GETTOPINDEX, 0, 0), top) << "replacing line " << index;
    }
}

TEST_F(ListBoxPainting, AClearedListIsPaintedEmptyAtOnce) {
    for (int i = 0; i < 25; ++i) list.scroll_to(list.add(L"Строка " + std::to_wstring(i)));
    list.clear();
    expect_painted("clearing");
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
