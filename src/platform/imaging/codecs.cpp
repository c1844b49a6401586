// Reading image files through the Windows Imaging Component.

#include <array>
#include <cstring>

#include "platform/base/device_names.h"
#include "platform/imaging/gif.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/png.h"
#include "platform/ole_kit/com.h"

// After COM's own headers, which it depends on.
#include <wincodec.h>

namespace {

constexpr int kRowsPerStrip = 32;
constexpr int kMaxColours = 256;

// Set only by a successful CoInitializeEx, S_FALSE included, because each success must be matched
// by one CoUninitialize.
bool comStarted = false;

/// The picture's bytes on their own, so that offsets within a format count from the picture's start.
ScopedGlobal ReadRange(const char* path, uint32_t offset, uint32_t& length) {
    if (PathNamesDevice(path))
        return {};
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, while ScopedKernelObject skips only
    // null, so the test comes before the handle gets its owner.
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const ScopedKernelObject owner(file);
    const DWORD size = GetFileSize(file, nullptr);
    // The limit keeps the offset within the LONG that SetFilePointer takes, and also catches
    // INVALID_FILE_SIZE, which is 0xFFFFFFFF. An empty file fails too, since offset 0 is not below
    // size 0.
    if (size > INT32_MAX || offset >= size)
        return {};
    // Zero asks for everything up to the end, and a longer request is cut: in a file of 1000
    // bytes, offset 200 with length 900 becomes 800. The caller learns the real length through the
    // reference.
    if (length == 0 || length > size - offset)
        length = size - offset;

    // With GMEM_FIXED the handle is the address itself, which is why ReadFile here and BytesOf
    // later use it without GlobalLock.
    ScopedGlobal bytes(GlobalAlloc(GMEM_FIXED, length));
    DWORD got = 0;
    SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
    if (!bytes || !ReadFile(file, bytes.Get(), length, &got, nullptr) || got != length)
        return {};
    return bytes;
}

RGBQUAD OverWhite(WICColor colour) {
    const unsigned alpha = colour >> 24;
    const auto channel = [&](int shift) {
        // The distance from white is scaled by alpha. With a maximum of 255, black at alpha 128
        // gives 255 - 255 * 128 / 255 = 127, and alpha 0 gives white whatever the colour.
        return static_cast<BYTE>(kChannelMax - (kChannelMax - (colour >> shift & kChannelMax)) * alpha / kChannelMax);
    };
    // A WICColor is 0xAARRGGBB, so these shifts yield blue, green and red, the order of the fields
    // in an RGBQUAD.
    return {channel(0), channel(8), channel(16)};
}

/// A pixel format whose rows are those of a DIB already.
struct DirectFormat {
    const GUID* format;
    int depth;
    // The format carries no palette, so the colour table is computed as an even ramp.
    bool grey;
};

const DirectFormat kDirectFormats[] = {
    {&GUID_WICPixelFormatBlackWhite, 1, true},
    {&GUID_WICPixelFormat1bppIndexed, 1, false},
    {&GUID_WICPixelFormat4bppGray, 4, true},
    {&GUID_WICPixelFormat4bppIndexed, 4, false},
    {&GUID_WICPixelFormat8bppGray, 8, true},
    {&GUID_WICPixelFormat8bppIndexed, 8, false},
    {&GUID_WICPixelFormat24bppBGR, kTrueColourDepth, false},
};

void FillWithGreys(std::span<RGBQUAD> colours) {
    for (size_t i = 0; i < colours.size(); ++i) {
        // Sixteen colours step by 17 from 0 to 255, and two give black and white. The division
        // needs at least two colours.
        const auto level = static_cast<BYTE>(i * kChannelMax / (colours.size() - 1));
        colours[i] = {level, level, level};
    }
}

bool ReadPalette(IWICImagingFactory& factory, IWICBitmapSource& frame, std::span<RGBQUAD> colours) {
    ComRef<IWICPalette> palette;
    std::array<WICColor, kMaxColours> entries{};
    UINT count = 0;
    if (FAILED(factory.CreatePalette(palette.Out())) || FAILED(frame.CopyPalette(palette.Get())) ||
        FAILED(palette->GetColors(entries.size(), entries.data(), &count)))
        return false;
    // Copies no more than either side holds; table entries beyond the palette's count are left
    // untouched.
    std::ranges::transform(std::span(entries).first(std::min<size_t>(count, colours.size())), colours.begin(),
                           OverWhite);
    return true;
}

bool ReadDirectly(IWICImagingFactory& factory, IWICBitmapSource& frame, const DirectFormat& format, Image& image) {
    if (format.grey)
        FillWithGreys(image.Colours());
    else if (!image.Colours().empty() && !ReadPalette(factory, frame, image.Colours()))
        return false;
    // Passing the image's own row size as the stride makes the codec lay the rows out at the
    // spacing that the image uses.
    if (FAILED(frame.CopyPixels(nullptr, image.RowSize(), image.header.biSizeImage, image.Pixels())))
        return false;
    // The codec wrote the top row first.
    for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.Row(top), image.Row(top) + image.RowSize(), image.Row(bottom));
    ImagePutDarkFirst(image);
    return true;
}

