// The second section of a design file: the name of the template, the geometry, and each design's choices and values.
#pragma once

#include "designs/design_file.h"
#include "designs/files/file_io.h"

/// The version that the program writes, and the oldest that it reads.
inline constexpr int kDesignFileVersion = 61;

/// What the section is read for. Without a view, only the record is built.
struct LayoutTarget {
    Document& document;
    DocView* view;
    HWND rulersFrame;
    const char* path;
    std::span<char> missingTemplate;
};

/// Makes the document's design record. After a failure the document has none.
bool DsnReadLayoutSection(FieldReader& in, int version, const LayoutTarget& target);

void DsnWriteLayoutSection(FieldWriter& out, Document& document, const DesignRecord& design);
