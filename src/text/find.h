// Finding and replacing text and formats.
#pragma once

struct Document;

/// Drops the formats that the last search remembers, if they are this document's.
void FndForgetDocument(const Document& doc);
