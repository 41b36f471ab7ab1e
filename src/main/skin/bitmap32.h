#pragma once
// A 32-bit bitmap: width × height pixels 0xAARRGGBB, rows top to bottom. The skin's images and the
// wizard window's back buffer are held in it; drawing is an opaque copy, never a blend.
#include <cstdint>
#include <vector>

namespace holter::main {

struct Bitmap32 {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // Gives the bitmap a new size (negative sizes count as 0); the contents are undefined afterwards.
    void SetSize(int w, int h);
    // Fills every pixel with one value.
    void Clear(std::uint32_t argb);
    // The pixel at (x, y); the caller keeps x and y inside the bitmap.
    std::uint32_t Pixel(int x, int y) const;
    // Copies every pixel unchanged into target with this bitmap's top-left corner at (x, y);
    // what falls outside target is left out.
    void Draw(Bitmap32& target, int x, int y) const;
};

}  // namespace holter::main