// Handles the formats outside kDirectFormats: the codec converts to 32 bits with alpha, and each
// pixel is laid over white. Only one strip of converted rows exists at a time, so a width of 1000
// takes 4000 * 32 = 128,000 bytes whatever the height.
bool ReadConverted(IWICImagingFactory& factory, IWICBitmapSource& frame, Image& image) {
    ComRef<IWICFormatConverter> converter;
    if (FAILED(factory.CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return false;

    const int width = image.Width();
    const UINT stride = width * sizeof(WICColor);
    const ScopedGlobal strip(GlobalAlloc(GMEM_FIXED, stride * kRowsPerStrip));
    for (int top = 0; top < image.Height(); top += kRowsPerStrip) {
        // The last strip may be shorter: 100 rows are read as 32, 32, 32 and 4.
        const WICRect rows = {0, top, width, std::min(kRowsPerStrip, image.Height() - top)};
        if (!strip ||
            FAILED(converter->CopyPixels(&rows, stride, stride * rows.Height, static_cast<BYTE*>(strip.Get()))))
            return false;
        const auto* pixel = static_cast<const WICColor*>(strip.Get());
        for (int y = top; y < top + rows.Height; ++y) {
            uint8_t* out = image.Row(y);
            for (int x = 0; x < width; ++x, out += kChannels) {
                const RGBQUAD colour = OverWhite(*pixel++);
                // Only the colour channels are copied; the fourth byte of the RGBQUAD has no place
                // in a true-colour row.
                std::memcpy(out, &colour, kChannels);
            }
        }
    }
    return true;
}

ScopedImage ReadFrame(IWICImagingFactory& factory, IWICBitmapSource& frame) {
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format;
    if (FAILED(frame.GetSize(&width, &height)) || FAILED(frame.GetPixelFormat(&format)))
        return {};
    const DirectFormat* direct =
        std::ranges::find_if(kDirectFormats, [&](const DirectFormat& known) { return *known.format == format; });
    const bool isDirect = direct != std::end(kDirectFormats);
    // The depth must match the way of reading: a direct format keeps its own, and everything
    // converted is written as true colour.
    ScopedImage image =
        ImageCreate(static_cast<int>(width), static_cast<int>(height), isDirect ? direct->depth : kTrueColourDepth);
    if (!image || !(isDirect ? ReadDirectly(factory, frame, *direct, *image) : ReadConverted(factory, frame, *image)))
        return {};
    return image;
}

}  // namespace

bool ImagingStart() {
    if (!comStarted)
        comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    return comStarted;
}

void ImagingStop() {
    // The flag is cleared as it is read, so a second call does nothing and a later ImagingStart
    // can start COM again.
    if (std::exchange(comStarted, false))
        CoUninitialize();
}

namespace {

std::span<const uint8_t> BytesOf(const ScopedGlobal& bytes, uint32_t length) {
    return {static_cast<const uint8_t*>(bytes.Get()), length};
}

/// Whether the system's codec can be trusted with what is known to be missing from the file.
bool CodecCanTake(std::span<const uint8_t> file) {
    return !GifHasSignature(file) || GifFirstPictureHasColours(file);
}

ScopedImage Decode(std::span<const uint8_t> file) {
    if (!CodecCanTake(file))
        return {};
    // InitializeFromMemory does not copy the bytes, so they must outlive the stream. ReadFrame
    // copies the pixels into an image of its own before these references are released. In the
    // chain below, a failed step stops the rest, so no interface is used before it has been
    // obtained.
    ComRef<IWICImagingFactory> factory;
    ComRef<IWICStream> stream;
    ComRef<IWICBitmapDecoder> decoder;
    ComRef<IWICBitmapFrameDecode> frame;
    // The stream only reads the bytes that it is given.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.OutVoid())) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size()))) ||
        FAILED(
            factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())))
        return {};
    return ReadFrame(*factory, *frame);
}

}  // namespace

