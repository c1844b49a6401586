// Lists the fonts of a device in the program's own terms.

#include "graphics/fonts/font.h"
#include "platform/base/text.h"
#include "runtime/system_flags.h"

namespace {

struct Enumeration {
    DrawContext& context;
    FontEnumCallback callback;
    void* data;
};

BOOL Report(LPARAM state, const LOGFONTA& font, const TEXTMETRICA& tm, DWORD type, std::string_view name) {
    const auto& enumeration = *PointerFrom<Enumeration>(state);
    const FontMetrics metrics = FontMetricsFromTm(enumeration.context, tm);
    FontDesc desc;
    desc.size = metrics.height;
    desc.flags = metrics.flags;
    desc.charset = font.lfCharSet;
    CopyText(desc.faceName, name);
    return enumeration.callback(desc, metrics, static_cast<int>(type), enumeration.data);
}

int CALLBACK OnFace(const LOGFONTA* font, const TEXTMETRICA* tm, DWORD type, LPARAM state) {
    return Report(state, *font, *tm, type, TextIn(font->lfFaceName));
}

int CALLBACK OnStyle(const LOGFONTA* font, const TEXTMETRICA* tm, DWORD type, LPARAM state) {
    if (!(type & TRUETYPE_FONTTYPE))
        return TRUE;
    const auto* style = reinterpret_cast<const char*>(reinterpret_cast<const ENUMLOGFONTA*>(font)->elfStyle);
    return Report(state, *font, *tm, type, TextIn({style, LF_FACESIZE}));
}

}  // namespace

bool FontEnumFaces(DrawContext& context, const char* faceName, FontEnumCallback callback, void* data) {
    const Enumeration enumeration{context, callback, data};
    const auto enumerate = AppWindowsVersion >= kTrueTypeVersion ? EnumFontFamiliesA : EnumFontsA;
    return enumerate(context.dc, faceName, OnFace, AsParam(&enumeration)) != 0;
}

bool FontEnumFamilies(DrawContext& context, const char* familyName, FontEnumCallback callback, void* data) {
    const Enumeration enumeration{context, callback, data};
    return EnumFontFamiliesA(context.dc, familyName, OnStyle, AsParam(&enumeration)) != 0;
}
