/*
 * Draws each button glyph as filled shapes on a 16-pixel grid. colours() picks a fill colour and
 * an outline colour by glyph and state. draw_glyph() makes a temporary brush and pen of those
 * colours and selects them into the DC, and polygon() shifts a shape's fixed points to (left,
 * top). The selection objects are declared after the brush and pen they select, so C++ destroys
 * them before those GDI objects.
 */
#include "ui/glyph.h"

#include <cstddef>

#include "ui/gdi.h"

namespace holter::ui {
namespace {

struct Shape {
    COLORREF fill, line;
};

Shape colours(Glyph glyph, bool enabled) {
    // The disabled state comes first, so every disabled glyph gets the same grey, whatever its
    // shape.
    if (!enabled) return {RGB(200, 200, 200), RGB(150, 150, 150)};
    switch (glyph) {
        case Glyph::Cancel: return {RGB(232, 76, 61), RGB(170, 40, 30)};
        // Next and Back share blue. Install and Ok share green and are also drawn with the same
        // tick.
        case Glyph::Next:
        case Glyph::Back: return {RGB(46, 140, 220), RGB(20, 80, 150)};
        case Glyph::Folder: return {RGB(250, 200, 80), RGB(180, 130, 30)};
        case Glyph::Install:
        case Glyph::Ok: return {RGB(70, 170, 80), RGB(30, 110, 40)};
        case Glyph::Exit: return {RGB(120, 130, 150), RGB(60, 70, 90)};
        case Glyph::Settings: return {RGB(110, 110, 200), RGB(50, 50, 140)};
        case Glyph::None: break;
    }
    // Reached for None and for any value outside the enum. draw_glyph() returns early for None, so
    // it never draws in black this way.
    return {RGB(0, 0, 0), RGB(0, 0, 0)};
}

template <size_t N>
void polygon(HDC dc, const POINT (&points)[N], int left, int top) {
    // N comes from the array type, so the arrow's 7 points are copied into 7 stack slots, each
    // moved by (left, top).
    POINT moved[N];
    for (size_t i = 0; i < N; ++i) moved[i] = {points[i].x + left, points[i].y + top};
    // Polygon closes the outline back to the first point, fills it with the selected brush and
    // draws its edge with the selected pen.
    Polygon(dc, moved, static_cast<int>(N));
}

}  // namespace

void draw_glyph(HDC dc, Glyph glyph, int left, int top, bool enabled) {
    if (glyph == Glyph::None) return;
    const Shape shape = colours(glyph, enabled);
    Brush fill(shape.fill);
    Pen line(shape.line, 1);
    win32::SelectedObject selected_brush(dc, fill.get());
    win32::SelectedObject selected_pen(dc, line.get());
    switch (glyph) {
        case Glyph::Cancel: {
            // Twelve points trace the outline of an X that is symmetric about (8, 8).
            static const POINT cross[] = {{2, 4},  {4, 2},  {8, 6},   {12, 2}, {14, 4}, {10, 8},
                                          {14, 12}, {12, 14}, {8, 10}, {4, 14}, {2, 12}, {6, 8}};
            polygon(dc, cross, left, top);
            break;
        }
        case Glyph::Next: {
            // This arrow points right: a shaft from x 1 to 8 between rows 6 and 10, and a head
            // from x 8 to the tip at (15, 8).
            static const POINT arrow[] = {{1, 6}, {8, 6}, {8, 2}, {15, 8}, {8, 14}, {8, 10}, {1, 10}};
            polygon(dc, arrow, left, top);
            break;
        }
        case Glyph::Back: {
            // This is the Next arrow mirrored, with each x replaced by 16 − x: 1 becomes 15 and 8
            // stays 8.
            static const POINT arrow[] = {{15, 6}, {8, 6}, {8, 2}, {1, 8}, {8, 14}, {8, 10}, {15, 10}};
            polygon(dc, arrow, left, top);
            break;
        }
        case Glyph::Folder: {
            static const POINT folder[] = {{1, 3}, {6, 3}, {8, 5}, {15, 5}, {15, 14}, {1, 14}};
            polygon(dc, folder, left, top);
            break;
        }
        case Glyph::Install:
        case Glyph::Ok: {
            static const POINT tick[] = {{1, 8}, {4, 5}, {7, 8}, {13, 2}, {15, 5}, {7, 13}};
            polygon(dc, tick, left, top);
            break;
        }
        case Glyph::Exit: {
            static const POINT door[] = {{3, 1}, {11, 1}, {11, 15}, {3, 15}};
            polygon(dc, door, left, top);
            // The arrow is drawn after the door, so it covers the door where they overlap.
            static const POINT arrow[] = {{7, 7}, {12, 7}, {12, 4}, {16, 8}, {12, 12}, {12, 9}, {7, 9}};
            polygon(dc, arrow, left, top);
            break;
        }
        case Glyph::Settings:
            // The outer circle spans 12 pixels from (2, 2) to (14, 14). The 4-pixel inner circle
            // is drawn over its middle with the same fill.
            Ellipse(dc, left + 2, top + 2, left + 14, top + 14);
            Ellipse(dc, left + 6, top + 6, left + 10, top + 10);
            break;
        case Glyph::None:
            break;
    }
}

}  // namespace holter::ui
