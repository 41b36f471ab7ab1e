/*
 * Owns a list of hidden child panels the size of the control and keeps one visible through
 * show_page. active_ holds the shown index (-1 before any page is shown), so on_page_shown fires
 * only on a change. WM_SIZE stretches every page to the new client size.
 */
#include "ui/page_control.h"

namespace holter::ui {

Panel& PageControl::add_page(int page_id) {
    RECT area{};
    GetClientRect(handle(), &area);
    auto page = std::make_unique<Panel>();
    // A new page takes the control's current client size and background colour; later sizes come
    // from WM_SIZE.
    page->create(handle(), page_id, {0, 0, area.right, area.bottom}, colour());
    page->set_visible(false);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

void PageControl::show_page(int index) {
    // An index out of range does nothing: no page is hidden and nothing fires.
    if (index < 0 || index >= page_count()) return;
    // The newly shown page appears before the old one goes, so the control never shows a bare field.
    pages_[static_cast<size_t>(index)]->set_visible(true);
    for (int i = 0; i < page_count(); ++i)
        if (i != index) pages_[static_cast<size_t>(i)]->set_visible(false);
    // Showing the active page again still hides the others, but fires nothing.
    if (index == active_) return;
    active_ = index;
    if (on_page_shown) on_page_shown(index);
}

void PageControl::set_page_colour(COLORREF colour) {
    set_colour(colour);
    for (auto& page : pages_) page->set_colour(colour);
}

LRESULT PageControl::window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SIZE) {
        // The low and high words of lparam are the new client width and height.
        for (auto& page : pages_) page->set_bounds({0, 0, LOWORD(lparam), HIWORD(lparam)});
    }
    return Panel::window_message(message, wparam, lparam);
}

}  // namespace holter::ui