ScopedImage ImageOpenInMemory(std::span<const uint8_t> file, SIZE within) {
    // A plain bitmap, as the program's own pictures are, needs no codec: loading the codecs costs a start dearly.
    if (ScopedImage bitmap = ImageOpenBitmapFile(file))
        return bitmap;
    // The system's codec would hold every pixel at once, and the image made from them as many again.
    const std::optional<PngHeader> png = PngReadHeader(file);
    // A file that has the signature but no readable header is refused here and does not reach the
    // system's codec.
    if (!png && PngHasSignature(file))
        return {};
    // A limit of zero or less counts as 1, so the size asked of PngDecode cannot be empty on that
    // account.
    const SIZE size = {std::max<LONG>(within.cx, 1), std::max<LONG>(within.cy, 1)};
    // Each side is limited on its own, so the proportions may change: 4000 x 500 within 1000 x
    // 1000 becomes 1000 x 500. Interlaced pictures, and those that fit already, go to Decode and
    // come back in full size.
    if (png && !png->interlaced && (png->width > size.cx || png->height > size.cy))
        return PngDecode(file, *png, {std::min<LONG>(png->width, size.cx), std::min<LONG>(png->height, size.cy)});
    return Decode(file);
}

std::optional<ImageInfo> ImageReadInfoInMemory(std::span<const uint8_t> file) {
    // Every row is read, to a single pixel, so that a damaged picture is refused now rather than when it is shown.
    const std::optional<PngHeader> png = PngReadHeader(file);
    // The size and depth come from the header, because the decoded image is only 1 x 1 and serves
    // as a test.
    if (png && !png->interlaced)
        return PngDecode(file, *png, {1, 1}) ? std::optional(ImageInfo{png->width, png->height, png->ImageDepth()})
                                             : std::nullopt;
    if (PngHasSignature(file) && !png)
        return std::nullopt;
    // Other formats are decoded in full, so the depth reported is that of the image made here,
    // which for a converted format is true colour.
    ScopedImage image = ImageOpenBitmapFile(file);
    if (!image)
        image = Decode(file);
    return image ? std::optional(ImageInfo{image->Width(), image->Height(), image->Depth()}) : std::nullopt;
}

ScopedImage ImageOpenFile(const char* path, uint32_t offset, uint32_t length, SIZE within) {
    const ScopedGlobal bytes = ReadRange(path, offset, length);
    // ReadRange has replaced length with the number of bytes read, so the span must be built after
    // that call; a length of 0 has become the rest of the file by now.
    return bytes ? ImageOpenInMemory(BytesOf(bytes, length), within) : ScopedImage();
}

std::optional<ImageInfo> ImageReadInfo(const char* path, uint32_t offset, uint32_t length) {
    const ScopedGlobal bytes = ReadRange(path, offset, length);
    return bytes ? ImageReadInfoInMemory(BytesOf(bytes, length)) : std::nullopt;
}
