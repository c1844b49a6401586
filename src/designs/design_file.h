// Design files (".lbn") and the templates that designs are made from (".LBT").
//
// A design file holds the document's body and what the template cannot give back: each design's choices and item
// values. Reading one therefore reads its template too.
#pragma once

#include "designs/design.h"
#include "document/document.h"

struct DocView;

/// The page of a new design document, until its sheet replaces it.
inline constexpr PageSetup kDesignPage = {kLetterPage, {1500, 1200, 1500, 1200}};

/// What every design document has.
inline constexpr FlagSet<DocFlag> kDesignDocFlags{DocFlag::UserInfoFields, DocFlag::NoMainFlow, DocFlag::NearestFrame};

enum class KeepFile : uint8_t { IfCompound, Never };

/// Reads a design file into a document. The window is the rulers frame of its board, or null for a document without
/// one. After a failure the document is to be discarded.
///
/// A buffer in `missingTemplate` selects information mode: only the design record is built, without items or cells,
/// and the buffer receives the template's path if that file was not found.
bool DsnReadFile(Document& document, DocView* view, HWND rulersFrame, const char* path,
                 std::span<char> missingTemplate = {}, KeepFile keep = KeepFile::IfCompound);

/// Whether the file begins as a design that this program reads. Otherwise the user is told why it cannot be opened,
/// before any window is made for it. A file that cannot be opened at all is left to the reader, which tells of it.
bool DsnLooksReadable(const char* path);

enum class DesignFileForm : uint8_t { Plain, Compound };

/// On success the file stays open as the document's stream, for its container; on failure no file is left, but for
/// a compound file that could not be completed: its objects live in it now, so it stays the document's stream.
bool DsnWriteFile(Document& document, DesignRecord& design, const char* path, ByteOrder order, DesignFileForm form);

enum class TemplateRead : uint8_t { Whole, Information };

/// Whether a geometry that replaces the template's keeps its own flags and bleed. Those of newer design files don't.
enum class GivenFlags : uint8_t { Keep, FromTemplate };

/// A new design record for the document, on the template's own geometry unless `layout` gives another.
DesignRecord* TplReadTemplate(Document& document, const char* path, TemplateRead mode,
                              const SheetLayout* layout = nullptr, GivenFlags flags = GivenFlags::Keep);

/// A new design record without a template: no stocks, items or layouts.
DesignRecord* TplMakeBlankDesign(Document& document, const ZoomSteps& zoomSteps, const SheetLayout& layout);

/// The hidden document that holds a template's formats and objects.
Document* TplNewTemplateDoc();
