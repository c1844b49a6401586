// Reading database documents. The numbers of the database's own sections are big-endian, except the lengths of texts
// and the types of fields.
#include <algorithm>

#include "database/files/database_file.h"
#include "database/files/open_databases.h"
#include "database/files/sections.h"
#include "designs/files/file_io.h"
#include "designs/files/template_blocks.h"
#include "document/document.h"
#include "docwin/alerts.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "graphics/colour.h"
#include "objects/allocation.h"
#include "objects/page_lists.h"
#include "platform/base/text.h"
#include "res/foundation.h"

namespace {

constexpr int kNewestVersion = 1;
constexpr int kStoredListCounts = 3;
// The least that a field takes in the file: the lengths of its texts, its type and its two sizes.
constexpr size_t kStoredDefinitionSize = 4 * sizeof(uint16_t);
constexpr size_t kStoredDisplaySize = 3 * sizeof(uint16_t);

// The scoped handle frees a half-made document when its heaps or its colour table cannot be set
// up.
Document* DbdNewDocument() {
    ScopedHandle<Document*, WpvFreeDocument> doc(MemNew<Document>());
    if (!doc || !WpvInitDocHeaps(*doc) || !WpvLoadColorTable(*doc))
        return nullptr;
    doc->kind = DocKind::Database;
    doc->mainFlow.document = doc.Get();
    doc->screenWhite = kWhite;
    return doc.Release();
}

// Fills a database from the sections that the directory lists. The order of reading is fixed here
// and not by the file, because each section is sought by its offset. After a failure the database
// may be partly filled, and the caller has to drop it with its document.
class DatabaseReader {
public:
    DatabaseReader(FileStream& stream, const char* path, DatabaseDocument& database)
        : in_(stream), path_(path), database_(database), doc_(*database.document) {}

    bool Read(DatabaseParts parts) {
        // These settings are shared by the record readers outside this class. DbdRead holds a
        // ScopedReaderState around the call so that they do not outlast it.
        RecSetSwapped(false);
        RecSetBodyVersion(in_.U16());
        RecSetBodyRevision(in_.U16());
        directory_ = DsnReadDirectory(in_, in_.U16(), ByteOrder::Little);

        ForEach(DatabaseSection::Descriptions, [&](int) { ReadDescriptions(); });
        ForEach(DatabaseSection::Fields, [&](int) { ReadFields(); });
        database_.tags = ReadList<TagDefinition>(DatabaseSection::Tag, &DatabaseReader::ReadTag);
        // A merge link needs no more than this, so the text tables, forms and layouts stay empty.
        if (parts == DatabaseParts::LinkOnly)
            return in_.Ok();

        for (const TextTableSection& table : kTextTableSections)
            ForEach(table.id, [&](int count) { in_.Track(table.read(doc_, count, in_.Stream())); });
        // The tables are checked before any form or layout is read, since the objects in those are
        // checked against the same document.
        in_.Require(in_.Ok() && RecCheckTables(doc_));
        database_.forms = ReadList<FormView>(DatabaseSection::Form, &DatabaseReader::ReadForm);
        database_.layouts = ReadList<PrintLayout>(DatabaseSection::Layout, &DatabaseReader::ReadLayout);
        return in_.Ok();
    }

private:
    template <typename ReadSection>
    void ForEach(DatabaseSection id, ReadSection read) {
        // Sections of one type are read in directory order, and a type that is absent is no error.
        // Memory is looked at only before a section that is wanted and can be reached; if the
        // check there fails, the section is skipped and the read counts as failed.
        for (const DirectoryEntry& entry : directory_) {
            if (DatabaseSection{entry.type} == id && in_.Seek(entry.offset) &&
                in_.Track(!MemReserveGone() || WpvCheckMemory(GetFocus())))
                read(entry.length);
        }
    }

