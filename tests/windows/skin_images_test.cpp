// PNG decoding through the Windows Imaging Component, and the shipped skin as the program carries it:
// the images' sizes and the pixels the window's layout depends on, loaded and composed by the core.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "main/skin/skin.h"
#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/wic_image_decoder.h"

using holter::main::Bitmap32;
using holter::platform::DecodedImage;
using holter::win32::WicImageDecoder;

namespace {

// A 2 × 1 RGBA PNG: red at alpha 128, then opaque blue.
const unsigned char kHalfRedThenBlue[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00,
    0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0xd0, 0xc0, 0xc0, 0xf0,
    0xff, 0x3f, 0x00, 0x0d, 0x7e, 0x03, 0x7e, 0xfa, 0x0f, 0x04, 0x15, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// A 1 × 1 red BMP: an image WIC decodes, but not a PNG.
const unsigned char kRedBmp[] = {
    0x42, 0x4d, 0x3a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00};

template <std::size_t N>
std::string Bytes(const unsigned char (&data)[N]) {
    return std::string(reinterpret_cast<const char*>(data), N);
}

std::filesystem::path SkinFolder() {
    return std::filesystem::path(HOLTER_TEST_DATA) / ".." / ".." / "resources" / "skin";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WicDecoding : public ::testing::Test {
protected:
    holter::win32::ComApartment com_;
    WicImageDecoder decoder_;

    DecodedImage Shipped(const char* name) {
        const std::string bytes = ReadFile(SkinFolder() / (std::string(name) + ".png"));
        EXPECT_FALSE(bytes.empty()) << name;
        auto image = decoder_.DecodePng(bytes);
        EXPECT_TRUE(image.has_value()) << name;
        return image.value_or(DecodedImage{});
    }
};

std::uint32_t At(const DecodedImage& image, int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * image.width + x];
}

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFFu); }

// Writes a composed buffer as a 32-bit top-down BMP beside the test program, for people to look at.
void SavePreview(const Bitmap32& buffer, const wchar_t* name) {
    BITMAPINFOHEADER info{sizeof info};
    info.biWidth = buffer.width;
    info.biHeight = -buffer.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD pixels = static_cast<DWORD>(buffer.pixels.size() * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + pixels;
    std::ofstream out(std::filesystem::path(holter::win32::program_folder()) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(buffer.pixels.data()), pixels);
}

}  // namespace

TEST_F(WicDecoding, GivesStraightAlphaInArgbOrder) {
    ASSERT_TRUE(SUCCEEDED(com_.result()));
    const auto image = decoder_.DecodePng(Bytes(kHalfRedThenBlue));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Premultiplied alpha would give red 128 here.
    EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0x80FF0000u, 0xFF0000FFu}));
}

TEST_F(WicDecoding, RefusesWhatIsNoPng) {
    const std::string png = Bytes(kHalfRedThenBlue);
    const std::string cases[] = {"", "not an image", Bytes(kRedBmp), png.substr(0, 8), png.substr(0, 40),
                                 std::string(png.size(), '\0')};
    for (const auto& bytes : cases) EXPECT_FALSE(decoder_.DecodePng(bytes).has_value()) << bytes.size() << " bytes";
}

TEST_F(WicDecoding, ShippedImagesHaveTheSizesTheLayoutNeeds) {
    const struct {
        const char* name;
        int width, height;
    } sizes[] = {{"BACKGROUND", 128, 128}, {"MAIN", 958, 472},     {"LOGO", 72, 70}, {"TITLE_PNL_L", 22, 100},
                 {"TITLE_PNL_R", 22, 100}, {"TITLE_PNL_M", 1, 100}, {"TITLE", 500, 66}};
    for (const auto& s : sizes) {
        const DecodedImage image = Shipped(s.name);
        EXPECT_EQ(image.width, s.width) << s.name;
        EXPECT_EQ(image.height, s.height) << s.name;
    }
    // The title's top-left pixel colours the text box and the page control.
    EXPECT_EQ(At(Shipped("TITLE"), 0, 0), 0xFFECECEBu);
    // Tile and logo are wholly opaque: loading would otherwise flatten their holes to white.
    for (const char* name : {"BACKGROUND", "LOGO", "TITLE"})
        for (std::uint32_t p : Shipped(name).argb) ASSERT_EQ(p >> 24, 0xFFu) << name;
}

