/*
 * Creates the widget layer's GDI fonts and brushes and measures text on the screen DC.
 * line_height() and measure_wrapped_text() each select a font into a temporary screen DC.
 * Measuring goes through with_crlf_breaks(), the same conversion Label uses before drawing, so
 * heights match what is drawn.
 */
#include "ui/gdi.h"

namespace holter::ui {

Font::Font(const std::wstring& face, int pixel_height, int weight)
    : handle_(CreateFontW(-pixel_height, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str())) {}

int Font::line_height() const {
    win32::WindowDC screen(nullptr);
    win32::SelectedObject selected(screen.get(), get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    // tmHeight already holds ascent plus descent.
    return metrics.tmHeight + metrics.tmExternalLeading;
}

Brush::Brush(COLORREF colour) : handle_(CreateSolidBrush(colour)), colour_(colour) {}

std::wstring with_crlf_breaks(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            result += L"\r\n";
            // A CR followed by an LF counts as a single break, because the LF is skipped. So
            // "a\r\nb", "a\rb" and "a\nb" all become "a\r\nb".
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            result += L"\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

int measure_wrapped_text(const std::wstring& text, HFONT font, int width) {
    win32::WindowDC screen(nullptr);
    win32::SelectedObject selected(screen.get(), font);
    // Starting with zero height, DT_CALCRECT keeps the width and moves bottom down to fit the
    // wrapped lines, without drawing anything.
    RECT area{0, 0, width, 0};
    const std::wstring lines = with_crlf_breaks(text);
    DrawTextW(screen.get(), lines.c_str(), static_cast<int>(lines.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    return area.bottom - area.top;
}

}  // namespace holter::ui
