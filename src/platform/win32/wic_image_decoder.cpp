#include "platform/win32/wic_image_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <limits>

#include "platform/win32/handles.h"

namespace holter::win32 {
namespace {

// Larger images than this are no skin artwork; refusing them keeps a damaged resource from asking
// for gigabytes.
constexpr UINT kMaxSide = 16384;

}  // namespace

std::optional<platform::DecodedImage> WicImageDecoder::DecodePng(const std::string& bytes) const {
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;

    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.put_void())))
        return std::nullopt;

    // The stream reads straight from the caller's bytes, which outlive it; WIC never writes to them.
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size()))))
        return std::nullopt;

    // The PNG decoder itself: asking the factory for a decoder that fits the stream would have it read the
    // signature patterns of every registered decoder from the registry, for each image.
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(CoCreateInstance(CLSID_WICPngDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                decoder.put_void())) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnLoad)))
        return std::nullopt;
    GUID container{};
    if (FAILED(decoder->GetContainerFormat(&container)) || !IsEqualGUID(container, GUID_ContainerFormatPng))
        return std::nullopt;

    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put()))) return std::nullopt;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide)
        return std::nullopt;

    // Straight (not premultiplied) BGRA: in memory B, G, R, A, which a little-endian 32-bit value
    // reads as 0xAARRGGBB.
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return std::nullopt;

    platform::DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.argb.resize(static_cast<std::size_t>(width) * height);
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(image.argb.size() * 4),
                                     reinterpret_cast<BYTE*>(image.argb.data()))))
        return std::nullopt;
    return image;
}

}  // namespace holter::win32
