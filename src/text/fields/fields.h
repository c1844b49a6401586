// Fields: pieces of text that the layout works out each time it meets them. Each is one code that holds both its
// settings and the text last shown (see field_codes.h).
#pragma once

#include <span>
#include <string_view>

#include "document/doc_view.h"
#include "document/document.h"
#include "platform/base/scoped.h"
#include "text/fields/field_codes.h"

/// These insert a field at the caret, in place of the selection. The caller records the undo.
bool FldInsertDateTime(DocView& view, std::string_view picture, DateKind kind);
bool FldInsertCounter(DocView& view, int current, int start, int end, int step, FlagSet<CounterFlag> flags);
bool FldInsertNumbering(DocView& view, ListStyle style);
bool FldInsertFileName(DocView& view, bool fullPath);
bool FldInsertUserInfo(DocView& view, int entry, int textSize);

/// Inserts a whole code that the caller has made.
bool FldInsertCode(DocView& view, std::span<const char> code);

/// These bring the text inside a sound code up to date, and give its first byte.
char* FldPageNumberText(TextFlow& flow, char* code);
char* FldDateTimeText(TextFlow& flow, char* code);
char* FldCounterText(TextFlow& flow, char* code);
char* FldFileNameText(TextFlow& flow, char* code);
/// A user-information field that shows nothing gives the first byte behind it, as `FldBehindEmptyField` does.
char* FldUserInfoText(TextFlow& flow, Paragraph& paragraph, char* code);

/// Where the text goes on behind a field that shows nothing, past the blanks that follow it, so that a line that holds
/// nothing else closes up.
char* FldBehindEmptyField(Paragraph& paragraph, char* code);

/// What a field for that entry of the user information shows at present.
void FldUserInfoValue(const Document& doc, int entry, std::span<char> text);

/// The printing of one label or record. However often it is laid out meanwhile, each of its counters shows one value,
/// and moves on to the next when the scope ends. Outside such a scope no counter advances.
class PrintedLabelScope : NonCopyable {
public:
    explicit PrintedLabelScope(Document& doc);
    ~PrintedLabelScope();

private:
    Document& doc_;
};

/// The offset of the code whose text the piece shows; `size`, which may be null, gets the code's.
int FldCodeStart(const Paragraph& paragraph, const TextLine& piece, int* size);
void FldSelectCode(DocView& view, Paragraph& paragraph, const TextLine& piece);

/// When the piece shows a field, selects it, lets the user edit it, and gives true.
bool FldClickCode(DocView& view, Paragraph& paragraph, const TextLine& piece);

/// The code of an editable field that the selection spans exactly, or null.
char* FldCodeAtSelection(DocView& view);

/// What stands for a field while field codes are shown.
enum class CodeName {
    ListJoined,
    ListLevel,
    Date,
    Time,
    FileName,
    Page = 6,
    PageRoman,
    AutoDate,
    AutoTime,
    Ordinal,
    OrdinalRoman,
    Counter,
};
void FldCodeName(std::span<char> text, CodeName name);
