#pragma once
// The small pictures on the buttons, drawn as vector shapes in two states: enabled (coloured) and
// disabled (grey), as a two-state picture holds them.
#include <windows.h>

namespace holter::ui {

enum class Glyph { None, Cancel, Next, Back, Folder, Install, Exit, Settings, Ok };

inline constexpr int kGlyphSize = 16;

// Draws the glyph in a kGlyphSize square with its top-left corner at (left, top).
void draw_glyph(HDC dc, Glyph glyph, int left, int top, bool enabled);

}  // namespace holter::ui
