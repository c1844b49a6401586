// The properties dialog of a text frame.
#pragma once

#include "document/page_object.h"

struct Document;
struct DocView;

bool TfrPropertiesDialog(Document& doc, DocView& view, TextFrame& frame);
