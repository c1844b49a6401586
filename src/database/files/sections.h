// What the reader and the writer of database documents have to agree on.
#pragma once

#include "document/body/body.h"
#include "foundation/file_stream.h"

enum class DatabaseSection : uint16_t {
    Faces = 0,
    CharFormats = 1,
    ParaFormats = 2,
    CharStyles = 3,
    ParaStyles = 4,
    TabSets = 5,
    Bullets = 6,
    BorderSets = 7,
    PageLayouts = 8,
    TextSections = 9,
    Fields = 10,
    Form = 11,
    Layout = 12,
    Tag = 13,
    Descriptions = 14,
    Colours = 15,
};

/// A table of the text engine. Its directory entry holds the number of its entries.
struct TextTableSection {
    DatabaseSection id;
    bool (*read)(Document&, int count, FileStream&);
    int (*write)(Document&, FileStream&);
};

/// In the order of the file.
inline constexpr TextTableSection kTextTableSections[] = {
    {DatabaseSection::Faces, RecReadFonts, RecWriteFonts},
    {DatabaseSection::CharFormats, RecReadCharFormats, RecWriteCharFormats},
    {DatabaseSection::ParaFormats, RecReadParaFormats, RecWriteParaFormats},
    {DatabaseSection::CharStyles, RecReadCharStyles, RecWriteCharStyles},
    {DatabaseSection::ParaStyles, RecReadParaStyles, RecWriteParaStyles},
    {DatabaseSection::TabSets, RecReadTabSets, RecWriteTabSets},
    {DatabaseSection::Bullets, RecReadBullets, RecWriteBullets},
    {DatabaseSection::BorderSets, RecReadBorderSets, RecWriteBorderSets},
    {DatabaseSection::PageLayouts,
     [](Document& doc, int count, FileStream& stream) { return RecReadAreas(doc, count, stream, FilePath(stream)); },
     RecWriteAreas},
    {DatabaseSection::TextSections, RecReadTable12, RecWriteTable12},
    {DatabaseSection::Colours, RecReadTable27, RecWriteTable27},
};
