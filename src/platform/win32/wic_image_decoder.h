#pragma once
// PNG decoding through the Windows Imaging Component. The calling thread must have COM initialised
// (the wizard's window thread does, as a single-threaded apartment).
#include "platform/image_decoder.h"

namespace holter::win32 {

class WicImageDecoder final : public platform::ImageDecoder {
public:
    std::optional<platform::DecodedImage> DecodePng(const std::string& bytes) const override;
};

}  // namespace holter::win32
