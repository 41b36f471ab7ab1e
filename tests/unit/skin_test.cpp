// The skin: loading flattens PNG artwork over white, and the composition lays the seven images into
// the back buffer at their fixed places. Every synthetic image below carries its own tag in the red
// byte and its own pixel coordinates in green and blue, so each pixel of the buffer tells which
// image (and which pixel of it) owns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/skin/skin.h"

using holter::main::Bitmap32;
using holter::main::ComposeSkin;
using holter::main::LoadSkin;
using holter::main::LoadSkinImage;
using holter::main::SkinColourRGB;
using holter::main::SkinImages;
using holter::main::SkinLayout;
using holter::platform::DecodedImage;

namespace {

// Owners, in the red byte of a pixel.
enum Tag : std::uint32_t {
    kTile = 0x10,
    kLeftEnd = 0x20,
    kRightEnd = 0x30,
    kSlice = 0x40,
    kLogo = 0x50,
    kTitle = 0x60,
    kPanel = 0x70,
    kClipped = 0x90,  // panel columns that fall outside a window of the designed size
    kWhite = 0xFF,    // the transparent field of the panel image after flattening
};

std::uint32_t Tagged(Tag tag, int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(tag) << 16) | (static_cast<std::uint32_t>(x & 0xFF) << 8) |
           static_cast<std::uint32_t>(y & 0xFF);
}
std::uint32_t TagOf(std::uint32_t pixel) { return (pixel >> 16) & 0xFFu; }

// An opaque image whose every pixel is Tagged(tag, x, y).
DecodedImage TaggedImage(Tag tag, int w, int h) {
    DecodedImage image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.argb.push_back(Tagged(tag, x, y));
    return image;
}

// The panel image at the shipped size: transparent field, two opaque panels (image columns 10-306
// and 317-948, rows 9-462), the three leftmost and the rightmost column marked as "must be clipped",
// and its column 3 and 956 fully opaque so the window's edge columns show them.
DecodedImage PanelImage() {
    DecodedImage image{958, 472, std::vector<std::uint32_t>(958 * 472, 0x00123456u)};
    auto at = [&](int x, int y) -> std::uint32_t& { return image.argb[static_cast<std::size_t>(y) * 958 + x]; };
    for (int y = 0; y < 472; ++y) {
        for (int x = 0; x < 958; ++x) {
            const bool panel = y >= 9 && y <= 462 && ((x >= 10 && x <= 306) || (x >= 317 && x <= 948));
            if (panel || x == 3 || x == 956) at(x, y) = Tagged(kPanel, x, y);
            if (x < 3 || x == 957) at(x, y) = Tagged(kClipped, x, y);
        }
    }
    return image;
}

// The program's resources and the PNG decoder, as a map from resource name to an already decoded image.
// A resource's bytes are its own name; the decoder looks the name up.
class FakeResources final : public holter::platform::ProgramResources {
public:
    std::string Text(int) const override { return {}; }
    std::optional<std::string> RawData(const std::string& name) const override {
        asked.push_back(name);
        if (missing == name) return std::nullopt;
        return name;
    }
    std::string missing;
    mutable std::vector<std::string> asked;
};

