#include "text/format_tables.h"

#include <algorithm>
#include <utility>

#include "document/doc_table.h"
#include "document/inline_codes.h"
#include "foundation/memory_heap.h"
#include "foundation/util.h"
#include "graphics/printing/current_printer.h"
#include "platform/base/text.h"
#include "text/format_attributes.h"

namespace {

constexpr size_t kCharFormatSlack = 5000;

/// The entry that `equal` accepts, trying `hint` first; -1 for none.
template <typename Entry, typename Equal>
int FindWithHint(const DocTable<Entry>& table, int hint, Equal equal) {
    return table.Has(hint) && equal(table[hint]) ? hint : TableFind(table, equal);
}

int DefaultFormatOf(const Document& doc, const Paragraph& paragraph) {
    return doc.paraFormats[paragraph.format].charFormat;
}

/// Applies the format codes between two offsets to format `index`, and interns the result.
int FormatAfter(Document& doc, const Paragraph& paragraph, int index, int from, int to) {
    CharFormat running = doc.charFormats[index];
    for (int offset = from; offset < std::min(to, paragraph.length); offset += ParUnitSize(paragraph, offset)) {
        if (paragraph.text[offset] == kFormatCode)
            index = FmtApplyFormatCode(doc, paragraph, paragraph.text + offset, running);
    }
    return FmtInternCharFormat(doc, running, index);
}

int EndOfFormatCodes(const Paragraph& paragraph, int offset) {
    while (offset < paragraph.length && paragraph.text[offset] == kFormatCode)
        offset += ParUnitSize(paragraph, offset);
    return offset;
}

}  // namespace

bool FmtCharFormatEqual(const CharFormat& a, const CharFormat& b) {
    return a.style == b.style && a.face == b.face && a.size == b.size && a.extra == b.extra && a.bits == b.bits &&
           a.colour == b.colour && a.spacing == b.spacing && a.width == b.width && a.smallCaps == b.smallCaps &&
           a.raise == b.raise && (a.raise == 0 || a.raiseSize == b.raiseSize);
}

bool FmtParaFormatEqual(const ParaFormat& a, const ParaFormat& b) {
    return a == b;
}

int FmtInternCharFormat(Document& doc, CharFormat format, int hint) {
    if (IsMixed(format.raiseSize))
        format.raiseSize = 0;
    DocTable<CharFormat>& table = doc.charFormats;
    int index = FindWithHint(table, hint, [&](const CharFormat& entry) { return FmtCharFormatEqual(entry, format); });
    if (index < 0)
        index = TableStore(doc, table, format, std::mem_fn(&CharFormat::IsFree), kCharFormatSlack);
    if (index < 0)
        return -1;
    // The last save may have freed an equal entry, or the face of a format that was still waiting for its text.
    if (table[index].IsFree())
        table[index].cacheSlot = 0;
    if (doc.faces.Has(format.face))
        doc.faces[format.face].pitchAndFamily &= ~FontFace::kFreeFlag;
    return index;
}

int FmtInternParaFormat(Document& doc, ParaFormat format, int hint) {
    format.flags &= ~ParaFormat::kFreeFlag;
    const int index =
        FindWithHint(doc.paraFormats, hint, [&](const ParaFormat& entry) { return FmtParaFormatEqual(entry, format); });
    return index >= 0 ? index : TableStore(doc, doc.paraFormats, format, std::mem_fn(&ParaFormat::IsFree));
}

const InstalledFace* WpvFindSystemFace(std::string_view name) {
    for (const InstalledFace& face : PrnInstalledFaces.Faces()) {
        if (TextIn(face.name) == name)
            return &face;
    }
    return nullptr;
}

bool FmtCanonicalFace(FontFace& face, std::string_view name) {
    const auto faces = PrnInstalledFaces.Faces();
    const auto installed =
        std::ranges::find_if(faces, [&](const InstalledFace& entry) { return EqualNoCase(TextIn(entry.name), name); });
    CopyText(face.name, installed != faces.end() ? TextIn(installed->name) : name);
    return installed != faces.end();
}

int FmtInternFace(Document& doc, std::string_view name) {
    if (name.empty())
        return 0;
    FontFace face = {};
    name = name.substr(0, sizeof face.name - 1);
    const int known = TableFind(doc.faces, [&](const FontFace& entry) { return TextIn(entry.name) == name; });
    if (known >= 0 && !doc.faces[known].IsFree())
        return known;

    FmtCanonicalFace(face, name);
    if (const InstalledFace* installed = WpvFindSystemFace(face.name)) {
        face.pitchAndFamily = installed->familyByte;
        face.charSet = installed->charset;
    }
    if (known < 0)
        return TableStore(doc, doc.faces, face, std::mem_fn(&FontFace::IsFree));
    doc.faces[known] = face;
    return known;
}

