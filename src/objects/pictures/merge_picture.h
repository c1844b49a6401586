// Pictures whose file is named by a merge field. Such a picture's name is "{Field}", after an optional folder in which
// relative file names are looked up. When the file cannot be loaded, a placeholder that comes with the program shows.
#pragma once

#include <span>
#include <string_view>

#include "document/page_object.h"

struct Document;

constexpr bool PctIsMergeName(std::string_view name) {
    return name.ends_with('}');
}

/// The file for the present merge record. It is empty when the record's value makes no usable path.
void PctMergePicturePath(Document& doc, std::span<char> path, const char* name);

/// Loads that file, or else the placeholder.
bool PctResolveMergePicture(Document& doc, PictureRecord& picture, const char* name);

/// Brings the object up to date after the merge record changed.
bool PctUpdateMergePicture(Document& doc, PictureObject& object);
