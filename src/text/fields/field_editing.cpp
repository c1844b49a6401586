// Inserting fields, and selecting them for the field dialog.
#include <algorithm>
#include <string>

#include "docwin/field_dialog.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "platform/base/clock.h"
#include "text/fields/fields.h"
#include "text/positions.h"

namespace {

// A page number can still be selected by a click, but FldCodeAtSelection gives null for it, so no
// dialog opens.
bool IsEditable(const char* code) {
    return FldCodeIsSound(code) && FieldKindOf(code) != FieldKind::PageNumber;
}

}  // namespace

std::string FldNewCode(FieldKind type, int bodyEnd) {
    // `bodyEnd` counts from the start of the code and so includes the head, which is taken off
    // again for the body's length. The zeros also terminate each text area, which FldCodeIsSound
    // insists on.
    std::string code(bodyEnd + kFieldTrailerSize, 0);
    InitFieldCode(code.data(), type, bodyEnd - kFieldHeadSize);
    return code;
}

bool FldInsertCode(DocView& view, std::span<const char> code) {
    return WpvInsertText(*view.activeFlow, view, code.data(), static_cast<int>(code.size()), WpvTypingFormat(view),
                         true);
}

bool FldInsertDateTime(DocView& view, std::string_view picture, DateKind kind) {
    using namespace date_field;
    // The text area starts behind the picture and its terminator: the 7 characters of "H:MM AM"
    // put it at 14 + 7 + 1 = 22, and the body ends at 22 + 40 + 20 = 82.
    const int text = Picture + static_cast<int>(picture.size()) + 1;
    std::string code = FldNewCode(FieldKind::DateTime, text + kTextSize + kNameSize);
    // Stored relative to the body; DateTextOffset adds the head again.
    SetCodeValue<uint16_t>(&code[TextOffset], static_cast<uint16_t>(text - kFieldHeadSize));
    SetCodeValue<uint16_t>(&code[TextSize], kTextSize);
    SetCodeValue<uint32_t>(&code[Stamp], static_cast<uint32_t>(ClockNow()));
    code[Kind] = static_cast<char>(kind);
    // The terminator is not copied, since the zero behind the picture is already there.
    std::ranges::copy(picture, &code[Picture]);
    // The document is marked only once the code is in it, so a failed insertion leaves the flags
    // alone.
    if (!FldInsertCode(view, code))
        return false;
    view.document->flags.Set(DocFlag::DateFields);
    // Relies on the automatic kinds being the last two of DateKind.
    if (kind >= DateKind::AutoDate)
        view.document->flags.Set(DocFlag::AutoDateFields);
    return true;
}

bool FldInsertCounter(DocView& view, int current, int start, int end, int step, FlagSet<CounterFlag> flags) {
    using namespace counter_field;
    std::string code = FldNewCode(FieldKind::Counter, Text + kTextSize);
    SetCodeValue<int32_t>(&code[Current], current);
    SetCodeValue<int32_t>(&code[Start], start);
    SetCodeValue<int32_t>(&code[End], end);
    SetCodeValue<int32_t>(&code[Step], step);
    code[Flags] = static_cast<char>(flags.Bits());
    if (!FldInsertCode(view, code))
        return false;
    // Without this flag the walk over the counters passes the whole document by, and none would
    // advance after a label.
    view.document->flags2.Set(DocFlag2::CounterFields);
    return true;
}

bool FldInsertNumbering(DocView& view, ListStyle style) {
    std::string code = FldNewCode(FieldKind::ListNumber, list_field::Text + list_field::kTextSize);
    code[list_field::Style] = static_cast<char>(style);
    return FldInsertCode(view, code);
}

bool FldInsertFileName(DocView& view, bool fullPath) {
    std::string code = FldNewCode(FieldKind::FileName, file_field::Text + file_field::kTextSize);
    SetCodeValue<uint16_t>(&code[file_field::FullPath], fullPath);
    if (!FldInsertCode(view, code))
        return false;
    view.document->flags.Set(DocFlag::FileNameFields);
    return true;
}

bool FldInsertUserInfo(DocView& view, int entry, int textSize) {
    using namespace user_field;
    // `textSize` must be above 0 and fit an i16, because the soundness check reads it back from
    // the code and refuses an area without room for a terminator.
    std::string code = FldNewCode(FieldKind::UserInfo, Text + textSize);
    SetCodeValue<int16_t>(&code[TextSize], static_cast<int16_t>(textSize));
    SetCodeValue<int16_t>(&code[Entry], static_cast<int16_t>(entry));
    // Differs from both values that FldUserInfoText compares with, so the first showing makes the
    // text.
    SetCodeValue<int16_t>(&code[ShownAs], kNeverShown);
    if (!FldInsertCode(view, code))
        return false;
    view.document->flags.Set(DocFlag::UserInfoFields);
    return true;
}

// The offset may lie within a code, so it is taken back to the start of its unit. The size is 0 at
// the end of the paragraph, where no unit follows.
int FldCodeStart(const Paragraph& paragraph, const TextLine& piece, int* size) {
    const int start = ParUnitStart(paragraph, piece.offset);
    if (size)
        *size = start < paragraph.length ? ParUnitSize(paragraph, start) : 0;
    return start;
}

void FldSelectCode(DocView& view, Paragraph& paragraph, const TextLine& piece) {
    int size = 0;
    TextPos anchor = {.paragraph = &paragraph, .offset = FldCodeStart(paragraph, piece, &size)};
    TextPos caret = {.paragraph = &paragraph, .offset = anchor.offset + size};
    PosFromLineOffset(anchor);
    PosFromLineOffset(caret);
    WpvSetSelection(*view.activeFlow, view, caret, anchor, true);
}

// True means that the piece shows a field, whether or not a dialog came up. The selection has to
// be made first, as FldCodeAtSelection finds the code through it.
bool FldClickCode(DocView& view, Paragraph& paragraph, const TextLine& piece) {
    if (!piece.ShowsField())
        return false;
    FldSelectCode(view, paragraph, piece);
    if (char* code = FldCodeAtSelection(view))
        DdlFieldDialog(*view.document, view, code);
    return true;
}

char* FldCodeAtSelection(DocView& view) {
    const TextPos& caret = view.caret.position;
    const TextPos& anchor = view.anchor.position;
    if (!IsTextTool(view.tool) || !view.HasRange() || caret.paragraph != anchor.paragraph)
        return nullptr;
    // The selection may have been made in either direction.
    const auto [from, to] = std::minmax(caret.offset, anchor.offset);
    if (from >= caret.paragraph->length)
        return nullptr;
    char* code = caret.paragraph->text + from;
    // The range must cover exactly one code: with a code of 60 bytes at 10, only 10 to 70 will do.
    // The first byte is tested before the size is read, since other text has no such size. The
    // result points into the paragraph's text and lasts only as long as that text stays put.
    return *code == kFieldCode && from + FieldCodeSize(code) == to && IsEditable(code) ? code : nullptr;
}
