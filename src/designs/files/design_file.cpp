// The frame of a design file: the header, the version block and the directory of its two sections.
#include "designs/design_file.h"

#include <algorithm>

#include "designer/attach_design.h"
#include "designs/files/layout_section.h"
#include "designs/model/design_objects.h"
#include "designs/texts.h"
#include "designs/variation.h"
#include "dialogs/message_box.h"
#include "document/body/body.h"
#include "document/doc_view.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/selection.h"
#include "docwin/tools.h"
#include "docwin/view.h"
#include "foundation/busy.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "objects/frames/navigation.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/designs.h"
#include "res/docwin.h"
#include "res/foundation.h"
#include "runtime/window_creation.h"

namespace {

constexpr uint16_t kBodySection = 11;
constexpr uint16_t kLayoutSection = 12;
constexpr int kFamily = 1;
constexpr int kNewestVersion = 70;
constexpr size_t kVersionBlockSize = 6;

using Directory = std::array<DirectoryEntry, 2>;
constexpr size_t kContentsSize = kVersionBlockSize + std::tuple_size_v<Directory> * kDirectoryEntrySize;

// Where the sections are, once the file has turned out to be a design that this program can read.
struct Contents {
    bool swapped;
    int version;
    uint32_t bodyOffset;
    uint32_t layoutOffset;
};

// A file that is not a design at all, a template for one, is refused in words when the user asked for it; the
// registry, which reads every file of a folder, stays silent. So it does for a design that it cannot read, which the
// user is told of as of any damaged file.
std::optional<Contents> ReadContents(FieldReader& in, const char* path, bool tell) {
    const std::optional<DocHeader> header = RecReadHeader(in.Stream());
    if (!header || header->type != DocType::Design) {
        if (tell)
            MsgBox(GetFocus(), DsnFormat(str::NotADesign, path).c_str(), DsnText(str::ErrorCaption).c_str(),
                   MB_OK | MB_ICONSTOP);
        return std::nullopt;
    }
    const auto refuse = [&] {
        if (tell)
            in.Require(false);
        return std::nullopt;
    };
    std::array<uint8_t, kVersionBlockSize> bytes;
    if (header->version != kDesignHeader.version || header->headerSize < kDocHeaderSize)
        return refuse();
    if (!in.Seek(header->headerSize) || !in.Bytes(bytes))
        return std::nullopt;
    const ByteOrder order = header->swapped ? ByteOrder::Big : ByteOrder::Little;
    ByteReader block(bytes, order);
    const int family = block.U16();
    const int version = block.U16();
    if (family == kFamily && version > kNewestVersion) {
        if (tell)
            WpvError(GetFocus(), str::UnsupportedFormat);
        return std::nullopt;
    }
    if (family > kFamily || version < kDesignFileVersion)
        return refuse();

    const std::vector<DirectoryEntry> directory = DsnReadDirectory(in, block.U16(), order);
    const auto body = std::ranges::find(directory, kBodySection, &DirectoryEntry::type);
    const auto layout = std::ranges::find(directory, kLayoutSection, &DirectoryEntry::type);
    if (!in.Require(body != directory.end() && layout != directory.end()))
        return std::nullopt;
    return Contents{header->swapped, version, body->offset, layout->offset};
}

// Empties the document for a body, leaving it what its window has given it.
bool ResetDocument(Document& document, DocView& view) {
    DsnFree(document.design);
    document.repaint = nullptr;
    WpvSetTool(view, Tool::Text);
    WpvInitView(view);

    const ScopedValue menu(document.menu, document.menu);
    const ScopedValue windowMenu(document.windowMenu, document.windowMenu);
    const ScopedValue speedTools(document.speedTools, document.speedTools);
    const bool loading = document.flags2.Has(DocFlag2::Loading);
    if (!WpvNewDocument(document, &kDesignPage, document.number))
        return false;
    document.kind = DocKind::Design;
    document.flags2.Assign(DocFlag2::Loading, loading);
    return true;
}

bool ReadBodySection(FieldReader& in, const Contents& contents, const LayoutTarget& target, KeepFile keep) {
    Document& document = target.document;
    const BodyContainer container = keep == KeepFile::Never ? BodyContainer::None : BodyContainer::Open;
    if (!in.Seek(contents.bodyOffset) || !ResetDocument(document, *target.view) ||
        !RecReadBody(document, in.Stream(), target.path, contents.swapped, container))
        return false;
    document.flags.Set(kDesignDocFlags);
    return true;
}

void ShowReadDesign(DesignRecord& design, DocView& view, bool onBoard) {
    Document& document = *design.document;
    DsnEnsurePages(document, DsnPagesInUse(design));
    for (int page = 0; page < document.pageCount; ++page)
        DsnRemapItemKeys(design, document.pages[page].first);
    TfrActivateFlow(document.mainFlow, view);

    // Frames that came without lines, as those of a design that was never looked at may.
    if (document.layoutState != DocLayoutState::Idle || document.flowQueue) {
        for (int page = 0; page < document.pageCount; ++page)
            DsnLayoutCellObjects(view, document.pages[page].first, kAllBlocks, kAllDesigns);
    }
    if (onBoard) {
        DsnSetCurrent(design, view, 0, 0, 0, CurrentOption::SelectObjects);
        DcmSetOpeningViewMode(document, view);
        DsnSetCurrent(design, view, 0, 0, 0, {CurrentOption::SelectObjects, CurrentOption::QuietRulers});
        WpvShowCaret(view);
    }
    DcmSetOpeningZoom(design, view);
    if (*document.mergePath && !MrgLoadFieldList(document, &view))
        WpvError(GetFocus(), str::BadMergeFile);
}

template <typename Write>
DirectoryEntry WriteSection(FieldWriter& out, uint16_t type, Write write) {
    const int32_t start = out.Position();
    if (out.Ok())
        write();
    return {type, static_cast<uint16_t>(out.Position() - start), static_cast<uint32_t>(start)};
}

void WriteContents(FieldWriter& out, const Directory& directory, ByteOrder order) {
    DocHeader header = kDesignHeader;
    header.swapped = order == ByteOrder::Big;
    out.Seek(0);
    out.Track(out.Ok() && RecWriteHeader(out.Stream(), header));

    std::array<uint8_t, kContentsSize> bytes;
    ByteWriter contents(bytes, order);
    contents.U16(kFamily);
    contents.U16(kDesignFileVersion);
    contents.U16(static_cast<uint32_t>(directory.size()));
    for (const DirectoryEntry& entry : directory) {
        contents.U16(entry.type);
        contents.U16(entry.length);
        contents.U32(entry.offset);
    }
    out.Bytes(bytes);
}

bool WriteDesign(FileStream& stream, Document& document, const DesignRecord& design, ByteOrder order) {
    FieldWriter out(stream);
    out.Bytes(std::array<uint8_t, kDocHeaderSize + kContentsSize>{});
    const auto writeBody = [&] { out.Track(RecWriteBody(document, stream, order == ByteOrder::Big)); };
    const auto writeLayout = [&] {
        RecSetSwapped(false);
        DsnWriteLayoutSection(out, document, design);
    };
    const Directory directory{WriteSection(out, kBodySection, writeBody),
                              WriteSection(out, kLayoutSection, writeLayout)};
    WriteContents(out, directory, order);
    return out.Ok() && FileCommit(stream) && !FileError(stream);
}

// Deletes what was written, so that no half a design is left under the name.
bool Abandon(ScopedFile& file, const char* path) {
    file.Reset();
    FileDelete(path);
    return false;
}

// A file that could not be completed or closed is as unfinished as one that could not be written.
bool CloseWritten(ScopedFile& file, const char* path) {
    const bool completed = CntCompleteFile(*file);
    if (FileClose(file.Release()) && completed)
        return true;
    FileDelete(path);
    return false;
}

// The container keeps its objects in the new file, so the document goes on with it open. A compound file that could
// not be completed still holds the objects; a plain one is abandoned.
bool KeepAsDocumentFile(Document& document, ScopedFile& file, const char* path) {
    const bool prepared = CntPrepareSave(*document.container, *file);
    if (!prepared && FileKind(*file) != StreamKind::Compound)
        return Abandon(file, path);
    if (FileStream* previous = std::exchange(document.fileStream, file.Release())) {
        FileRevert(*previous);
        FileClose(previous);
    }
    return prepared;
}

}  // namespace

