// The escapes by which a text effect's text names a field: "{MERGE(3)}" and "{USERINFO(1)}", in either case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/inline_codes.h"

struct Document;

struct FieldEscape {
    FieldKind type;  ///< `Merge` or `UserInfo`.
    int number;
    int length;
};

/// The escape with which the text begins, if any.
std::optional<FieldEscape> TfxParseFieldCode(std::string_view text);

std::string TfxFormatFieldCode(FieldKind type, int number);

/// Puts a text into `block`, which is null or of the document's object heap. After a failure it is as it was.
bool TfxStoreText(Document& doc, std::string_view text, char*& block);

/// The same, with each escape replaced by what its field shows at present.
bool TfxExpandFields(Document& doc, std::string_view text, char*& block);
