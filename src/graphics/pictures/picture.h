// Pictures. A page object does not hold its picture but a description of it: where the data lies, what format it has
// and how it is to be drawn. The screen draws from a cache of renderings, the printer straight from the file.
#pragma once

#include <cstdint>

#include "graphics/context.h"
#include "platform/base/flag_set.h"

struct FileStream;

inline constexpr int kPicturePathSize = 262;

/// Crop margins are parts of this.
inline constexpr int kCropScale = 10000;

enum class PictureKind : int16_t { Raster = 0, Metafile = 1, Eps = 2, MemoryDib = 3, Jpeg = 4 };

/// Bits without a name belong to the picture's owner and pass through unchanged.
enum class PictureFlag : uint16_t {
    FullColour = 0x0008,         ///< Otherwise it is drawn in the ink and the paper colour.
    OneBitDeep = 0x0010,         ///< Set in a rendering by the raster renderer.
    LoadFailed = 0x0020,         ///< Drawn as a grey box.
    BeyondNaturalSize = 0x0040,  ///< Raster renderings may be larger than the picture itself.
    PrivateFile = 0x0080,        ///< Holds a reference on its file, which goes with the last one.
    RenderedSmaller = 0x0100,    ///< The last rendering is smaller than its target.
    Compressed = 0x0400,         ///< The data in the file is a compressed stream.
};

enum class PictureStatus { Ok = 0, CannotOpen = -1, UnknownFormat = -2 };

struct PictureRecord {
    char path[kPicturePathSize] = "";
    PictureKind kind = PictureKind::Raster;
    int32_t offset = 0;
    int32_t length = 0;           ///< 0 means up to the end of the file.
    HGLOBAL memoryDib = nullptr;  ///< The packed DIB of a `MemoryDib`, which has no file.
    int angle = 0;
    uint8_t reductionOption = 0;
    uint8_t secondOption = 0;
    FlagSet<PictureFlag> flags;
    COLORREF inkColour = 0;
    COLORREF paperColour = 0;  ///< May be `kTransparent`.
    int naturalWidth = 0;      ///< Screen pixels.
    int naturalHeight = 0;
    int renderWidth = 0;  ///< Device size of the last screen rendering.
    int renderHeight = 0;
    RECT crop{};  ///< What is cut off each side.
    int depth = 0;
    int cacheHint = 0;
    uint32_t measuredTime = 0;  ///< The modification time of the file when kind, natural size and depth were found.
};

/// What one screen drawing of a picture asks the cache for.
struct PictureRenderKey {
    const PictureRecord* picture = nullptr;
    int fullWidth = 0;  ///< The uncropped target in logical units; 0 for a raster picture.
    int fullHeight = 0;
    int deviceWidth = 0;
    int deviceHeight = 0;
    int angle = 0;  ///< The picture's own and the context's together.
};

/// One screen rendering, owned by the cache.
struct RenderedPicture {
    char fullPath[kPathSize] = "";
    PictureKind kind = PictureKind::Raster;
    int32_t offset = 0;
    int32_t length = 0;
    int angle = 0;
    uint8_t reductionOption = 0;
    uint8_t secondOption = 0;
    FlagSet<PictureFlag> flags;
    bool wantsDib = false;  ///< The renderer is to produce a packed DIB.
    COLORREF inkColour = 0;
    COLORREF paperColour = 0;
    RECT crop{};
    int renderWidth = 0;
    int renderHeight = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    int deviceWidth = 0;
    int deviceHeight = 0;
    SIZE frameExtent{};  ///< Window extent and origin of a metafile.
    POINT frameOrigin{};
    uint32_t fileTime = 0;
    HANDLE image = nullptr;  ///< A device bitmap or the global block of a packed DIB.
    HBITMAP mask = nullptr;
};

/// Reads kind, natural size and depth, and takes the record's reference on a private file. A null stream opens the
/// picture's own path.
PictureStatus PicLoad(FileStream* stream, PictureRecord& picture);
PictureStatus PicGetInfo(FileStream* stream, PictureRecord& picture);
PictureStatus PicLoadMemoryDib(PictureRecord& picture);

/// True when something was drawn.
bool PicDraw(DrawContext& context, PictureRecord& picture, int x, int y, int width, int height);
bool PicDrawMemoryDib(DrawContext& context, const PictureRecord& picture, int x, int y, int width, int height);

/// The copy gets a reference of its own on a private file.
void PicCopyRecord(const PictureRecord& source, PictureRecord& destination);
void PicSetFile(PictureRecord& picture, const char* path, int32_t offset, bool isPrivate);
void PicRelease(PictureRecord& picture);

/// Announces the picture for delayed rendering.
bool PicCopyToClipboard(const PictureRecord& picture);

/// Puts the data of a picture that was announced on the open clipboard.
bool ImgValidate(PictureRecord& picture);

/// The private picture files. `PicLinkFind` gives -1 for an unknown path; the last release deletes the file.
int PicLinkFind(const char* path);
bool PicLinkAdd(const char* path);
void PicLinkRelease(const char* path);

RenderedPicture* PicRenderCreate(const PictureRenderKey& key);
bool PicRenderKeyEquals(const PictureRenderKey& key, const RenderedPicture& rendered);

// The cache of renderings. An object that it hands out stays valid only until the next lookup or charge.

enum class RenderKind { None = 0, Picture = 1, TextEffect = 2 };

/// The object for a key; on a miss a new one without an image, or null. `hint` remembers the slot for the next time.
void* PicCacheLookup(RenderKind kind, const void* key, int& hint);

/// Charges memory to an object, and evicts the least recently used others when the budget is exceeded.
void PicCacheAccount(const void* object, uint32_t bytes);
bool PicCacheForgetSize(const void* object);
void PicCacheSetBudget(uint32_t bytes);
void PicCacheFlush();
void PicFlushCache();

/// The imaging library runs from start-up to exit.
bool ImgLibInit();
void ImgLibExit();

/// Deletes the temporary copy through which the imaging library reads what lies in a compound file.
void PctDeleteTempFile();
