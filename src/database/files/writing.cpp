// Writing database documents; the counterpart of reading.cpp.
#include "database/files/database_file.h"
#include "database/files/sections.h"
#include "designs/files/file_io.h"
#include "designs/files/template_blocks.h"
#include "document/body/record_io.h"
#include "foundation/container.h"
#include "foundation/file_system.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "objects/page_lists.h"
#include "platform/base/text.h"

namespace {

constexpr int kDirectoryHeadSize = 6;
/// The descriptions and the fields.
constexpr int kSingleSections = 2;

class DatabaseWriter {
public:
    DatabaseWriter(FileStream& stream, DatabaseDocument& database)
        : out_(stream), database_(database), doc_(*database.document) {}

    bool Write() {
        RecSetSwapped(false);
        const int32_t start = out_.Position();
        const size_t count = kSingleSections + std::size(kTextTableSections) + database_.forms.size() +
                             database_.layouts.size() + database_.tags.size();
        out_.Bytes(std::vector<uint8_t>(kDirectoryHeadSize + count * kDirectoryEntrySize));
        WriteSections();
        const int32_t end = out_.Position();
        out_.Seek(start);
        WriteDirectory();
        out_.Seek(end);
        return out_.Ok();
    }

private:
    uint16_t& Begin(DatabaseSection id) {
        directory_.push_back({static_cast<uint16_t>(id), 1, static_cast<uint32_t>(out_.Position())});
        return directory_.back().length;
    }

    void WriteSections() {
        WriteDescriptions();
        for (const TextTableSection& table : kTextTableSections) {
            uint16_t& count = Begin(table.id);
            count = static_cast<uint16_t>(out_.Ok() ? table.write(doc_, out_.Stream()) : 0);
            out_.Track(count > 0);
        }
        WriteFields();
        for (const FormView& form : database_.forms)
            WriteForm(form);
        for (const PrintLayout& layout : database_.layouts)
            WriteLayout(layout);
        for (const TagDefinition& tag : database_.tags)
            WriteTag(tag);
    }

    void WriteDirectory() {
        out_.U16(kBodyVersion);
        out_.U16(kBodyRevision);
        out_.U16(static_cast<uint32_t>(directory_.size()));
        for (const DirectoryEntry& entry : directory_) {
            out_.U16(entry.type);
            out_.U16(entry.length);
            out_.U32(entry.offset);
        }
    }

    void BigShort(size_t value) { out_.U16(__builtin_bswap16(static_cast<uint16_t>(value))); }
    void BigLong(int value) { out_.U32(__builtin_bswap32(static_cast<uint32_t>(value))); }

    void Text(std::string_view text) {
        out_.U16(static_cast<uint32_t>(text.size()));
        if (!text.empty())
            out_.Bytes(AsBytes(text));
    }

    void WriteDescriptions() {
        const int32_t start = out_.Position();
        uint16_t& size = Begin(DatabaseSection::Descriptions);
        for (const char* description : database_.descriptions)
            description ? out_.CountedText(description) : out_.U16(0);
        size = static_cast<uint16_t>(out_.Position() - start);
    }

    void WriteFields() {
        Begin(DatabaseSection::Fields);
        Text(database_.name);
        Text(database_.tablePath);
        for (const size_t count : {database_.forms.size(), database_.layouts.size(), database_.tags.size(),
                                   database_.definitions.size(), database_.fields.size()})
            BigShort(count);
        for (const FieldDefinition& field : database_.definitions) {
            Text(field.name);
            out_.U16(static_cast<uint32_t>(field.type));
            BigShort(field.width);
            BigShort(field.decimals);
        }
        for (const FieldDisplay& field : database_.fields) {
            Text(field.name);
            Text(field.title);
            Text(field.note);
        }
    }

    void WriteForm(const FormView& form) {
        Begin(DatabaseSection::Form);
        Text(form.name);
        BigShort(form.cursor.sortOrder);
        WriteArea(form.objects);
    }

    void WriteLayout(const PrintLayout& layout) {
        Begin(DatabaseSection::Layout);
        Text(layout.name);
        BigShort(layout.cursor.sortOrder);
        const PageBlock& page = layout.page;
        for (const int number :
             std::initializer_list<int>{page.options.Bits(), page.width, page.height, page.margins.left,
                                        page.margins.right, page.margins.top, page.margins.bottom})
            BigLong(number);
        for (const AreaObjectList& section : layout.sections)
            WriteArea(section);
    }

    void WriteTag(const TagDefinition& tag) {
        Begin(DatabaseSection::Tag);
        Text(tag.name);
        Text(tag.key);
        Text(tag.filter);
        out_.U8(tag.unique);
        out_.U8(tag.descending);
    }

    void WriteArea(const AreaObjectList& area) {
        int count = 0;
        for (const PageObject* object = area.first; object; object = object->next)
            ++count;
        BigLong(count);
        BigLong(area.height);
        BigLong(area.width);
        for (PageObject& object : ObjectChain(area.first))
            out_.Track(out_.Ok() && RecWriteObject(doc_, object, out_.Stream()));
    }

    FieldWriter out_;
    DatabaseDocument& database_;
    Document& doc_;
    std::vector<DirectoryEntry> directory_;
};

/// Begins behind the file's header.
bool DbdWrite(FileStream& stream, DatabaseDocument& database) {
    const ScopedReaderState state;
    return DatabaseWriter(stream, database).Write();
}

}  // namespace

// The document is written beside the old one and takes its place only when complete, so that a full disk at closing
// costs the user neither forms nor layouts.
WriteOutcome DbWriteFile(DatabaseDocument& database, const char* path) {
    char folder[kPathSize];
    PathFolder(path, folder);
    if (!*folder)
        CopyText(folder, ".");
    TempNameClaim claim;
    const char* temporary = claim.Path();
    if (!*path || !claim.Make(folder))
        return WriteOutcome::CannotOpen;
    ScopedFile file(FileOpen(temporary, FileMode::Write));
    if (!file) {
        // The file may have been made before the opening failed, as when memory ran out.
        FileDelete(temporary);
        return WriteOutcome::CannotOpen;
    }
    const bool written = RecWriteHeader(*file, kDatabaseHeader) && DbdWrite(*file, database) &&
                         (FileClose(file.Release()) || RecWriteFailed());
    if (written && FileReplace(temporary, path))
        return WriteOutcome::Written;
    file.Reset();
    FileDelete(temporary);
    return written ? WriteOutcome::CannotOpen : WriteOutcome::Failed;
}
