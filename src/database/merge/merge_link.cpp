// Opening a document's merge file, and the list of texts that its merge fields show while nothing is being printed.
#include "database/merge/merge_link.h"

#include <algorithm>
#include <cstring>

#include "docwin/alerts.h"
#include "docwin/field_dialog.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/resource_file.h"
#include "platform/base/text.h"
#include "res/database.h"
#include "res/document.h"
#include "res/foundation.h"
#include "text/layout.h"

namespace {

/// Gathers the texts of whole records, to hand them out as one block in the form of a string list.
class TextCollector {
public:
    /// False unless the record has given a text for every field.
    bool Collect(MergeSource& source, int record) {
        const int wanted = count_ + source.fieldCount;
        MrgEnumerate(
            source, [this](int field, const char* text) { return Add(field, text); }, record);
        return count_ == wanted;
    }

    const char** MakeList() const {
        auto* list = static_cast<const char**>(MemAllocGlobal(count_ * sizeof(const char*) + used_));
        if (!list)
            return nullptr;
        char* text = reinterpret_cast<char*>(list + count_);
        std::copy_n(texts_.data(), used_, text);
        for (int entry = 0; entry < count_; ++entry, text += std::strlen(text) + 1)
            list[entry] = text;
        return list;
    }

private:
    bool Add(int field, const char* text) {
        char numbered[sizeof "FIELD 65535"];
        if (!text) {
            FormatText(numbered, "FIELD %d", field + 1);
            text = numbered;
        }
        const size_t size = std::strlen(text) + 1;
        if (used_ + size > texts_.size() && !texts_.Resize(2 * (used_ + size)))
            return false;
        std::copy_n(text, size, &texts_[used_]);
        used_ += size;
        ++count_;
        return true;
    }

    MemArray<char> texts_;
    size_t used_ = 0;
    int count_ = 0;
};

/// The record that holds the names; 0 stands for those that the source has itself.
int NamesRecord(const Document& doc) {
    return doc.flags.Has(DocFlag::MergeFirstRecord) ? 1 : 0;
}

bool LoadListFromSource(Document& doc) {
    const ScopedMergeSource source(MrgOpenForDocument(doc));
    doc.mergeRecordSaved = std::max(doc.mergeRecordSaved, 0);
    if (!source)
        return false;

    int shown = doc.mergeRecordSaved + NamesRecord(doc);
    if (shown > source->recordCount)
        shown = doc.mergeRecordSaved = source->recordCount;
    TextCollector texts;
    const bool whole = texts.Collect(*source, shown) && texts.Collect(*source, NamesRecord(doc));
    const char** list = whole ? texts.MakeList() : nullptr;
    if (!list)
        return false;
    MemFree(std::exchange(doc.mergeFields, list));
    doc.mergeFieldCount = source->fieldCount;
    doc.mergeListHasValues = true;
    return true;
}

/// The fields take their texts from the document's new list, and the document is laid out with them.
void ShowNewFieldList(Document& doc, DocView* view) {
    doc.mergeRecord = kMergeListChanged;
    if (view)
        LayReformatDocument(doc, *view);
    doc.mergeRecord = 0;
    if (view && view->window)
        InvalidateRect(view->window, nullptr, FALSE);
}

/// What a new link replaces, to be put back when the new one cannot be made.
struct MergeLink {
    explicit MergeLink(const Document& doc)
        : kind(doc.mergeKind), namesFirst(doc.flags.Has(DocFlag::MergeFirstRecord)), recordSaved(doc.mergeRecordSaved) {
        CopyText(path, doc.mergePath);
    }

    void Restore(Document& doc) const {
        doc.mergeKind = kind;
        CopyText(doc.mergePath, path);
        doc.flags.Assign(DocFlag::MergeFirstRecord, namesFirst);
        doc.mergeRecordSaved = recordSaved;
    }

    int kind;
    char path[kPathSize];
    bool namesFirst;
    int recordSaved;
};

}  // namespace

MergeSource* MrgOpenForDocument(Document& doc) {
    if (!doc.mergePath[0])
        return nullptr;
    const auto kind = static_cast<MergeKind>(doc.mergeKind);
    const int failures = MemFailureCount();
    if (MergeSource* source = MrgOpen(doc.mergePath, kind))
        return source;
    // A file that memory was too short to open is still where it was: another of its name is not to take its place.
    if (MemFailureCount() != failures)
        return nullptr;

    char name[kPathSize];
    char beside[kPathSize];
    PathFileName(doc.mergePath, name);
    MergeSource* source = PathInFolderOf(doc.path, beside, name) ? MrgOpen(beside, kind) : nullptr;
    if (source)
        CopyText(doc.mergePath, beside);
    return source;
}

// The list is read through a source of its own, so one that a print run keeps in the document stays as it is.
bool MrgLoadFieldList(Document& doc, DocView* view) {
    const bool loaded = LoadListFromSource(doc);
    if (!loaded)
        MrgDefaultFieldList(doc);
    ShowNewFieldList(doc, view);
    return loaded;
}

bool MrgSetFile(Document& doc, DocView& view, const char* path, MergeKind kind, bool namesFirst) {
    // The document keeps its link until the fields of the new file are in hand.
    const MergeLink old(doc);
    const int failures = MemFailureCount();
    doc.mergeKind = static_cast<int>(path ? kind : MergeKind::None);
    CopyText(doc.mergePath, path ? path : "");
    if (path)
        doc.flags.Assign(DocFlag::MergeFirstRecord, namesFirst);
    if (path && !LoadListFromSource(doc)) {
        const bool ranShort = MemFailureCount() != failures;
        old.Restore(doc);
        WpvError(view.window, ranShort ? str::OutOfMemory : str::InvalidMergeFile);
        return false;
    }
    if (!path)
        MrgDefaultFieldList(doc);
    ShowNewFieldList(doc, &view);
    DdlMergeFieldListSync(&doc, &view, true);
    doc.modified = true;
    return true;
}

const char** MrgGetFieldNames(Document& doc, int& count) {
    const ScopedMergeSource source(MrgOpenForDocument(doc));
    TextCollector texts;
    if (const char** names = source && texts.Collect(*source, NamesRecord(doc)) ? texts.MakeList() : nullptr) {
        count = source->fieldCount;
        return names;
    }
    count = 0;
    return RsxLoadStringList(RsxSource::Program, string_list::DefaultMergeFields, count);
}
