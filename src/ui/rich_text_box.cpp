/*
 * Hosts a read-only RichEdit from msftedit.dll, loading the library before its window class is
 * used. load_rtf streams a std::string into EM_STREAMIN through read_rtf, which hands out the
 * bytes in chunks and tracks its place in an RtfSource. The inner margin is a formatting rectangle
 * set with EM_SETRECT after each load and each resize.
 */
#include "ui/rich_text_box.h"

#include <richedit.h>

#include <cstring>

#include "platform/win32/handles.h"
#include "platform/win32/win32_error.h"

namespace holter::ui {
namespace {

// Msftedit.dll stays loaded for the program's life, from System32 only.
void load_rich_edit_library() {
    // A function-local static is loaded on the first call only. A failed load stays failed, so
    // every later call throws again.
    static const win32::LibraryModule library(LoadLibraryExW(L"msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!library) win32::ThrowLastError("Не удалось загрузить библиотеку msftedit.dll");
}

// The cookie passed to read_rtf: the document, and how many of its bytes have already been handed
// out.
struct RtfSource {
    const std::string* text;
    size_t offset;
};

DWORD CALLBACK read_rtf(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    const size_t left = source->text->size() - source->offset;
    // Example: a 10000-byte document asked for 4096 bytes at a time gives 4096, 4096, 1808, then
    // 0, which ends the stream.
    const size_t count = left < static_cast<size_t>(wanted) ? left : static_cast<size_t>(wanted);
    std::memcpy(buffer, source->text->data() + source->offset, count);
    source->offset += count;
    *given = static_cast<LONG>(count);
    // 0 reports success for every chunk; the short or empty chunk marks the end.
    return 0;
}

}  // namespace

void RichTextBox::create(HWND parent, int id, const Bounds& bounds) {
    load_rich_edit_library();
    // No border line, only a soft one-pixel bevel (shadow above and left, light below and right).
    Control::create(MSFTEDIT_CLASS, L"", WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                    WS_EX_STATICEDGE, parent, id, bounds);
}

bool RichTextBox::load_rtf(const std::string& rtf) {
    RtfSource source{&rtf, 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &read_rtf};
    // SF_RTF replaces the whole content with the stream, parsed as RTF.
    SendMessageW(handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    apply_margin();
    // Success needs no stream error and at least one byte read, so an empty string gives false.
    return stream.dwError == 0 && source.offset > 0;
}

void RichTextBox::set_back_colour(COLORREF colour) { SendMessageW(handle(), EM_SETBKGNDCOLOR, 0, colour); }

void RichTextBox::set_inner_margin(int pixels) {
    margin_ = pixels;
    apply_margin();
}

void RichTextBox::apply_margin() {
    RECT area{};
    GetClientRect(handle(), &area);
    // Shrinks all four sides: margin 6 on a 300×200 client area gives (6,6)–(294,194).
    InflateRect(&area, -margin_, -margin_);
    SendMessageW(handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
}

LRESULT RichTextBox::subclass_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // The control handles the resize first, and the margin then goes on top.
    const LRESULT result = default_message(message, wparam, lparam);
    if (message == WM_SIZE) apply_margin();
    return result;
}

}  // namespace holter::ui
