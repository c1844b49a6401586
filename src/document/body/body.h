// The stored form of a document: a header, a directory, and a record for each of its tables, for its pages and for its
// text. A design file holds one such body. Templates and databases have directories of their own, and share the
// functions for the single records.
//
// All follow the byte order and the version that the container's reader state holds. A failure has been reported to
// the user when a function returns.
#pragma once

#include <cstdint>

#include "document/document.h"

inline constexpr int kBodyVersion = 2;

/// A higher revision is an older layout.
inline constexpr int kBodyRevision = 75;

/// Whether a compound file becomes the document's OLE container.
enum class BodyContainer { Open, None };

/// Reads from the stream's position. `path` is the file's own. A body of another kind or of a newer program fails
/// without a message. After a failure the document is only good for freeing.
bool RecReadBody(Document& doc, FileStream& stream, const char* path, bool swapped, BodyContainer container);

/// Also frees the table entries to which nothing refers any more.
bool RecWriteBody(Document& doc, FileStream& stream, bool swapped);

/// Points the embedded pictures at the file that has just been saved.
void RecAfterSave(Document& doc, const char* savedPath);

/// Each replaces one table by `count` entries from the stream.
bool RecReadFonts(Document& doc, int count, FileStream& stream);
bool RecReadCharFormats(Document& doc, int count, FileStream& stream);
bool RecReadParaFormats(Document& doc, int count, FileStream& stream);
bool RecReadCharStyles(Document& doc, int count, FileStream& stream);
bool RecReadParaStyles(Document& doc, int count, FileStream& stream);
bool RecReadTabSets(Document& doc, int count, FileStream& stream);
bool RecReadBullets(Document& doc, int count, FileStream& stream);
bool RecReadBorderSets(Document& doc, int count, FileStream& stream);
bool RecReadTable12(Document& doc, int count, FileStream& stream);                  ///< The sections.
bool RecReadTable27(Document& doc, int count, FileStream& stream);                  ///< The colours.
bool RecReadAreas(Document& doc, int count, FileStream& stream, const char* path);  ///< The page layouts.

/// Each writes one table, marks what its live entries refer to as used, and gives its count; 0 on failure.
int RecWriteFonts(Document& doc, FileStream& stream);
int RecWriteCharFormats(Document& doc, FileStream& stream);
int RecWriteParaFormats(Document& doc, FileStream& stream);
int RecWriteCharStyles(Document& doc, FileStream& stream);
int RecWriteParaStyles(Document& doc, FileStream& stream);
int RecWriteTabSets(Document& doc, FileStream& stream);
int RecWriteBullets(Document& doc, FileStream& stream);
int RecWriteBorderSets(Document& doc, FileStream& stream);
int RecWriteTable12(Document& doc, FileStream& stream);
int RecWriteTable27(Document& doc, FileStream& stream);
int RecWriteAreas(Document& doc, FileStream& stream);

/// The sweep before a write: every entry that can be freed is, until a writer marks it as used. After a failed write
/// RecMarkAllFormatsUsed takes that back.
void RecMarkUnusedFormats(Document& doc);
void RecMarkAllFormatsUsed(Document& doc);

/// A new chain for `flow`, or null. `positions`, which may be null, says where in the file each paragraph lies.
Paragraph* RecReadParagraphs(TextFlow& flow, int count, FileStream& stream, const char* path,
                             const uint32_t* positions);

enum class StoreLines { No, Yes };

/// Gives the count, or -1. `positions`, which may be null, gets a block of the memory layer with each one's position.
int RecWriteParagraphs(Document& doc, const Paragraph* first, FileStream& stream, StoreLines lines,
                       uint32_t** positions);

/// The object is put at the back of `page`, if there is one. Null on failure.
PageObject* RecReadObject(Document& doc, PageEntry* page, FileStream& stream, const char* path);
bool RecWriteObject(Document& doc, PageObject& object, FileStream& stream);

/// What is read may name tables that are read later, so its indexes are checked once all of them are there. RecReadBody
/// does that itself; the readers of templates and databases call these. They report nothing: on false the caller says
/// "Error reading file". What is only a cache, or has a safe default, is mended instead.
bool RecCheckTables(Document& doc);
bool RecCheckParagraphs(Document& doc, Paragraph* first);
bool RecCheckObject(Document& doc, PageObject& object);
/// Whether a paragraph may be given this format, or a piece of text this one: every index they hold is in its table,
/// and a paragraph format has no mixed values.
bool RecCheckParaFormat(const Document& doc, int index);
bool RecCheckCharFormat(const Document& doc, int index);
