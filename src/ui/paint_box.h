#pragma once
// A paint surface with a 32-bit back buffer (a DIB section as large as the control). Painting copies the
// buffer to the screen and nothing else; the owner composes the buffer in on_resize, which runs each time
// the control gets a new size, bracketed by begin_update()/end_update() so that one repaint follows.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/win32/handles.h"
#include "ui/control.h"

namespace holter::ui {

class PaintBox : public Control {
public:
    void create(HWND parent, int id, const Bounds& bounds);

    // The buffer's pixels, 0x00RRGGBB (alpha ignored), rows top to bottom, width() pixels each.
    std::uint32_t* pixels() { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Stops the control from repainting until end_update(), which repaints it once.
    void begin_update();
    void end_update();

    // Runs after the buffer has got the new size (width, height).
    std::function<void(int, int)> on_resize;

protected:
    LRESULT window_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void resize_buffer(int width, int height);

    // In this order: members go in reverse, so the buffer leaves the DC before it is deleted (a GDI object
    // still selected into a DC cannot be deleted, and would stay behind), and the DC goes last.
    win32::MemoryDC memory_dc_;
    win32::GdiObject bitmap_;
    std::optional<win32::SelectedObject> selected_bitmap_;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    int updating_ = 0;
    bool redraw_suspended_ = false;
};

}  // namespace holter::ui
