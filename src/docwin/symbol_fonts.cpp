/*
 * Fills the symbol dialog's list by enumerating the screen's faces and inserting each accepted one
 * at its sorted place behind the two fixed entries.
 */
#include "docwin/symbol_fonts.h"

#include <algorithm>

#include "graphics/context.h"
#include "graphics/fonts/font.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/resources.h"

namespace {

constexpr size_t kMaxFaceLength = 29;

bool DdlSymbolFontEnumProc(const FontDesc& font, const FontMetrics&, int fontType, void* data) {
    const bool holdsSymbols = font.charset == SYMBOL_CHARSET || FamilyOf(font.flags) == FontFamily::Decorative;
    // True means "go on with the next face": bitmap fonts that are not device fonts are passed
    // over even if they hold symbols.
    if (!holdsSymbols || !(fontType & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)))
        return true;

    auto& list = *static_cast<MemArray<SymbolFontEntry>*>(data);
    SymbolFontEntry face{};
    CopyText(face.name, TextIn(font.faceName).substr(0, kMaxFaceLength));
    // The search starts behind the fixed entries, which therefore stay in front whatever their
    // text. Case is ignored, and a face met twice is entered once.
    size_t place = kFixedSymbolFontCount;
    while (place < list.size() && lstrcmpiA(list[place].name, face.name) < 0)
        ++place;
    if (place < list.size() && lstrcmpiA(list[place].name, face.name) == 0)
        return true;

    if (!list.Resize(list.size() + 1))
        return false;
    // The list has just grown by one, so the shift drops only the new, unused last entry.
    std::shift_right(list.begin() + place, list.end(), 1);
    list[place] = face;
    return true;
}

}  // namespace

void DdlBuildSymbolFontList(MemArray<SymbolFontEntry>& list) {
    if (!list.Resize(kFixedSymbolFontCount))
        return;
    AppLoadText(AppMainModule, str::AllCharactersEntry, list[kAllCharactersEntry].name);
    AppLoadText(AppMainModule, str::SpecialCharactersEntry, list[kSpecialCharactersEntry].name);
    if (const ScopedContext screen{GfxGetWindowContext(nullptr)})
        FontEnumFaces(*screen, nullptr, DdlSymbolFontEnumProc, &list);
}
