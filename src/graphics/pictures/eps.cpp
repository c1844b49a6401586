/*
 * Recognises an EPS picture, measures it, and prints, renders or copies it. Each entry point first
 * has EpsReadHeader locate the sections and find the bounding box, and fails when there is no
 * usable box. For a printer that takes raw code, EpsPrint sends an opening fragment, the clip and
 * placement, the PostScript in chunks and a closing fragment, in that order. Otherwise a
 * RasterSource made from the TIFF section, or from a shared resource, goes to the raster
 * functions.
 */
#include "graphics/pictures/eps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "foundation/resource_file.h"
#include "foundation/util.h"
#include "graphics/geometry.h"
#include "graphics/pictures/metafile/metafile.h"
#include "graphics/pictures/picture_source.h"
#include "graphics/pictures/raster.h"
#include "graphics/printing/print_job.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"

namespace {

constexpr uint32_t kMagic = 0xC6D3D0C5;
constexpr uint32_t kHeaderSize = 32;

constexpr int kCommentBudget = 512;  ///< Characters within which the bounding box must come.
constexpr size_t kCommentLineSize = 100;
// SendPlacement divides by the sides of the box, so one that is empty, inverted or nearly so is
// refused at reading.
constexpr double kSmallestSide = 0.001;

// Must fit the 16-bit count that PassThrough puts before the code.
constexpr size_t kChunkSize = 32000;
constexpr size_t kCodeLineSize = 400;

/// Offsets count from the start of the header.
struct Section {
    uint32_t offset = 0;
    uint32_t length = 0;

    // Summed in 64 bits, because both fields come from the file: 0xFFFFFFF0 + 0x20 would wrap
    // round to 0x10 in 32 bits and pass the range checks.
    uint64_t End() const { return uint64_t{offset} + length; }
};

/// In points, with y pointing up.
struct BoundingBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};

// In a plain file the metafile and TIFF sections keep offset 0 and length 0, on which PreviewOf
// and EpsCopy rely.
struct EpsHeader {
    Section postScript;  ///< At offset 0 in a plain file.
    Section metafile;
    Section tiff;
    BoundingBox box;
};

// Reading

/// Reads a line and the character that ends it. False at the end of the stream.
bool ReadCommentLine(FileStream& stream, std::span<char> line, int& budget) {
    size_t kept = 0;
    int character = 0;
    for (; budget > 0; --budget) {
        character = FileGetChar(stream);
        // The ending character is not charged to the budget, so an empty line leaves it unchanged,
        // which is how FindBoundingBox recognises one.
        if (character == kFileFailed || character == '\n' || character == '\r')
            break;
        if (kept + 1 < line.size())
            line[kept++] = static_cast<char>(character);
    }
    line[kept] = '\0';
    return character != kFileFailed;
}

std::optional<BoundingBox> FindBoundingBox(FileStream& stream) {
    bool more = true;
    for (int budget = kCommentBudget; more && budget > 0;) {
        char line[kCommentLineSize];
        const int before = budget;
        more = ReadCommentLine(stream, line, budget);
        // A line ended by CR LF is followed by an empty one, made by the LF alone, which must not
        // pass for the end of the comments.
        if (budget != before && line[0] != '%')
            break;
        BoundingBox box;
        // A box deferred to the end of the file, as in "(atend)", yields no numbers, and the
        // search goes on with the next line.
        if (std::sscanf(line, "%%%%BoundingBox:%lf%lf%lf%lf", &box.left, &box.bottom, &box.right, &box.top) != 4)
            continue;
        const auto usable = [](double side) { return std::isfinite(side) && side >= kSmallestSide; };
        return usable(box.Width()) && usable(box.Height()) ? std::optional(box) : std::nullopt;
    }
    return std::nullopt;
}

bool SeekToSection(FileStream& stream, int32_t start, const Section& section) {
    const int64_t position = int64_t{start} + section.offset;
    return position <= INT32_MAX && FileSeek(stream, static_cast<int32_t>(position));
}

std::optional<EpsHeader> EpsReadHeader(FileStream& stream, int32_t start) {
    std::array<uint8_t, kHeaderSize> bytes{};
    ByteReader reader(bytes);
    EpsHeader header;
    if (!FileSeek(stream, start))
        return std::nullopt;
    // A file too short for the header fails the read and is treated as plain.
    if (FileReadAll(stream, bytes) && reader.U32() == kMagic) {
        // Braces evaluate from left to right, so each offset is read before its length.
        for (Section* section : {&header.postScript, &header.metafile, &header.tiff})
            *section = {reader.U32(), reader.U32()};
    } else {
        header.postScript.length = FileLength(stream) - start;
    }

    const auto box = SeekToSection(stream, start, header.postScript) ? FindBoundingBox(stream) : std::nullopt;
    if (!box)
        return std::nullopt;
    header.box = *box;
    return header;
}

// What stands in for the PostScript