TEST_F(WicDecoding, ShippedTitleBarPiecesJoinWithoutASeam) {
    const DecodedImage left = Shipped("TITLE_PNL_L"), slice = Shipped("TITLE_PNL_M"), right = Shipped("TITLE_PNL_R");
    ASSERT_EQ(left.height, 100);
    for (int y = 0; y < 100; ++y) {
        for (const auto& [image, x] : {std::pair{&left, 21}, std::pair{&right, 0}}) {
            const std::uint32_t a = At(*image, x, y), b = At(slice, 0, y);
            for (int shift : {24, 16, 8, 0}) EXPECT_NEAR(Channel(a, shift), Channel(b, shift), 2) << "row " << y;
        }
    }
    EXPECT_EQ(At(left, 0, 0) >> 24, 0u) << "the bar's corners are rounded";
    EXPECT_EQ(At(right, 21, 0) >> 24, 0u);
}

TEST_F(WicDecoding, ShippedPanelsAreOpaqueExactlyWhereTheControlsSit) {
    const DecodedImage main = Shipped("MAIN");
    ASSERT_EQ(main.width, 958);
    // Opaque pixels lie only in image columns 10-306 and 317-948, rows 9-462; the straight edges of both
    // panels are opaque all along, except near the rounded corners.
    for (int y = 0; y < main.height; ++y) {
        for (int x = 0; x < main.width; ++x) {
            const bool inside = y >= 9 && y <= 462 && ((x >= 10 && x <= 306) || (x >= 317 && x <= 948));
            if (!inside) {
                ASSERT_LT(At(main, x, y) >> 24, 0xFFu) << "opaque outside the panels at " << x << ", " << y;
            }
        }
    }
    for (int x : {10, 306, 317, 948})
        for (int y = 30; y <= 440; ++y) ASSERT_EQ(At(main, x, y) >> 24, 0xFFu) << x << ", " << y;
    for (int y : {9, 462})
        for (int x : {30, 290, 340, 930}) EXPECT_EQ(At(main, x, y) >> 24, 0xFFu) << x << ", " << y;
    // Interiors RGB(237, 237, 237) under both controls: text box at window (16, 110) 282 × 441,
    // page control at (320, 110) 619 × 441, that is image (+3, −95).
    for (const auto& [left, width] : {std::pair{16, 282}, std::pair{320, 619}})
        for (int y = 110 - 95; y < 110 - 95 + 441; ++y)
            for (int x = left + 3; x < left + 3 + width; ++x) ASSERT_EQ(At(main, x, y), 0xFFEDEDEDu) << x << ", " << y;
    // Shadows are half-transparent, never opaque: somewhere below the panels something shows.
    EXPECT_GT(At(main, 150, 465) >> 24, 0u);
}

TEST(SkinFromProgram, InstallExeCarriesTheSkinAndTheSupplierDocument) {
    holter::win32::ComApartment com;
    const std::filesystem::path install =
        std::filesystem::weakly_canonical(std::filesystem::path(holter::win32::program_folder()) / L"..\\..\\Install.exe");
    holter::win32::LibraryModule module(
        LoadLibraryExW(install.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(module) << "Install.exe not built beside the tests: " << install.string();
    const holter::win32::Win32ProgramResources resources(module.get());

    const auto info = resources.RawData("INFO");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->rfind("{\\rtf1", 0), 0u);

    holter::main::SkinImages images;
    ASSERT_NO_THROW(holter::main::LoadSkin(images, resources, WicImageDecoder{}));
    EXPECT_EQ(holter::main::SkinColourRGB(images), static_cast<std::uint32_t>(RGB(236, 236, 235)));

    Bitmap32 buffer;
    for (const auto& [w, h, name] : {std::tuple{954, 579, L"skin-954x579.bmp"}, std::tuple{1280, 1000, L"skin-1280x1000.bmp"}}) {
        const auto layout = holter::main::ComposeSkin(images, buffer, w, h);
        SavePreview(buffer, name);
        // Both controls sit on the panels' flat interiors, whatever the window's size.
        for (const auto& place : {layout.RichEdit1, layout.InsatallPages})
            for (int y = place.top; y < place.top + place.height; ++y)
                for (int x = place.left; x < place.left + place.width; ++x)
                    ASSERT_EQ(buffer.Pixel(x, y), 0xFFEDEDEDu) << w << "x" << h << " at " << x << ", " << y;
    }
}
