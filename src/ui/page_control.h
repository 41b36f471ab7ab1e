#pragma once
// A page control without a tab row: it holds page panels and shows one at a time; only code switches
// pages. Each time another page becomes the shown page it fires on_page_shown with its index.
#include <functional>
#include <memory>
#include <vector>

#include "ui/panel.h"

namespace holter::ui {

class PageControl : public Panel {
public:
    // Adds a page with the control id page_id that fills the control, hidden.
    Panel& add_page(int page_id);
    Panel& page(int index) { return *pages_.at(static_cast<size_t>(index)); }
    int page_count() const { return static_cast<int>(pages_.size()); }

    // Shows the page and hides the others; fires on_page_shown when the shown page changes.
    void show_page(int index);
    int active_page() const { return active_; }
    // Gives the control and every page one background colour.
    void set_page_colour(COLORREF colour);

    std::function<void(int)> on_page_shown;

protected:
    LRESULT window_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    std::vector<std::unique_ptr<Panel>> pages_;
    int active_ = -1;
};

}  // namespace holter::ui
