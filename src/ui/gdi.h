#pragma once
// Fonts and brushes of the widget layer, each owned by exactly one object and deleted with it.
#include <windows.h>

#include <string>

#include "platform/win32/handles.h"

namespace holter::ui {

// A font by its character height in pixels (the em height, as a negative LOGFONT height gives it),
// with the Cyrillic character set.
class Font {
public:
    Font() = default;
    Font(const std::wstring& face, int pixel_height, int weight = FW_NORMAL);
    HFONT get() const { return static_cast<HFONT>(handle_.get()); }
    // Height of one line of text in this font (ascent + descent + external leading).
    int line_height() const;

private:
    win32::GdiObject handle_;
};

// A solid brush of one colour.
class Brush {
public:
    Brush() = default;
    explicit Brush(COLORREF colour);
    HBRUSH get() const { return static_cast<HBRUSH>(handle_.get()); }
    COLORREF colour() const { return colour_; }

private:
    win32::GdiObject handle_;
    COLORREF colour_ = 0;
};

// A pen, for frames drawn with rounded corners.
class Pen {
public:
    Pen(COLORREF colour, int width) : handle_(CreatePen(PS_INSIDEFRAME, width, colour)) {}
    HPEN get() const { return static_cast<HPEN>(handle_.get()); }

private:
    win32::GdiObject handle_;
};

// Height of a text wrapped at `width` pixels in `font`, as DrawTextW measures it (lone CRs break lines too).
int measure_wrapped_text(const std::wstring& text, HFONT font, int width);

// The text with every lone CR or LF turned into CR LF, the line break every text control understands.
std::wstring with_crlf_breaks(const std::wstring& text);

}  // namespace holter::ui