    template <typename Record>
    std::span<Record> ReadList(DatabaseSection id, void (DatabaseReader::*read)(Record&)) {
        // The table gets one record for each directory entry of the type, and ForEach calls back
        // at most once per entry, so `next` cannot run past the count.
        const auto count = std::ranges::count(directory_, static_cast<uint16_t>(id), &DirectoryEntry::type);
        const std::span<Record> list = in_.NewTable<Record>(doc_, static_cast<int>(count), 0);
        size_t next = 0;
        ForEach(id, [&](int) { (this->*read)(list[next++]); });
        return list;
    }

    // The stream delivers little-endian numbers, so the bytes 00 05 arrive as 0x0500 and are
    // swapped to 5. The cast keeps the sign: FF FF gives -1.
    int BigShort() { return static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(in_.U16()))); }
    int BigLong() { return static_cast<int32_t>(__builtin_bswap32(in_.U32())); }

    // Pages and their objects are measured in 16 bits.
    int Length() {
        const int length = BigLong();
        // A value of 40000 or -1 fails the whole read, and the 0 returned only keeps the
        // arithmetic that follows in range.
        return in_.Require(length >= 0 && length <= INT16_MAX) ? length : 0;
    }

    const char* Text() {
        const char* text = in_.Text(doc_, in_.U16());
        // Callers never get null, so a missing text reads as an empty one.
        return text ? text : "";
    }

    void TextInto(std::span<char> out) {
        char* text = in_.Text(doc_, in_.U16());
        CopyText(out, text ? text : "");
        // The text was only a stopover in the document's heap, as the caller keeps it in an array
        // of its own.
        ObjFreeBlock(text);
    }

    void ReadDescriptions() {
        for (const char*& description : database_.descriptions) {
            const int size = in_.U16();
            // Here an empty description becomes null, unlike the texts that Text gives.
            description = size > 0 ? in_.Text(doc_, size) : nullptr;
        }
    }

    void ReadFields() {
        TextInto(database_.name);
        TextInto(database_.tablePath);
        // How many forms, layouts and tags there are follows from the directory.
        in_.Skip(kStoredListCounts * sizeof(uint16_t));
        // Both counts stand before the first record of either table, so both tables are made
        // before any field is read.
        database_.definitions = in_.NewTable<FieldDefinition>(doc_, BigShort(), kStoredDefinitionSize);
        database_.fields = in_.NewTable<FieldDisplay>(doc_, BigShort(), kStoredDisplaySize);
        // The braces matter: they evaluate their parts from left to right, which is the order in
        // the file. As arguments in parentheses the reads could happen in any order. Of the two
        // bytes of the type only the low one is used.
        for (FieldDefinition& field : database_.definitions)
            field = {Text(), TableFieldType{LOBYTE(in_.U16())}, BigShort(), BigShort()};
        for (FieldDisplay& field : database_.fields) {
            field.name = Text();
            TextInto(field.title);
            field.note = Text();
            // The type belongs to the table, which is not open yet.
            field.type = TableFieldType::None;
        }
    }

    void ReadTag(TagDefinition& tag) {
        TextInto(tag.name);
        TextInto(tag.key);
        TextInto(tag.filter);
        tag.unique = in_.U8() != 0;
        tag.descending = in_.U8() != 0;
    }

    void ReadForm(FormView& form) {
        TextInto(form.name);
        // The cursor only gets its owner and its sort order here; no table is opened.
        form.cursor = {.owner = &database_, .sortOrder = BigShort()};
        ReadArea(form.objects);
    }

    void ReadLayout(PrintLayout& layout) {
        TextInto(layout.name);
        layout.cursor = {.owner = &database_, .sortOrder = BigShort()};
        PageBlock& page = layout.page;
        // The options take four bytes in the file, of which the low 16 bits are kept.
        page.options = FlagSet<LayoutOption>::FromBits(static_cast<uint16_t>(BigLong()));
        page.width = Length();
        page.height = Length();
        // The list gives the order of the margins in the file, so it must not be rearranged.
        for (auto* margin : {&page.margins.left, &page.margins.right, &page.margins.top, &page.margins.bottom})
            *margin = Length();
        for (AreaObjectList& section : layout.sections) {
            ReadArea(section);
            // The block becomes as wide as its widest section.
            layout.blockWidth = std::max(layout.blockWidth, section.width);
        }
        // The height has room for two records between the head and the foot: a head of 30, records
        // of 20 and a foot of 10 need 30 + 40 + 10 = 80.
        layout.blockHeightNeed = layout.sections[print_section::PageHead].height +
                                 2 * layout.sections[print_section::Record].height +
                                 layout.sections[print_section::PageFoot].height;
    }

    void ReadArea(AreaObjectList& area) {
        const int count = BigLong();
        // The height comes before the width in the file.
        area.height = Length();
        area.width = Length();
        // Every object takes bytes of the file, so a count beyond what is left of it comes from damage.
        in_.Require(count >= 0 && count <= FileLength(in_.Stream()) - in_.Position());
        PageEntry chain;
        // A refused count has already failed the reader, so the loop does not start. An object
        // that cannot be read or does not pass its check ends it in the same way.
        for (int read = 0; read < count && in_.Ok(); ++read) {
            PageObject* object = RecReadObject(doc_, &chain, in_.Stream(), path_);
            if (in_.Track(object != nullptr))
                in_.Require(RecCheckObject(doc_, *object));
        }
        // RecReadObject links each object into the chain, and the area takes over its head once
        // the loop is done.
        area.first = chain.first;
    }

    FieldReader in_;
    const char* path_;
    DatabaseDocument& database_;
    Document& doc_;
    std::vector<DirectoryEntry> directory_;
};