std::optional<RasterSource> PreviewOf(const PictureData& data, const EpsHeader& header, const char* path,
                                      int32_t pictureOffset) {
    // Offset 0 means no preview, since the header itself lies there. The upper bound lets the
    // offset and length below fit signed 32-bit fields.
    if (header.tiff.offset == 0 || data.Start() + header.tiff.End() > INT32_MAX)
        return std::nullopt;
    return RasterSource{.stream = data.Stream(),
                        .path = path,
                        .offset = data.Start() + static_cast<int32_t>(header.tiff.offset),
                        .length = static_cast<int32_t>(header.tiff.length),
                        .ownerOffset = pictureOffset};
}

std::optional<RasterSource> Placeholder() {
    FileStream* file = RsxFile(RsxSource::Shared);
    std::array<uint8_t, kRsxRecordHeadSize> head{};
    ByteReader reader(head);
    if (!file || !RsxSeek(RsxSource::Shared, *file, picture_id::EpsPlaceholder, RsxType::Block) ||
        !FileReadAll(*file, head) || reader.U16() != static_cast<int>(RsxType::Block))
        return std::nullopt;
    return RasterSource{*file, RsxPath(RsxSource::Shared), FileTell(*file), reader.U16()};
}

// Printing

bool PassThrough(HDC dc, std::span<const uint8_t> code) {
    // The PASSTHROUGH escape takes a 16-bit byte count followed by the code, so callers must stay
    // within 65535 bytes at a time.
    MemArray<uint8_t> packet(sizeof(WORD) + code.size());
    if (!packet)
        return false;
    ByteWriter writer(packet);
    writer.U16(code.size());
    writer.Bytes(code);
    // Drivers disagree on what the result means. A job that has failed says so at the end of its page.
    Escape(dc, PASSTHROUGH, static_cast<int>(code.size()), reinterpret_cast<const char*>(packet.data()), nullptr);
    return true;
}

template <typename... Numbers>
bool SendLine(HDC dc, const char* format, Numbers... numbers) {
    char line[kCodeLineSize];
    return FormatText(line, format, numbers...) && PassThrough(dc, AsBytes(line));
}

bool EpsSendFragment(HDC dc, const char* name) {
    const HRSRC found = FindResourceA(AppSharedModule, name, "PS_frag");
    const auto* text = found ? static_cast<const char*>(LockResource(LoadResource(AppSharedModule, found))) : nullptr;
    return text && PassThrough(dc, AsBytes(TextIn({text, SizeofResource(AppSharedModule, found)})));
}

/// Whether all of the section lies within its file, so that it is not cut off half-way.
bool SectionIsWhole(const PictureData& data, const Section& section) {
    const int32_t length = FileLength(data.Stream());
    return length != kFileFailed && data.Start() + section.End() <= static_cast<uint64_t>(length);
}

bool EpsSendSection(HDC dc, const PictureData& data, const Section& section) {
    const MemArray<uint8_t> buffer(kChunkSize);
    if (!buffer || !SeekToSection(data.Stream(), data.Start(), section))
        return false;
    // A section of 70000 bytes goes out as 32000, 32000 and 6000.
    for (size_t left = section.length; left > 0;) {
        const std::span<uint8_t> chunk = buffer.Span().first(std::min(left, kChunkSize));
        if (!FileReadAll(data.Stream(), chunk) || !PassThrough(dc, chunk))
            return false;
        left -= chunk.size();
    }
    return true;
}

/// The axes of a picture on the device: its top-left corner, and how it is turned about that.
struct Axes {
    struct Point {
        double x;
        double y;
    };

    POINT corner;
    int quarterTurns;

    // Turns the unit vector that points right, and takes its perpendicular for down. With right at
    // {0, -1}, 10 across and 5 down moves the corner by 5 in x and -10 in y.
    Point At(double across, double down) const {
        const POINT right = GfxQuarterTurned({1, 0}, quarterTurns);
        return {corner.x + across * right.x - down * right.y, corner.y + across * right.y + down * right.x};
    }
};

bool SendClip(HDC dc, const Axes& axes, SIZE size) {
    const Axes::Point a = axes.At(0, 0), b = axes.At(size.cx, 0), c = axes.At(size.cx, size.cy),
                      d = axes.At(0, size.cy);
    // The path is cleared at the end because clip leaves it in place, and the picture's own
    // drawing would add to it.
    return SendLine(dc, "%f %f moveto %f %f lineto %f %f lineto %f %f lineto closepath clip newpath\n", a.x, a.y, b.x,
                    b.y, c.x, c.y, d.x, d.y);
}

