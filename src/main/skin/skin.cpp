#include "main/skin/skin.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace holter::main {
namespace {

// One channel of a PNG pixel laid over opaque white with the pixel's own alpha, rounded to nearest.
std::uint32_t OverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 255u * (255u - alpha) + 127u) / 255u;
}

}  // namespace

void LoadSkinImage(Bitmap32& target, const platform::DecodedImage& png) {
    target.SetSize(png.width, png.height);
    target.Clear(0xFFFFFFFFu);
    const std::size_t count = std::min(target.pixels.size(), png.argb.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = png.argb[i];
        const std::uint32_t a = p >> 24;
        // Most pixels are opaque or fully transparent, and come out as they are or white: the same values
        // as the sum below gives, without its three divisions.
        if (a == 255u) {
            target.pixels[i] = p;
            continue;
        }
        if (a == 0u) continue;  // white, as cleared
        const std::uint32_t r = OverWhite((p >> 16) & 0xFFu, a);
        const std::uint32_t g = OverWhite((p >> 8) & 0xFFu, a);
        const std::uint32_t b = OverWhite(p & 0xFFu, a);
        target.pixels[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

void LoadSkin(SkinImages& images, const platform::ProgramResources& resources,
              const platform::ImageDecoder& decoder) {
    const struct {
        Bitmap32* bitmap;
        const char* name;
    } order[] = {{&images.BG_bmp, "BACKGROUND"},          {&images.Panels_bmp, "MAIN"},
                 {&images.Logo_bmp, "LOGO"},              {&images.Title_pnl_l_bmp, "TITLE_PNL_L"},
                 {&images.Title_pnl_r_bmp, "TITLE_PNL_R"}, {&images.Title_pnl_m_bmp, "TITLE_PNL_M"},
                 {&images.Title_bmp, "TITLE"}};
    for (const auto& item : order) {
        const auto bytes = resources.RawData(item.name);
        if (!bytes) throw std::runtime_error(std::string("В файле программы нет изображения оформления ") + item.name);
        const auto png = decoder.DecodePng(*bytes);
        if (!png || png->width <= 0 || png->height <= 0 ||
            png->argb.size() != static_cast<std::size_t>(png->width) * static_cast<std::size_t>(png->height))
            throw std::runtime_error(std::string("Не удалось прочитать изображение оформления ") + item.name);
        LoadSkinImage(*item.bitmap, *png);
    }
}

SkinLayout ComposeSkin(const SkinImages& images, Bitmap32& back_buffer, int W, int H) {
    back_buffer.SetSize(W, H);
    back_buffer.Clear(0xFFFFFFFFu);

    // Background tiles start at every multiple of the tile size up to and including W and H.
    const Bitmap32& tile = images.BG_bmp;
    if (tile.width > 0 && tile.height > 0) {
        for (int y = 0; y <= H; y += tile.height)
            for (int x = 0; x <= W; x += tile.width) tile.Draw(back_buffer, x, y);
    }

    // Title bar: rounded ends, and the one-pixel middle slice repeated between them.
    images.Title_pnl_l_bmp.Draw(back_buffer, 0, 0);
    const int L = images.Title_pnl_l_bmp.width;
    const int R = W - images.Title_pnl_r_bmp.width;
    images.Title_pnl_r_bmp.Draw(back_buffer, R, 0);
    for (int x = L; x <= R - 1; ++x) images.Title_pnl_m_bmp.Draw(back_buffer, x, 0);

    images.Logo_bmp.Draw(back_buffer, L - 5, 15);
    images.Title_bmp.Draw(back_buffer, (W - images.Title_bmp.width) / 2, 20);
    images.Panels_bmp.Draw(back_buffer, -3, 95);

    return SkinLayout{.RichEdit1 = {16, 110, 282, 441}, .InsatallPages = {320, 110, 619, 441}};
}

std::uint32_t SkinColourRGB(const SkinImages& images) {
    const Bitmap32& title = images.Title_bmp;
    if (title.width <= 0 || title.height <= 0) return 0x00FFFFFFu;
    const std::uint32_t p = title.Pixel(0, 0);
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

}  // namespace holter::main
