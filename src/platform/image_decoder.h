#pragma once
// Port: decoding of the skin's PNG images. The Windows adapter (Windows Imaging Component) lives in
// win32/; native tests hand the core ready decoded images.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holter::platform {

// A decoded image: width × height pixels 0xAARRGGBB, rows top to bottom, straight (not premultiplied) alpha.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // The image that the PNG file's bytes hold, or nothing when they are not a PNG that can be decoded.
    virtual std::optional<DecodedImage> DecodePng(const std::string& bytes) const = 0;
};

}  // namespace holter::platform