/// Maps the bounding box onto the whole picture, of which the target shows what the crops leave.
bool SendPlacement(const DrawContext& context, const RECT& target, const RECT& crop, const BoundingBox& box) {
    const Axes axes = {GfxLogToDevPoint(context, TopLeft(target)), PicNearestQuarter(GfxGetRotation(context))};
    const SIZE size = {GfxLogToDevCx(context, Width(target)), GfxLogToDevCy(context, Height(target))};
    // Uncropped, the picture fills the target exactly. The clip has to go out before the
    // placement, since its corners are in device units, which the later translate and scale would
    // change.
    if (crop != RECT{} && !SendClip(context.dc, axes, size))
        return false;

    const SIZE kept = PicKeptParts(crop);
    // With half the width kept, a target 300 wide belongs to a full picture 600 wide. If a quarter
    // of that is cropped on the left, the origin lies 150 before the target's corner. The kept
    // parts must not be 0.
    const double fullWidth = static_cast<double>(size.cx) * kCropScale / kept.cx;
    const double fullHeight = static_cast<double>(size.cy) * kCropScale / kept.cy;
    const Axes::Point origin = axes.At(-crop.left * fullWidth / kCropScale, -crop.top * fullHeight / kCropScale);
    // PostScript applies the last operator to the coordinates first, so the box's top-left corner
    // moves to 0 before scaling. A box of 200 by 100 points on a full size of 400 by 300 gets the
    // scales 2 and -3, and its bottom edge, at -100 from the top, lands 300 below the origin.
    const double scaleX = fullWidth / box.Width();
    const double scaleY = -fullHeight / box.Height();  // The device's y axis points down.
    if (axes.quarterTurns == 0)
        return SendLine(context.dc, "%f %f translate %f %f scale %f %f translate\n", origin.x, origin.y, scaleX, scaleY,
                        -box.left, -box.top);
    return SendLine(context.dc, "%f %f translate %d rotate %f %f scale %f %f translate\n", origin.x, origin.y,
                    axes.quarterTurns * 90, scaleX, scaleY, -box.left, -box.top);
}

bool WriteBinaryHeader(FileStream& destination, uint32_t postScriptLength) {
    // The fields not written stay 0, which reads back as no metafile and no TIFF.
    std::array<uint8_t, kHeaderSize> bytes{};
    ByteWriter writer(bytes);
    writer.U32(kMagic);
    writer.U32(kHeaderSize);
    writer.U32(postScriptLength);
    return FileWriteAll(destination, bytes);
}

}  // namespace

bool EpsGetInfo(FileStream& stream, PictureRecord& picture) {
    const PictureData data(stream, picture.offset, picture.flags);
    const auto header = EpsReadHeader(data.Stream(), data.Start());
    if (!header)
        return false;
    const POINT screen = GfxScreenResolution();
    PicDescribe(picture, PictureKind::Eps, header->box.Width() * screen.x / kPointsPerInch,
                header->box.Height() * screen.y / kPointsPerInch, 1);
    return true;
}

bool EpsPrint(DrawContext& context, FileStream& stream, const PictureRecord& picture, const RECT& target) {
    const PictureData data(stream, picture.offset, picture.flags);
    const auto header = EpsReadHeader(data.Stream(), data.Start());
    if (!header)
        return false;
    if (PrnSupportsEscape(context.dc, POSTSCRIPT_PASSTHROUGH) && PrnSupportsEscape(context.dc, PASSTHROUGH)) {
        // A cut-off section is refused before anything is sent. In this branch a failure is final:
        // the preview is not tried.
        if (!SectionIsWhole(data, header->postScript) || !EpsSendFragment(context.dc, "PS_epspre"))
            return false;
        // What the opening sets up, the picture's own state and its harmless showpage included, would otherwise stay
        // in force for the rest of the page.
        const bool sent = SendPlacement(context, target, PicUsableCrop(picture.crop), header->box) &&
                          EpsSendSection(context.dc, data, header->postScript);
        // The fragment is the first operand so that it goes out even when the placement or the
        // section failed.
        return EpsSendFragment(context.dc, "PS_epspost") && sent;
    }
    // A preview that exists but cannot be drawn ends in failure, whereas EpsRenderPreview goes on
    // to the placeholder.
    if (const auto preview = PreviewOf(data, *header, picture.path, picture.offset))
        return ImgDrawFromFile(context, *preview, picture, target);
    const auto placeholder = Placeholder();
    return placeholder && ImgDrawFromFile(context, *placeholder, picture, target);
}

bool EpsRenderPreview(FileStream& stream, RenderedPicture& rendered) {
    const PictureData data(stream, rendered.offset, rendered.flags);
    const auto header = EpsReadHeader(data.Stream(), data.Start());
    if (!header)
        return false;
    const auto renders = [&](const std::optional<RasterSource>& source) {
        return source && ImgRenderFromFile(*source, rendered);
    };
    return renders(PreviewOf(data, *header, rendered.fullPath, rendered.offset)) || renders(Placeholder());
}

bool EpsCopy(FileStream& source, FileStream& destination) {
    const int32_t start = FileTell(source);
    const auto header = EpsReadHeader(source, start);
    if (!header)
        return false;
    // Offsets count from the header, so the largest end is the number of bytes to copy. PostScript
    // at 32 of length 5000 and a TIFF at 5032 of length 800 make 5832.
    const uint64_t size = std::max({header->postScript.End(), header->metafile.End(), header->tiff.End()});
    // The size is tested first, so that no header is written for a picture that is too large to
    // copy.
    if (size > INT32_MAX ||
        (header->postScript.offset == 0 && !WriteBinaryHeader(destination, header->postScript.length)))
        return false;
    return FileSeek(source, start) && WmfCopyBytes(source, destination, static_cast<uint32_t>(size));
}
