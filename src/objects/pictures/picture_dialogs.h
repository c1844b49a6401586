// Choosing a picture's file, and editing its properties. Each gives true when it was confirmed.
#pragma once

#include <span>

#include "document/page_object.h"

struct Document;
struct DocView;

enum class PictureChoice { Replace, New };

/// `name` becomes a path, or a merge field's name in braces. `saveWithDocument` and `kind` may be null.
bool PctFileDialog(HWND owner, Document& doc, std::span<char> name, bool* saveWithDocument, PictureKind* kind,
                   PictureChoice choice);

/// Gives a name in braces.
bool PctChooseMergeField(Document& doc, HWND owner, std::span<char> name);

/// For a picture that cannot be shown there is only a file to choose.
bool PctReplaceDialog(DocView& view, PictureObject& object);
bool PctPropertiesDialog(Document& doc, DocView& view, PictureObject& object);

enum class MissingPicture { Stop, Skip, SkipAll, Located };

/// Asks what to do about a file that cannot be loaded. After `Located` the record holds the new path.
MissingPicture PctMissingFileDialog(HWND owner, Document& doc, PictureRecord& picture);
