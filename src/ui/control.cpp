/*
 * Serves as the base of the child controls. It creates each control's window, ties the object to
 * it through a window property, and subclasses the window so that subclass_message sees its
 * messages and the object learns of WM_NCDESTROY. A parent hands its command, colour, draw-item
 * and notify messages back to the child's object through reflect_to_child, which finds the object
 * by that property. The destructor and the subclass procedure each undo the binding, whichever
 * runs first: once the window is gone the handle is null, and once the object is gone the window
 * no longer points at it. It also finds a descendant by its id and tracks mouse hover.
 */
#include "ui/control.h"

#include <commctrl.h>

#include "platform/win32/win32_error.h"

namespace holter::ui {
namespace {

// Each control's window holds its object under this property; from() reads it, so a window without
// it maps to no control.
constexpr wchar_t kControlProperty[] = L"holter.ui.control";

// Finds the child that a parent's message names: lparam holds it directly for commands and colour
// messages, and inside the structure for draw-item and notify; other messages name none.
HWND notifying_child(UINT message, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            return reinterpret_cast<HWND>(lparam);
        case WM_DRAWITEM:
            return reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem;
        case WM_NOTIFY:
            return reinterpret_cast<const NMHDR*>(lparam)->hwndFrom;
        default:
            return nullptr;
    }
}

}  // namespace

Control::~Control() {
    // A window destroyed with its parent has already nulled the handle in subclass_procedure, so
    // there is nothing left to undo.
    if (!handle_) return;
    if (subclassed_) RemoveWindowSubclass(handle_, &Control::subclass_procedure, 0);
    RemovePropW(handle_, kControlProperty);
    // The messages of the window's destruction no longer reach this object, which is half gone.
    if (GetWindowLongPtrW(handle_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

void Control::attach_window(HWND window) {
    handle_ = window;
    SetPropW(window, kControlProperty, this);
}

void Control::create(const wchar_t* window_class, const std::wstring& text, DWORD style, DWORD ex_style, HWND parent,
                     int id, const Bounds& bounds) {
    // The object goes with the create parameters: a window of an own class binds it at its first message.
    // The standard classes used here ignore the parameter.
    const HWND window =
        CreateWindowExW(ex_style, window_class, text.c_str(), style | WS_CHILD, bounds.left, bounds.top, bounds.width,
                        bounds.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        GetModuleHandleW(nullptr), this);
    if (!window) win32::ThrowLastError("Не удалось создать элемент окна");
    attach_window(window);
    // Every control is subclassed, if only to learn when its window goes away with its parent.
    subclass();
}

void Control::subclass() {
    // SetWindowSubclass gives FALSE on failure, which leaves subclassed_ false, so a later call
    // tries again.
    if (subclassed_) return;
    subclassed_ = SetWindowSubclass(handle_, &Control::subclass_procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT Control::window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(handle_, message, wparam, lparam);
}

// Registers the class once per module: a later call finds it and returns. Its windows go through
// bound_window_procedure<Control>.
void Control::register_own_class(const wchar_t* name, HCURSOR cursor) {
    WNDCLASSEXW existing{sizeof existing};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) return;
    WNDCLASSEXW window_class{sizeof window_class};
    window_class.lpfnWndProc = &bound_window_procedure<Control>;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = name;
    if (!RegisterClassExW(&window_class)) win32::ThrowLastError("Не удалось зарегистрировать класс элемента окна");
}

LRESULT Control::subclass_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return default_message(message, wparam, lparam);
}

LRESULT Control::default_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return DefSubclassProc(handle_, message, wparam, lparam);
}

LRESULT CALLBACK Control::subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR data) noexcept {
    auto* control = reinterpret_cast<Control*>(data);
    // This is the window's last message: the subclass and the property go, and the object forgets
    // its handle. The destructor then destroys no window, and from() no longer finds the object.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &Control::subclass_procedure, 0);
        RemovePropW(window, kControlProperty);
        control->subclassed_ = false;
        control->handle_ = nullptr;
        return DefSubclassProc(window, message, wparam, lparam);
    }
    return guarded_message(window, message, [&] { return control->subclass_message(message, wparam, lparam); });
}

void Control::set_bounds(const Bounds& b) {
    SetWindowPos(handle_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Bounds Control::bounds() const {
    RECT r{};
    GetWindowRect(handle_, &r);
    // GetWindowRect gives screen coordinates; mapping both corners into the parent gives the
    // position that set_bounds takes.
    MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// SW_SHOWNA shows the control without taking activation from its form.
void Control::set_visible(bool visible) { ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE); }
void Control::set_enabled(bool enabled) { EnableWindow(handle_, enabled); }
void Control::set_font(HFONT font) { SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
void Control::set_text(const std::wstring& text) { SetWindowTextW(handle_, text.c_str()); }

std::wstring Control::text() const {
    // The extra place is for the null that GetWindowTextW writes; resizing to the count it returns
    // drops that null, and also any shortfall against the length first reported.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

Control* Control::from(HWND window) {
    return window ? static_cast<Control*>(GetPropW(window, kControlProperty)) : nullptr;
}

bool Control::reflect_to_child(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // A message that names no child, or names a window that is no control, stays with the parent
    // and gives false.
    Control* child = from(notifying_child(message, lparam));
    return child && child->reflect(message, wparam, lparam, result);
}

namespace {

struct DescendantSearch {
    int id;
    HWND found;
};

// A system callback: it must use the system's calling convention, which a lambda does not on 32-bit x86.
BOOL CALLBACK match_control_id(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DescendantSearch*>(data);
    // EnumChildWindows walks all descendants, not only direct children; returning FALSE stops the
    // walk at the first window with the id.
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND find_descendant(HWND parent, int id) {
    DescendantSearch search{id, nullptr};
    EnumChildWindows(parent, match_control_id, reinterpret_cast<LPARAM>(&search));
    // This is null when no descendant has the id.
    return search.found;
}

// The first move after the mouse enters asks the system for one WM_MOUSELEAVE, and hot_ keeps
// later moves from asking again. The result is true only when the hover state changes.
bool HoverTracker::on_message(HWND window, UINT message) {
    if (message == WM_MOUSEMOVE && !hot_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        hot_ = true;
        return true;
    }
    if (message == WM_MOUSELEAVE && hot_) {
        hot_ = false;
        return true;
    }
    return false;
}

}  // namespace holter::ui