const CharFormat& FmtParaDefaultFormat(const Document& doc, int style, const ParaFormat& paraFormat) {
    const CharFormat& own = doc.charFormats[paraFormat.charFormat];
    return style == own.style || !doc.charStyles.Has(style) ? own : doc.charFormats[doc.charStyles[style].format];
}

int FmtApplyFormatCode(const Document& doc, const Paragraph& paragraph, char* code, CharFormat& running) {
    FormatCode values = ReadFormatCode(code);
    const ParaFormat& paraFormat = doc.paraFormats[paragraph.format];
    if (values.attribute == CharAttr::Extra)
        return values.format;

    if (values.attribute != CharAttr::Style) {
        if (values.value == kDefaultValue)
            FmtCopyAttr(FmtParaDefaultFormat(doc, running.style, paraFormat), running, values.attribute);
        else
            FmtSetAttrValue(running, values.attribute, values.value);
    } else if (!doc.charFormats.Has(values.value)) {
        running = doc.charFormats[paraFormat.charFormat];
    } else {
        running = doc.charFormats[values.value];
        // The code follows its style, so that the next redefinition reaches this text too.
        if (doc.charStyles.Has(running.style)) {
            values.value = doc.charStyles[running.style].format;
            WriteFormatCode(code, values);
        }
    }
    return values.format;
}

int FmtCharFormatAt(Document& doc, const Paragraph& paragraph, int offset) {
    return FormatAfter(doc, paragraph, DefaultFormatOf(doc, paragraph), 0, offset);
}

int FmtLeadingCharFormat(Document& doc, const Paragraph& paragraph, int& length) {
    length = EndOfFormatCodes(paragraph, 0);
    return FmtCharFormatAt(doc, paragraph, length);
}

bool FmtApplyCodesAtPos(Document& doc, TextPos& position) {
    const int end = EndOfFormatCodes(*position.paragraph, position.offset);
    if (end == position.offset)
        return true;
    const int format = FormatAfter(doc, *position.paragraph, position.format, position.offset, end);
    if (format < 0)
        return false;
    position.format = format;
    position.offset = end;
    return true;
}

bool FmtApplyToParaDefault(Document& doc, Paragraph& paragraph, const CharFormat& change) {
    ParaFormat format = doc.paraFormats[paragraph.format];
    format.charFormat = static_cast<int16_t>(FmtApplyCharChangeTo(doc, change, format.charFormat));
    const int index = format.charFormat < 0 ? -1 : FmtInternParaFormat(doc, format, paragraph.format);
    if (index >= 0)
        paragraph.format = index;
    return index >= 0;
}

namespace {

template <typename Entry>
FormatTablesMark::Table MarkOf(const DocTable<Entry>& table) {
    return {table.count, MemHeapBlockSize(table.entries)};
}

template <typename Entry>
void Trim(Document& doc, DocTable<Entry>& table, const FormatTablesMark::Table& mark) {
    if (table.count <= mark.count)
        return;
    table.count = mark.count;
    if (mark.room == 0 || MemHeapBlockSize(table.entries) <= mark.room)
        return;
    // A block that has outgrown the room that the heap shares among small ones has a segment to itself, which goes
    // when the table is back in the shared room.
    if (auto* smaller = static_cast<Entry*>(MemHeapAlloc(*doc.tableHeap, mark.room))) {
        std::copy_n(table.entries, table.count, smaller);
        MemHeapFree(std::exchange(table.entries, smaller));
    }
}

}  // namespace

FormatTablesMark FmtMarkTables(const Document& doc) {
    return {MarkOf(doc.faces),   MarkOf(doc.charFormats), MarkOf(doc.paraFormats),
            MarkOf(doc.tabSets), MarkOf(doc.bullets),     MarkOf(doc.borderSets)};
}

void FmtTrimTables(Document& doc, const FormatTablesMark& mark) {
    Trim(doc, doc.faces, mark.faces);
    Trim(doc, doc.charFormats, mark.charFormats);
    Trim(doc, doc.paraFormats, mark.paraFormats);
    Trim(doc, doc.tabSets, mark.tabSets);
    Trim(doc, doc.bullets, mark.bullets);
    Trim(doc, doc.borderSets, mark.borderSets);
}

int FmtBaselineShift(const Document& doc, int format) {
    return UtilMulDiv(doc.charFormats[format].size, doc.charFormats[format].raise, 100);
}
