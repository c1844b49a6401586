/*
 * Opens a merge file with the first back end that accepts it, and stands between that back end and
 * the callers. Record numbers and fields are checked here, so a back end is asked to move only to
 * records within its count and to read only fields that exist. MoveTo keeps `currentRecord` in
 * step with the back end, and 0 there means that the place is unknown. A range has to be set
 * before a rewind to it, and the texts read always belong to the current record.
 */
#include "database/merge/merge_source.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "database/merge/back_end.h"
#include "foundation/intl.h"
#include "foundation/memory.h"
#include "platform/base/text.h"

namespace {

bool IsText(MergeKind kind) {
    return kind == MergeKind::Text || kind == MergeKind::TabText || kind == MergeKind::OemText ||
           kind == MergeKind::OemTabText;
}

char SeparatorOf(MergeKind kind) {
    if (kind == MergeKind::TabText || kind == MergeKind::OemTabText)
        return '\t';
    const char regional = IntlCurrent().listSeparator[0];
    return regional ? regional : ',';
}

/// Changes `kind` to the one as which the file opens.
BackEndPointer MrgOpenByKind(const char* path, MergeKind& kind) {
    // A database is tried only when asked for. If that fails, the file still gets its chance as a
    // table and then as text.
    if (BackEndPointer database = kind == MergeKind::Database ? MrgDbOpen(path) : nullptr)
        return database;

    // Relies on the numbering of MergeKind, where the OEM kinds are those from 64 up.
    const bool oem = kind >= MergeKind::OemText;
    const MergeCharset charset = oem ? MergeCharset::Oem : MergeCharset::Ansi;
    if (BackEndPointer table = MrgDbfOpen(path, charset)) {
        kind = oem ? MergeKind::OemTable : MergeKind::Table;
        return table;
    }

    // A list that a spreadsheet saved is still read when another kind was asked for, since a user who types its
    // name means it; it never becomes a database over a text reader.
    if (!IsText(kind))
        kind = oem ? MergeKind::OemText : MergeKind::Text;
    // The separator follows the corrected kind: a failed Database request is read as Text with the
    // regional separator, while TabText keeps its tab.
    return MrgTxtOpen(path, SeparatorOf(kind), charset);
}

bool MoveTo(MergeSource& source, int record) {
    if (record < 1 || record > source.recordCount)
        return false;
    const bool moved = source.backEnd->Move(source.currentRecord, record);
    // After a failed move the back end may stand anywhere. With 0 the next move starts from the
    // first record, and MrgNextRecord refuses to go on. A number out of range is turned down
    // earlier and leaves the place as it was.
    source.currentRecord = moved ? record : 0;
    return moved;
}

/// Takes the counts anew and goes to the first record.
void Restart(MergeSource& source) {
    source.fieldCount = source.backEnd->FieldCount();
    source.recordCount = source.backEnd->RecordCount();
    // The old place means nothing once records may have changed order, so the move must not count
    // its steps from it. An empty source stays at 0.
    source.currentRecord = 0;
    MoveTo(source, 1);
}

std::optional<int> IndexOf(const MergeSource& source, MergeField field) {
    const int index = field.IsId() ? field.Id() : source.backEnd->FindField(field.Text());
    return index >= 0 && index < source.fieldCount ? std::optional(index) : std::nullopt;
}

std::string_view TextOf(MergeSource& source, int field) {
    const char* text = source.backEnd->FieldText(field);
    return text ? text : "";
}

/// A long memo is cut to the width of its field.
std::string_view ShortTextOf(MergeSource& source, int field) {
    // The width includes the terminator, so a memo field of width 1000 shows at most 999
    // characters. It is asked for before the text, which is valid only until the next call to the
    // back end.
    const size_t limit = IsText(source.kind) ? SIZE_MAX : source.backEnd->FieldWidth(field) - 1;
    return TextOf(source, field).substr(0, limit);
}

}  // namespace

MergeSource* MrgOpen(const char* path, MergeKind kind) {
    ScopedMergeSource source(MemNew<MergeSource>());
    if (!source || !CopyText(source->path, path))
        return nullptr;
    // The source owns the back end from here on, and MrgClose deletes it, also when an early
    // return drops the source.
    source->backEnd = MrgOpenByKind(path, kind).release();
    if (!source->backEnd)
        return nullptr;
    source->kind = kind;
    Restart(*source);
    return source.Release();
}

void MrgClose(MergeSource* source) {
    if (source)
        delete source->backEnd;
    MemFree(source);
}

int MrgRecordCount(const MergeSource& source) {
    return source.recordCount;
}

bool MrgPrepareForPrint(MergeSource& source) {
    if (!source.backEnd->PrepareForPrint())
        return false;
    Restart(source);
    return true;
}

bool MrgSetRange(MergeSource& source, int first, int last) {
    if (first < 1 || first > last || last > source.recordCount)
        return false;
    source.rangeFirst = first;
    source.rangeLast = last;
    source.pass = MergePass::Range;
    return true;
}

bool MrgRewind(MergeSource& source, MergePass pass) {
    source.pass = pass;
    return pass == MergePass::None || MoveTo(source, pass == MergePass::Range ? source.rangeFirst : 1);
}

bool MrgNextRecord(MergeSource& source) {
    // With a range of 2 to 4, the call at record 4 gives false without moving. Other passes end
    // when MoveTo refuses the number after the last record.
    const bool rangeDone = source.pass == MergePass::Range && source.currentRecord >= source.rangeLast;
    return !rangeDone && source.currentRecord > 0 && MoveTo(source, source.currentRecord + 1);
}

// Gives the text's length without terminator, or the size of `out` when the text was cut: "Smith"
// gives 5 in ten bytes and 4 in four. An unknown field gives 0 for text files and -1 otherwise.
int MrgGetFieldText(MergeSource& source, MergeField field, std::span<char> out) {
    const std::optional<int> index = IndexOf(source, field);
    if (!index)
        return IsText(source.kind) ? 0 : -1;
    const std::string_view text = TextOf(source, *index);
    return static_cast<int>(CopyText(out, text) ? text.size() : out.size());
}

int MrgTextLength(MergeSource& source, MergeField field) {
    const std::optional<int> index = IndexOf(source, field);
    // In a database a field without text counts as empty and needs 1 byte; only an unknown field
    // gives 0. The size is that of the shortened text, so a buffer made from it cuts a long memo.
    if (source.kind == MergeKind::Database)
        return index ? static_cast<int>(ShortTextOf(source, *index).size()) + 1 : 0;
    if (const char* text = index ? source.backEnd->FieldText(*index) : nullptr)
        return static_cast<int>(std::strlen(text)) + 1;
    return index && IsText(source.kind) ? 0 : -1;
}

int MrgFieldWidth(MergeSource& source, MergeField field) {
    if (const std::optional<int> index = IndexOf(source, field))
        return source.backEnd->FieldWidth(*index);
    return source.kind == MergeKind::Database ? -1 : 0;
}

void MrgEnumerate(MergeSource& source, const MergeTextVisitor& visit, int record) {
    // In a source without records any number becomes 0, so the names are visited instead.
    record = std::min(record, source.recordCount);
    if (record > 0 && !MoveTo(source, record))
        return;
    for (int field = 0; field < source.fieldCount; ++field) {
        // The copy gives a shortened text its terminator. It is gone after the visit, so a visitor
        // has to copy what it keeps.
        const bool goOn = record > 0 ? visit(field, std::string(ShortTextOf(source, field)).c_str())
                                     : visit(field, source.backEnd->FieldName(field));
        if (!goOn)
            return;
    }
}