class FakeDecoder final : public holter::platform::ImageDecoder {
public:
    std::optional<DecodedImage> DecodePng(const std::string& bytes) const override {
        const auto found = images.find(bytes);
        if (found == images.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, DecodedImage> images;
};

FakeDecoder SyntheticSkin() {
    FakeDecoder decoder;
    decoder.images["BACKGROUND"] = TaggedImage(kTile, 128, 128);
    decoder.images["MAIN"] = PanelImage();
    decoder.images["LOGO"] = TaggedImage(kLogo, 72, 70);
    decoder.images["TITLE_PNL_L"] = TaggedImage(kLeftEnd, 22, 100);
    decoder.images["TITLE_PNL_R"] = TaggedImage(kRightEnd, 22, 100);
    decoder.images["TITLE_PNL_M"] = TaggedImage(kSlice, 1, 100);
    decoder.images["TITLE"] = TaggedImage(kTitle, 500, 66);
    return decoder;
}

SkinImages LoadSynthetic() {
    SkinImages images;
    FakeResources resources;
    LoadSkin(images, resources, SyntheticSkin());
    return images;
}

struct Composed {
    Bitmap32 buffer;
    SkinLayout layout;
};

// The synthetic skin composed at W × H.
Composed ComposeSynthetic(int W, int H) {
    Composed result;
    result.layout = ComposeSkin(LoadSynthetic(), result.buffer, W, H);
    EXPECT_EQ(result.buffer.width, std::max(W, 0));
    EXPECT_EQ(result.buffer.height, std::max(H, 0));
    return result;
}

// "Pixel (x, y) of the buffer is pixel (ix, iy) of the image tagged `tag`".
::testing::AssertionResult Shows(const Bitmap32& buffer, int x, int y, Tag tag, int ix, int iy) {
    const std::uint32_t got = buffer.Pixel(x, y);
    if (got == Tagged(tag, ix, iy)) return ::testing::AssertionSuccess();
    char text[120];
    std::snprintf(text, sizeof text, "at (%d, %d) expected image %02x pixel (%d, %d), got %08x", x, y,
                  static_cast<unsigned>(tag), ix, iy, static_cast<unsigned>(got));
    return ::testing::AssertionFailure() << text;
}

// Pixels of one row, left to right, as runs of owners: "tag@first-last".
std::string RowOwners(const Bitmap32& buffer, int y) {
    std::string runs;
    int start = 0;
    for (int x = 1; x <= buffer.width; ++x) {
        if (x < buffer.width && TagOf(buffer.Pixel(x, y)) == TagOf(buffer.Pixel(start, y))) continue;
        char run[40];
        std::snprintf(run, sizeof run, "%s%02x@%d-%d", runs.empty() ? "" : " ", TagOf(buffer.Pixel(start, y)), start,
                      x - 1);
        runs += run;
        start = x;
    }
    return runs;
}

}  // namespace

TEST(Bitmap32, DrawCopiesOpaquelyAndClipsAtEveryEdge) {
    // A 3 × 2 source "abc/def" drawn into a 4 × 3 target of '.'; letters stand for pixel values.
    Bitmap32 source;
    source.SetSize(3, 2);
    const std::string letters = "abcdef";
    for (std::size_t i = 0; i < letters.size(); ++i) source.pixels[i] = 0x80000000u | static_cast<unsigned char>(letters[i]);
    const struct {
        int x, y;
        const char* expected;  // rows of the target joined by '/'
    } cases[] = {
        {0, 0, "abc./def./...."},  {1, 1, "..../.abc/.def"}, {-1, 0, "bc../ef../...."},
        {2, -1, "..de/..../...."}, {3, 2, "..../..../...a"}, {-3, 0, "..../..../...."},
        {4, 0, "..../..../...."},  {0, 3, "..../..../...."}, {0, -2, "..../..../...."},
    };
    for (const auto& c : cases) {
        Bitmap32 target;
        target.SetSize(4, 3);
        target.Clear('.');
        source.Draw(target, c.x, c.y);
        std::string got;
        for (int y = 0; y < 3; ++y) {
            if (y) got += '/';
            for (int x = 0; x < 4; ++x) got += static_cast<char>(target.Pixel(x, y) & 0xFFu);
        }
        EXPECT_EQ(got, c.expected) << "drawn at (" << c.x << ", " << c.y << ")";
        // The source's alpha travels unchanged: drawing is a copy, not a blend.
        for (std::uint32_t p : target.pixels) {
            if ((p & 0xFFu) != '.') {
                EXPECT_EQ(p >> 24, 0x80u);
            }
        }
    }
}

TEST(Bitmap32, EmptyBitmapsDrawNothingAndTakeNothing) {
    Bitmap32 empty, target;
    target.SetSize(2, 2);
    target.Clear(7);
    empty.Draw(target, 0, 0);
    EXPECT_EQ(target.pixels, std::vector<std::uint32_t>(4, 7));
    Bitmap32 source;
    source.SetSize(2, 2);
    source.Clear(9);
    Bitmap32 none;
    none.SetSize(-5, 3);
    EXPECT_EQ(none.width, 0);
    source.Draw(none, 0, 0);  // nothing to draw into, and no write outside
    EXPECT_TRUE(none.pixels.empty());
}

TEST(SkinLoading, FlattensEveryPixelOverWhiteAndMakesItOpaque) {
    const struct {
        std::uint32_t png;      // straight alpha
        std::uint32_t loaded;   // expected after loading
        int tolerance;          // per channel
    } cases[] = {
        {0xFF123456u, 0xFF123456u, 0},  // opaque: unchanged
        {0x00000000u, 0xFFFFFFFFu, 0},  // transparent black: white
        {0x00FF0000u, 0xFFFFFFFFu, 0},  // transparent colour: its colour does not show
        {0x80000000u, 0xFF808080u, 1},  // a 50 % black shadow: mid grey
        {0x80FF0000u, 0xFFFF8080u, 1},  // half-transparent red: pink
        {0x40000080u, 0xFFC0C0E0u, 1},  // quarter-opaque dark blue
        {0xFFECECEBu, 0xFFECECEBu, 0},
    };
    for (const auto& c : cases) {
        Bitmap32 bitmap;
        LoadSkinImage(bitmap, DecodedImage{1, 1, {c.png}});
        ASSERT_EQ(bitmap.width, 1);
        ASSERT_EQ(bitmap.height, 1);
        const std::uint32_t got = bitmap.Pixel(0, 0);
        EXPECT_EQ(got >> 24, 0xFFu) << std::hex << c.png;
        for (int shift : {16, 8, 0}) {
            const int want = static_cast<int>((c.loaded >> shift) & 0xFFu);
            const int have = static_cast<int>((got >> shift) & 0xFFu);
            EXPECT_LE(std::abs(want - have), c.tolerance) << std::hex << "png 0x" << c.png << " got 0x" << got;
        }
    }
}

TEST(SkinLoading, KeepsSizeAndPixelOrderOfTheImage) {
    Bitmap32 bitmap;
    bitmap.SetSize(9, 9);
    LoadSkinImage(bitmap, TaggedImage(kLogo, 3, 2));
    ASSERT_EQ(bitmap.width, 3);
    ASSERT_EQ(bitmap.height, 2);
    EXPECT_TRUE(Shows(bitmap, 2, 0, kLogo, 2, 0));
    EXPECT_TRUE(Shows(bitmap, 0, 1, kLogo, 0, 1));
}

TEST(SkinLoading, LoadsTheSevenImagesInTheirOrder) {
    SkinImages images;
    FakeResources resources;
    LoadSkin(images, resources, SyntheticSkin());
    EXPECT_EQ(resources.asked, (std::vector<std::string>{"BACKGROUND", "MAIN", "LOGO", "TITLE_PNL_L", "TITLE_PNL_R",
                                                         "TITLE_PNL_M", "TITLE"}));
    const struct {
        const Bitmap32& bitmap;
        int w, h;
        Tag tag;
    } loaded[] = {{images.BG_bmp, 128, 128, kTile},         {images.Logo_bmp, 72, 70, kLogo},
                  {images.Title_pnl_l_bmp, 22, 100, kLeftEnd}, {images.Title_pnl_r_bmp, 22, 100, kRightEnd},
                  {images.Title_pnl_m_bmp, 1, 100, kSlice},    {images.Title_bmp, 500, 66, kTitle}};
    for (const auto& l : loaded) {
        EXPECT_EQ(l.bitmap.width, l.w);
        EXPECT_EQ(l.bitmap.height, l.h);
        EXPECT_TRUE(Shows(l.bitmap, l.w - 1, l.h - 1, l.tag, l.w - 1, l.h - 1));
    }
    EXPECT_EQ(images.Panels_bmp.width, 958);
    EXPECT_EQ(images.Panels_bmp.Pixel(500, 0), 0xFFFFFFFFu) << "the transparent field turns white";
}

TEST(SkinLoading, NamesTheImageThatIsMissingOrUndecodable) {
    for (const char* name : {"BACKGROUND", "MAIN", "TITLE_PNL_M", "TITLE"}) {
        {
            SkinImages images;
            FakeResources resources;
            resources.missing = name;
            try {
                LoadSkin(images, resources, SyntheticSkin());
                ADD_FAILURE() << name << " missing, yet loading went through";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
        for (const bool empty : {false, true}) {
            SkinImages images;
            FakeResources resources;
            FakeDecoder decoder = SyntheticSkin();
            if (empty)
                decoder.images[name] = DecodedImage{};  // a zero-sized image is no image
            else
                decoder.images.erase(name);
            try {
                LoadSkin(images, resources, decoder);
                ADD_FAILURE() << name << " undecodable, yet loading went through";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
    }
}

TEST(SkinLoading, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    SkinImages images;
    FakeResources resources;
    FakeDecoder decoder = SyntheticSkin();
    decoder.images["LOGO"].argb.pop_back();
    EXPECT_THROW(LoadSkin(images, resources, decoder), std::runtime_error);
}

TEST(SkinColour, IsTheTitleTopLeftPixelAsAColorref) {
    SkinImages images;
    LoadSkinImage(images.Title_bmp, DecodedImage{2, 1, {0xFFECECEBu, 0xFF000000u}});
    EXPECT_EQ(SkinColourRGB(images), 0x00EBECECu);  // RGB(236, 236, 235)
    LoadSkinImage(images.Title_bmp, DecodedImage{1, 1, {0xFF102030u}});
    EXPECT_EQ(SkinColourRGB(images), 0x00302010u);
    LoadSkinImage(images.Title_bmp, DecodedImage{1, 1, {0x00102030u}});
    EXPECT_EQ(SkinColourRGB(images), 0x00FFFFFFu) << "a transparent corner was flattened to white";
}

TEST(SkinComposition, AtTheDesignedSize) {
    const auto [buffer, layout] = ComposeSynthetic(954, 579);

    // Title bar above the logo (row 5) and between logo/title and panels (row 90): both ends, 910 slices.
    for (int y : {0, 5, 90, 94}) {
        EXPECT_EQ(RowOwners(buffer, y), "20@0-21 40@22-931 30@932-953") << "row " << y;
        EXPECT_TRUE(Shows(buffer, 21, y, kLeftEnd, 21, y));
        EXPECT_TRUE(Shows(buffer, 500, y, kSlice, 0, y));
        EXPECT_TRUE(Shows(buffer, 932, y, kRightEnd, 0, y));
    }
    // Row 50 crosses the logo (columns 17-88) and the title artwork (columns 227-726).
    EXPECT_EQ(RowOwners(buffer, 50), "20@0-16 50@17-88 40@89-226 60@227-726 40@727-931 30@932-953");
    EXPECT_TRUE(Shows(buffer, 17, 15, kLogo, 0, 0));
    EXPECT_TRUE(Shows(buffer, 88, 84, kLogo, 71, 69));
    EXPECT_TRUE(Shows(buffer, 17, 85, kLeftEnd, 17, 85));
    EXPECT_TRUE(Shows(buffer, 17, 14, kLeftEnd, 17, 14));
    EXPECT_TRUE(Shows(buffer, 227, 20, kTitle, 0, 0));
    EXPECT_TRUE(Shows(buffer, 726, 85, kTitle, 499, 65));
    EXPECT_TRUE(Shows(buffer, 226, 20, kSlice, 0, 20));
    EXPECT_TRUE(Shows(buffer, 727, 85, kSlice, 0, 85));
    EXPECT_TRUE(Shows(buffer, 227, 86, kSlice, 0, 86));

    // The panel image covers rows 95-566 and, clipped, every column: its columns 3 to 956.
    for (int y : {95, 99, 300, 566}) {
        EXPECT_TRUE(Shows(buffer, 0, y, kPanel, 3, y - 95)) << y;
        EXPECT_TRUE(Shows(buffer, 953, y, kPanel, 956, y - 95)) << y;
    }
    // Rows 95-103 and 558-566 show the panel image's shadowed margin (here its transparent field);
    // rows 104-557 cross both opaque panels: window columns 7-303 and 314-945.
    const std::string margin = "70@0-0 ff@1-952 70@953-953";
    const std::string panels = "70@0-0 ff@1-6 70@7-303 ff@304-313 70@314-945 ff@946-952 70@953-953";
    for (int y : {95, 99, 103, 558, 566}) EXPECT_EQ(RowOwners(buffer, y), margin) << "row " << y;
    for (int y : {104, 300, 557}) EXPECT_EQ(RowOwners(buffer, y), panels) << "row " << y;
    EXPECT_TRUE(Shows(buffer, 7, 104, kPanel, 10, 9));
    EXPECT_TRUE(Shows(buffer, 945, 557, kPanel, 948, 462));
    for (std::uint32_t p : buffer.pixels) ASSERT_NE(TagOf(p), kClipped) << "a clipped panel column shows";

    // Below the panels, rows 567-578, only background tiles show, tiled from (0, 0).
    for (int y = 567; y < 579; ++y)
        for (int x = 0; x < 954; ++x) ASSERT_TRUE(Shows(buffer, x, y, kTile, x % 128, y % 128));
    // The last tile column starts at 896 and is clipped at 953.
    EXPECT_TRUE(Shows(buffer, 896, 567, kTile, 0, 567 - 512));
    EXPECT_TRUE(Shows(buffer, 953, 578, kTile, 57, 578 - 512));

    EXPECT_EQ(layout.RichEdit1.left, 16);
    EXPECT_EQ(layout.RichEdit1.top, 110);
    EXPECT_EQ(layout.RichEdit1.width, 282);
    EXPECT_EQ(layout.RichEdit1.height, 441);
    EXPECT_EQ(layout.InsatallPages.left, 320);
    EXPECT_EQ(layout.InsatallPages.top, 110);
    EXPECT_EQ(layout.InsatallPages.width, 619);
    EXPECT_EQ(layout.InsatallPages.height, 441);
    // Both controls lie wholly on opaque panel pixels.
    for (const auto& place : {layout.RichEdit1, layout.InsatallPages})
        for (int y : {place.top, place.top + place.height - 1})
            for (int x : {place.left, place.left + place.width - 1}) EXPECT_EQ(TagOf(buffer.Pixel(x, y)), kPanel);
}

TEST(SkinComposition, MaximisedGrowsTilesAndTitleBarAndCentresTheTitle) {
    const auto [buffer, layout] = ComposeSynthetic(1280, 1000);
    EXPECT_EQ(RowOwners(buffer, 5), "20@0-21 40@22-1257 30@1258-1279");
    // Title artwork at ((1280 - 500) / 2, 20) = (390, 20); logo and panels stay.
    EXPECT_EQ(RowOwners(buffer, 50), "20@0-16 50@17-88 40@89-389 60@390-889 40@890-1257 30@1258-1279");
    EXPECT_TRUE(Shows(buffer, 390, 20, kTitle, 0, 0));
    EXPECT_TRUE(Shows(buffer, 17, 15, kLogo, 0, 0));
    EXPECT_TRUE(Shows(buffer, 953, 300, kPanel, 956, 205));
    // The panel image ends at column 954 (its last column, cut off at the designed width);
    // right of it and below it: tiles, up to the last partial tile at (1280 - 1, 1000 - 1).
    EXPECT_TRUE(Shows(buffer, 954, 300, kClipped, 957, 205));
    EXPECT_TRUE(Shows(buffer, 955, 300, kTile, 955 % 128, 300 % 128));
    for (int y : {567, 700, 896, 999})
        for (int x = 0; x < 1280; ++x) ASSERT_TRUE(Shows(buffer, x, y, kTile, x % 128, y % 128));
    for (int y = 100; y < 1000; ++y) ASSERT_TRUE(Shows(buffer, 1279, y, kTile, 1279 % 128, y % 128));
    // The controls keep their places.
    const SkinLayout designed = ComposeSynthetic(954, 579).layout;
    for (const auto& [now, before] : {std::pair{layout.RichEdit1, designed.RichEdit1},
                                      std::pair{layout.InsatallPages, designed.InsatallPages}}) {
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top);
        EXPECT_EQ(now.width, before.width);
        EXPECT_EQ(now.height, before.height);
    }
}

TEST(SkinComposition, ANarrowWindowHasNoSliceAndTheRightEndOverTheLeft) {
    const SkinImages images = LoadSynthetic();
    Bitmap32 buffer;
    ComposeSkin(images, buffer, 30, 10);
    // R = 30 - 22 = 8 < L = 22: no slice; the right end, drawn after the left one, covers it from 8 on.
    EXPECT_EQ(RowOwners(buffer, 5), "20@0-7 30@8-29");
    // The title artwork starts at (30 - 500) / 2 = -235: buffer column 0 shows its column 235.
    ComposeSkin(images, buffer, 31, 30);
    EXPECT_TRUE(Shows(buffer, 30, 25, kTitle, (30 + 234) & 0xFF, 5)) << "(31 - 500) / 2 drops the fraction toward 0";
    // Exactly 44 wide: R - 1 = 21 < L, still no slice; 45 wide: one slice at column 22.
    ComposeSkin(images, buffer, 44, 5);
    EXPECT_EQ(RowOwners(buffer, 2), "20@0-21 30@22-43");
    ComposeSkin(images, buffer, 45, 5);
    EXPECT_EQ(RowOwners(buffer, 2), "20@0-21 40@22-22 30@23-44");
}

TEST(SkinComposition, AnEmptyWindowComposesNothing) {
    const SkinImages images = LoadSynthetic();
    Bitmap32 buffer;
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 579}, std::pair{954, 0}, std::pair{-4, -4}}) {
        ComposeSkin(images, buffer, w, h);
        EXPECT_TRUE(buffer.pixels.empty()) << w << "x" << h;
    }
}
