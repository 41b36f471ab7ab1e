#pragma once
// The base of every widget: one child window of a standard or own class, its id, place and font.
// Containers hand the notifications a child sends to its parent (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR*)
// back to the child's object, so that each widget keeps its own look and events.
#include <windows.h>

#include <string>

#include "ui/window_procedure.h"

namespace holter::ui {

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND handle() const { return handle_; }
    int id() const { return GetDlgCtrlID(handle_); }

    void set_bounds(const Bounds& bounds);
    Bounds bounds() const;  // relative to the parent's client area
    void set_visible(bool visible);
    bool visible() const { return IsWindowVisible(handle_) != FALSE; }
    void set_enabled(bool enabled);
    bool enabled() const { return IsWindowEnabled(handle_) != FALSE; }
    void set_font(HFONT font);
    void set_text(const std::wstring& text);
    std::wstring text() const;
    void focus() { SetFocus(handle_); }

    // The object behind a window made by this layer, or null.
    static Control* from(HWND window);
    // Hands a notification that a child sent to its parent back to the child's object.
    // True when the child handled it; `result` is then the message's result.
    static bool reflect_to_child(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

protected:
    void create(const wchar_t* window_class, const std::wstring& text, DWORD style, DWORD ex_style, HWND parent,
                int id, const Bounds& bounds);
    // Routes the window's own messages through subclass_message() from now on.
    void subclass();
    // A notification the parent reflected back; true when handled.
    virtual bool reflect(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // For controls of this layer's own window classes (see register_own_class): their messages.
    virtual LRESULT window_message(UINT message, WPARAM wparam, LPARAM lparam);
    // Registers a window class of this layer once; its messages go to window_message() of the object.
    static void register_own_class(const wchar_t* name, HCURSOR cursor = nullptr);
    // A message of a subclassed standard control; the default passes it on to the control.
    virtual LRESULT subclass_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT default_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    // Own classes: the object is bound from the window's first message on (see bound_window_procedure).
    void attach_window(HWND window);
    void detach_window() { handle_ = nullptr; }
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) { return window_message(message, wparam, lparam); }
    template <typename Window>
    friend LRESULT CALLBACK bound_window_procedure(HWND, UINT, WPARAM, LPARAM) noexcept;

    static LRESULT CALLBACK subclass_procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR) noexcept;
    HWND handle_ = nullptr;
    bool subclassed_ = false;
};

// The first window below `parent` (at any depth) with the control id, or null.
HWND find_descendant(HWND parent, int id);

// Tracks whether the mouse is over a control: call on WM_MOUSEMOVE and WM_MOUSELEAVE; true when the state changed.
class HoverTracker {
public:
    bool on_message(HWND window, UINT message);
    bool hot() const { return hot_; }

private:
    bool hot_ = false;
};

}  // namespace holter::ui