bool DsnReadFile(Document& document, DocView* view, HWND rulersFrame, const char* path, std::span<char> missingTemplate,
                 KeepFile keep) {
    const bool whole = missingTemplate.empty();
    if (!whole)
        missingTemplate[0] = 0;
    char ownPath[kPathSize];  // The caller's may be the document's, which is about to be emptied.
    CopyText(ownPath, path);
    const BusyScope busy(AppTopWindow());
    ScopedFile file(FileOpen(ownPath, FileMode::Read));
    if (!file)
        return false;

    FieldReader in(*file);
    const LayoutTarget target{document, whole ? view : nullptr, rulersFrame, ownPath, missingTemplate};
    const std::optional<Contents> contents = ReadContents(in, ownPath, whole);
    if (!contents || (whole && !ReadBodySection(in, *contents, target, keep)))
        return false;
    RecSetSwapped(false);
    if (!in.Seek(contents->layoutOffset) || !DsnReadLayoutSection(in, contents->version, target))
        return false;

    CopyText(document.path, ownPath);
    if (whole)
        ShowReadDesign(*document.design, *view, rulersFrame != nullptr);
    if (keep == KeepFile::IfCompound && FileKind(*file) == StreamKind::Compound)
        document.fileStream = file.Release();
    return true;
}

bool DsnLooksReadable(const char* path) {
    ScopedFile file(FileOpen(path, FileMode::Read));
    if (!file)
        return true;
    FieldReader in(*file);
    return ReadContents(in, path, true).has_value();
}

bool DsnWriteFile(Document& document, DesignRecord& design, const char* path, ByteOrder order, DesignFileForm form) {
    const BusyScope busy(AppTopWindow(), str::Saving);
    if (WpvClipRefersTo(document))
        WpvClipDetach();
    ScopedFile file(FileOpen(path, form == DesignFileForm::Compound ? FileMode::CreateCompound : FileMode::Write));
    if (!file)
        return false;
    if (!WriteDesign(*file, document, design, order)) {
        if (document.container)
            CntAbandonSave(*document.container, *file);
        return Abandon(file, path);
    }
    if (!document.container || document.flags2.Has(DocFlag2::SavingCopy))
        return CloseWritten(file, path);
    return KeepAsDocumentFile(document, file, path);
}
