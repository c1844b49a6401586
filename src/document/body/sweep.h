// Marking table entries as used while a document is written, so that the rest stay free. An index outside its table,
// such as a mixed marker, is ignored.
#pragma once

#include "document/document.h"

void RecMarkFace(Document& doc, int index);
void RecMarkCharFormat(Document& doc, int index);
void RecMarkParaFormat(Document& doc, int index);
void RecMarkSection(Document& doc, int index);
void RecMarkColour(Document& doc, int index);
void RecMarkColours(Document& doc, const ShadeRecord& shade);
void RecMarkColours(Document& doc, const BorderBox& box);

/// Marks what the format refers to.
void RecMarkReferences(Document& doc, const ParaFormat& format);

/// For a text that is kept outside the document's flows, and so is not written with them.
void RecMarkParagraphs(Document& doc, const Paragraph* first);
