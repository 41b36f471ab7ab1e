/*
 * Keeps a top-down 32-bit DIB section, selected into a memory DC and the same size as the control,
 * and paints by copying only the invalid part of it to the screen. WM_SIZE rebuilds the buffer and
 * then calls on_resize inside a begin_update/end_update pair. That pair counts nesting, so only
 * the outermost end_update turns drawing back on and forces one immediate repaint. Background
 * erasing is switched off because each paint covers its area from the buffer.
 */
#include "ui/paint_box.h"

#include "platform/win32/win32_error.h"

namespace holter::ui {

void PaintBox::create(HWND parent, int id, const Bounds& bounds) {
    register_own_class(L"HolterPaintBox");
    // Sized here as well: whether creation sends a first WM_SIZE is the system's affair (resizing to the
    // same size does nothing).
    Control::create(L"HolterPaintBox", L"", WS_VISIBLE | WS_CLIPSIBLINGS, 0, parent, id, bounds);
    resize_buffer(bounds.width, bounds.height);
}

void PaintBox::resize_buffer(int width, int height) {
    // Same size with a buffer already present: nothing is rebuilt, so the pixels stay as they were
    // drawn.
    if (width == width_ && height == height_ && pixels_) return;
    // The bitmap leaves the DC before the bitmap itself is released, so this reset order matters.
    selected_bitmap_.reset();
    bitmap_.reset();
    pixels_ = nullptr;
    // Negative sizes become 0. A zero dimension leaves no bitmap and pixels_ null, and WM_PAINT
    // then copies nothing.
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    // The memory DC is made once and reused for every buffer.
    if (!memory_dc_) memory_dc_.reset(CreateCompatibleDC(nullptr));
    if (width_ == 0 || height_ == 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_) win32::ThrowLastError("Не удалось создать внеэкранный буфер окна");
    pixels_ = static_cast<std::uint32_t*>(bits);
    selected_bitmap_.emplace(memory_dc_.get(), bitmap_.get());
}

void PaintBox::begin_update() {
    // Only the outermost begin_update suspends redraw; nested calls just count.
    if (updating_++ != 0) return;
    // WM_SETREDRAW TRUE also makes a window visible, so the bracket is used only on a shown control.
    redraw_suspended_ = IsWindowVisible(handle()) != FALSE;
    if (redraw_suspended_) SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
}

void PaintBox::end_update() {
    // An end_update without a matching begin is ignored. Only the call that brings the count to 0
    // repaints.
    if (updating_ == 0 || --updating_ != 0) return;
    if (redraw_suspended_) SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
    redraw_suspended_ = false;
    // RDW_UPDATENOW paints before returning, so the newly composed buffer shows at once.
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT PaintBox::window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Claims the erase, so no background is painted under the copy.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(handle(), &paint);
            if (pixels_) {
                // Completes any batched GDI drawing into the buffer before it is copied.
                GdiFlush();
                const RECT& r = paint.rcPaint;
                // Copies only the invalid rectangle, at the same coordinates in the buffer and in
                // the window.
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_dc_.get(), r.left, r.top, SRCCOPY);
            }
            EndPaint(handle(), &paint);
            return 0;
        }
        case WM_SIZE:
            resize_buffer(LOWORD(lparam), HIWORD(lparam));
            begin_update();
            if (on_resize) on_resize(width_, height_);
            end_update();
            return 0;
        default:
            return Control::window_message(message, wparam, lparam);
    }
}

}  // namespace holter::ui
