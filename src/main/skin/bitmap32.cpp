#include "main/skin/bitmap32.h"

#include <algorithm>
#include <cstddef>

namespace holter::main {

void Bitmap32::SetSize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void Bitmap32::Clear(std::uint32_t argb) { std::fill(pixels.begin(), pixels.end(), argb); }

std::uint32_t Bitmap32::Pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Bitmap32::Draw(Bitmap32& target, int x, int y) const {
    // The part of this bitmap that lands inside target, in this bitmap's own coordinates.
    const int from_x = std::max(0, -x);
    const int from_y = std::max(0, -y);
    const int to_x = std::min(width, target.width - x);
    const int to_y = std::min(height, target.height - y);
    if (from_x >= to_x || from_y >= to_y) return;
    // Every iterator is formed from in-range indexes: for a negative x the target row's start plus x
    // would lie before the row (before begin() on the first row).
    for (int row = from_y; row < to_y; ++row) {
        const std::ptrdiff_t source_start = static_cast<std::ptrdiff_t>(row) * width;
        const std::ptrdiff_t dest_start = static_cast<std::ptrdiff_t>(row + y) * target.width + (x + from_x);
        std::copy(pixels.begin() + source_start + from_x, pixels.begin() + source_start + to_x,
                  target.pixels.begin() + dest_start);
    }
}

}  // namespace holter::main
