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
    for (int row = from_y; row < to_y; ++row) {
        const auto source = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width;
        const auto dest = target.pixels.begin() + static_cast<std::ptrdiff_t>(row + y) * target.width + x;
        std::copy(source + from_x, source + to_x, dest + from_x);
    }
}

}  // namespace holter::main