/// Begins behind the file's header.
DatabaseDocument* DbdRead(FileStream& stream, const char* path, DatabaseParts parts) {
    // The database is allocated in this document's own heap, so until the release below each early
    // return frees both together with whatever was read.
    ScopedHandle<Document*, WpvFreeDocument> doc(DbdNewDocument());
    auto* database = doc ? ObjNew<DatabaseDocument>(*doc) : nullptr;
    if (!database)
        return nullptr;
    database->document = doc.Get();
    const ScopedReaderState state;
    if (!DatabaseReader(stream, path, *database).Read(parts))
        return nullptr;
    doc.Release();
    return database;
}

}  // namespace

DatabaseDocument* DbReadFileEx(const char* path, DatabaseParts parts) {
    const ScopedFile file(FileOpen(path, FileMode::Read));
    const std::optional<DocHeader> header = file ? RecReadHeader(*file) : std::nullopt;
    // A file that cannot be opened or is of another kind gives null without a message from here.
    if (!header || header->type != DocType::Database)
        return nullptr;
    // A database document of a form that no version of this program writes is damaged. The registry lists quietly.
    if (header->swapped || header->version > kNewestVersion) {
        if (parts == DatabaseParts::All)
            RecReportFailure(str::ReadError);
        return nullptr;
    }
    return DbdRead(*file, path, parts);
}

DatabaseDocument* DbReadFile(const char* path) {
    return DbReadFileEx(path, DatabaseParts::All);
}

MergeDbLink* DbdReadLink(const char* path) {
    ScopedDbLink link(MemNew<MergeDbLink>());
    if (!link)
        return nullptr;
    DatabaseDocument* database = DbFindOpen(path);
    // An open database is only borrowed: `stored` stays unset, and the cursor starts in the first
    // sort order, or in record order if there is none. One that is listed but has no table yet is
    // read from its file like one that is not open.
    if (database && database->table)
        link->cursor = {.owner = database, .sortOrder = database->tags.empty() ? kRecordOrder : 0};
    else
        database = link->stored = DbReadFileEx(path, DatabaseParts::LinkOnly);
    if (!database)
        return nullptr;
    // These point into the database itself, so the link must not be used after that database is
    // closed.
    link->fields = database->fields;
    link->tablePath = database->tablePath;
    link->tagName = database->tags.empty() ? "" : database->tags.back().name;
    return link.Release();
}

void DbdFreeLink(MergeDbLink* link) {
    // For a borrowed database `stored` is null, which DbClose ignores, so freeing the link leaves
    // the open database alone.
    if (link)
        DbClose(link->stored);
    MemFree(link);
}
