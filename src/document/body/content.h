// What the readers and writers of a body's text, pages and objects need of each other.
#pragma once

#include "document/body/record_io.h"
#include "document/document.h"

// flows.cpp

/// Fills a flow that has only its document, its kind and its owner.
bool RecReadFlow(TextFlow& flow, FileStream& stream, const char* path);
bool RecWriteFlow(const TextFlow& flow, FileStream& stream);

/// Gives such a flow an empty text and the one area.
bool RecMakeEmptyFlow(TextFlow& flow, const FlowArea& area);

// paragraphs.cpp

/// Gives up the stored lines of a chain, and has the document laid out again.
void RecDropLines(Document& doc, Paragraph* first);

/// Puts an empty paragraph behind `last`, which may be null. Null when memory runs out.
Paragraph* RecAppendEmptyParagraph(Document& doc, Paragraph* last);

// pages.cpp

bool RecReadPages(Document& doc, int count, FileStream& stream, const char* path);
int RecWritePages(Document& doc, FileStream& stream);

// objects.cpp

/// The margins, border and fill with which the records of frames, pictures, text effects and OLE objects begin.
void TransferBoxed(RecordIo& io, BoxedObject& object);

/// Old frames and pictures had their quarter turns among their flags.
void RecUpgradeQuarterTurns(TurnableObject& object, int& angle);

// pictures.cpp

bool RecReadPicture(Document& doc, PictureObject& object, FileStream& stream, const char* path);
bool RecWritePicture(PictureObject& object, FileStream& stream);

// checks.cpp

/// Checks all that a body holds, and tells its objects and flows on which page they lie.
bool RecCheckDocument(Document& doc);
