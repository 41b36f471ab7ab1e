#pragma once
// The wizard window's skin: seven PNG images from the program's resources, flattened over white at
// loading, and their composition into the window's back buffer whenever the window gets a new size.
#include <cstdint>

#include "main/skin/bitmap32.h"
#include "platform/image_decoder.h"
#include "platform/program_resources.h"

namespace holter::main {

struct SkinImages {
    Bitmap32 BG_bmp, Panels_bmp, Logo_bmp, Title_pnl_l_bmp, Title_pnl_r_bmp, Title_pnl_m_bmp, Title_bmp;
};

// Fills target with the image flattened over opaque white (each channel png·a + 255·(1 − a));
// every resulting pixel has alpha 255.
void LoadSkinImage(Bitmap32& target, const platform::DecodedImage& png);

// Loads the seven images from the RCDATA resources BACKGROUND, MAIN, LOGO, TITLE_PNL_L, TITLE_PNL_R,
// TITLE_PNL_M and TITLE, in that order. Throws std::runtime_error naming the first image that is
// missing or cannot be decoded.
void LoadSkin(SkinImages& images, const platform::ProgramResources& resources,
              const platform::ImageDecoder& decoder);

// Where a control goes on the skin: left, top, width, height in client pixels.
struct ControlPlace {
    int left, top, width, height;
};

// The places of the two controls that sit inside the skin's panels.
struct SkinLayout {
    ControlPlace RichEdit1, InsatallPages;
};

// Sizes back_buffer to W × H and composes the skin into it: background tiles, title bar, logo,
// title artwork, panels. Returns the places of the text box and the page control.
SkinLayout ComposeSkin(const SkinImages& images, Bitmap32& back_buffer, int W, int H);

// The top-left pixel of the title artwork as a Windows COLORREF value 0x00BBGGRR; the text box,
// the page control and the folder panel's border take this colour.
std::uint32_t SkinColourRGB(const SkinImages& images);

}  // namespace holter::main
