// The printer that documents are laid out for: its information context, on which all text is measured, and its faces.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/fonts/font.h"

inline constexpr int kInstalledFaceNameSize = 30;

/// The mark of a TrueType face in a face's family byte, which the face table of documents stores as it is.
inline constexpr uint8_t kTrueTypeFaceMark = 0x40;

struct InstalledFace {
    char name[kInstalledFaceNameSize];
    /// The family in the low three bits, and `kTrueTypeFaceMark`.
    uint8_t familyByte;
    uint8_t charset;

    static constexpr uint8_t kFamilyBits = 0x07;
    FontFamily Family() const { return static_cast<FontFamily>(familyByte & kFamilyBits); }
    bool IsTrueType() const { return (familyByte & kTrueTypeFaceMark) != 0; }
};

/// The device and TrueType faces of the reference context, sorted without regard to case.
struct InstalledFaceList {
    InstalledFace* entries = nullptr;
    int count = 0;

    std::span<const InstalledFace> Faces() const { return {entries, static_cast<size_t>(count)}; }
};

/// The current printer at 1200 units per inch, or the document windows' off-screen context when there is no printer.
inline DrawContext* PrnReferenceContext = nullptr;
inline InstalledFaceList PrnInstalledFaces;

/// Makes a printer (null or empty: the current choice) the program's, and lays all documents out again. False when
/// no context could be made for it.
bool PrnSelect(const char* printer);

/// Enumerates the faces again, after the system's fonts have changed.
void PrnRebuildFaceList();

/// The `FontEnumCallback` that adds a face to the `InstalledFaceList` that `list` points at.
bool PrnCollectFontProc(const FontDesc& desc, const FontMetrics& metrics, int fontType, void* list);
