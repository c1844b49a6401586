// Objects in storages: saving and copying them, their records in a document's stream, and the hand-over of the
// container from one file to the next when a document is saved.
#include <algorithm>

#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/write_refusals.h"
#include "ole/application.h"
#include "ole/container_records.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/ole_kit/storage.h"

namespace {

constexpr size_t kLineRecordSize = 84;
using ContainerLineRecord = std::array<uint8_t, kLineRecordSize>;

ContainerLineRecord EncodeLine(const ContainerLine& line) {
    ContainerLineRecord record{};
    ByteWriter out(record);
    for (const wchar_t* unit = line.itemName; *unit; ++unit)
        out.U16(*unit);
    out.Seek(sizeof line.itemName);
    out.U16(line.monikerAssigned);
    out.U32(line.aspect);
    out.I32(line.extent.cx);
    out.I32(line.extent.cy);
    out.U32(line.updateOption);
    out.U16(line.extentPending);
    return record;
}

void DecodeLine(const ContainerLineRecord& record, ContainerLine& line) {
    ByteReader in(record);
    for (wchar_t& unit : line.itemName)
        unit = in.U16();
    line.itemName[kItemNameSize - 1] = 0;
    line.monikerAssigned = in.U16() != 0;
    line.aspect = in.U32();
    line.extent.cx = in.I32();
    line.extent.cy = in.I32();
    line.updateOption = in.U32();
    line.extentPending = in.U16() != 0;
}

bool IsCompound(const FileStream& stream) {
    return FileKind(stream) == StreamKind::Compound;
}

// Whether an object saved itself. Where it did not, the reason is kept for the message that tells of it: the storage's
// own where it gave one, and otherwise that the object's program refused, for a full disk would then be a guess.
bool Saved(HRESULT result) {
    if (SUCCEEDED(result))
        return true;
    const WriteRefusal refusal = FileRefusalOfResult(result);
    FileNoteRefusal(refusal == WriteRefusal::Unknown ? WriteRefusal::ObjectRefused : refusal);
    return false;
}

// Puts the object, as it is now, into an empty storage. `source` holds it while it is not loaded.
bool SaveInto(ContainerLine& line, IStorage& source, IStorage& storage, SaveMode mode) {
    if (!line.object)
        return CntLineOpenStorage(line, source) && KitCopyStorage(*line.storage, storage);
    if (!line.persistence)
        return false;
    // What OLE loads in place of a program that is not installed writes only the object's pictures when it is saved,
    // so an object with nothing unsaved is copied as its storage holds it, and then works on the copy.
    if (line.persistence->IsDirty() == S_FALSE && CntLineOpenStorage(line, source)) {
        if (!KitCopyStorage(*line.storage, storage))
            return false;
        return mode != SaveMode::Remember ||
               (Saved(line.persistence->HandsOffStorage()) && Saved(line.persistence->SaveCompleted(&storage)));
    }
    const HRESULT saved = OleSave(line.persistence.Get(), &storage, FALSE);
    const HRESULT completed =
        line.persistence->SaveCompleted(SUCCEEDED(saved) && mode == SaveMode::Remember ? &storage : nullptr);
    return Saved(FAILED(saved) ? saved : completed);
}

bool SaveInPlace(ContainerLine& line) {
    if (!line.object || !line.persistence || line.persistence->IsDirty() == S_FALSE)
        return true;
    const HRESULT saved = OleSave(line.persistence.Get(), line.storage.Get(), TRUE);
    const HRESULT completed = line.persistence->SaveCompleted(nullptr);
    return Saved(FAILED(saved) ? saved : completed);
}

// Brings an object that lies in a file into a container that works on another storage.
bool ImportStorage(ContainerLine& line, IStorage& file, IStorage& own) {
    const auto source = KitOpenChildStorage(file, line.itemName);
    auto target = source ? KitCreateChildStorage(own, line.itemName) : nullptr;
    if (!target)
        return false;
    if (KitCopyStorage(*source, *target))
        return true;
    target = nullptr;
    own.DestroyElement(line.itemName);
    return false;
}

void HandsOffFile(ContainerDocument& container, FileStream& stream) {
    FileReleaseStorage(stream);
    container.storage = nullptr;
    CntForEachLine(container, [](ContainerLine& line) {
        if (line.persistence)
            line.persistence->HandsOffStorage();
        line.storage = nullptr;
    });
}

bool ResumeOnFile(ContainerDocument& container, FileStream& stream, const char* path) {
    container.storage = KitOpenRootStorage(path);
    if (!container.storage)
        return false;
    container.onFileStorage = true;
    FileAttachStorage(stream, ComRef(container.storage).Detach(), path);
    CntForEachLine(container, [&](ContainerLine& line) {
        if (line.persistence && CntLineOpenStorage(line, *container.storage))
            line.persistence->SaveCompleted(line.storage.Get());
    });
    return FileOpenContents(stream);
}

bool WriteLine(ContainerDocument& container, ContainerNode& node, FileStream& stream, SaveMode mode) {
    if (!IsCompound(stream) || !container.storage || !CntDetachNode(container, node) ||
        !CntLineSave(*node.line, *container.storage, *FileStorage(stream), mode))
        return false;
    node.line->inUnfinishedSave = mode == SaveMode::Remember;
    return FileWriteAll(stream, EncodeLine(*node.line));
}

}  // namespace

bool CntLineSave(ContainerLine& line, IStorage& source, IStorage& target, SaveMode mode) {
    // An object that could not be loaded goes with the document as its storage stands, and one whose storage is lost
    // has nothing left to keep: either way the rest of the document can still be saved.
    if (line.busy && (&source == &target || !CntLineOpenStorage(line, source)))
        return true;
    if (&source == &target)
        return SaveInPlace(line);
    const auto storage = KitCreateChildStorage(target, line.itemName);
    if (!storage || !(line.busy ? KitCopyStorage(*line.storage, *storage) : SaveInto(line, source, *storage, mode)))
        return false;
    if (mode == SaveMode::Remember)
        line.storage = storage;
    return true;
}

bool CntTradeItemNames(ContainerLine& one, ContainerLine& other) {
    ContainerDocument& container = *one.container;
    constexpr wchar_t kSpare[] = L"Trading";
    if (&one == &other || other.container != &container || !container.storage || one.busy || other.busy ||
        CntNameInUse(container, kSpare))
        return false;
    // An open storage cannot be renamed: the objects are closed, and load again from their storages when next used.
    for (ContainerLine* line : {&one, &other}) {
        CntLineUnload(*line, CloseMode::SaveIfDirty);
        line->storage = nullptr;
    }
    IStorage& parent = *container.storage;
    if (FAILED(parent.RenameElement(one.itemName, kSpare)))
        return false;
    if (FAILED(parent.RenameElement(other.itemName, one.itemName))) {
        parent.RenameElement(kSpare, one.itemName);
        return false;
    }
    if (FAILED(parent.RenameElement(kSpare, other.itemName))) {
        parent.RenameElement(one.itemName, other.itemName);
        parent.RenameElement(kSpare, one.itemName);
        return false;
    }
    std::swap(one.itemName, other.itemName);
    return true;
}

bool CntLineSaveCopy(ContainerLine& line, IStorage& target) {
    if (line.container->storage && SaveInto(line, *line.container->storage, target, SaveMode::Copy))
        return true;
    FileForgetRefusal();  // No file is written here: whoever takes the copy tells of its failure.
    return false;
}

ContainerLine* CntCopyLine(ContainerLine& line, ContainerDocument& target) {
    ContainerLine* copy = line.container->storage && target.storage ? CntLineInit(target) : nullptr;
    if (!copy)
        return nullptr;
    copy->monikerAssigned = line.monikerAssigned;
    copy->aspect = line.aspect;
    copy->extent = line.extent;
    copy->updateOption = line.updateOption;

    std::ranges::copy(line.itemName, copy->itemName);
    auto storage =
        CntNameInUse(target, copy->itemName) ? nullptr : KitCreateChildStorage(*target.storage, copy->itemName);
    if (!storage) {
        CntNewItemName(target, copy->itemName);
        storage = KitCreateChildStorage(*target.storage, copy->itemName);
    }
    if (storage && SaveInto(line, *line.container->storage, *storage, SaveMode::Copy))
        return copy;
    if (std::exchange(storage, nullptr))
        target.storage->DestroyElement(copy->itemName);
    CntLineDestroy(*copy);
    // No file is written here: the callers tell of a failed copy in words of their own, or go on without it.
    FileForgetRefusal();
    return nullptr;
}

bool CntWriteLine(ContainerDocument& container, ContainerNode& node, FileStream& stream) {
    return WriteLine(container, node, stream, SaveMode::Remember);
}

bool CntWriteLineCopy(ContainerDocument& container, ContainerNode& node, FileStream& stream) {
    return WriteLine(container, node, stream, SaveMode::Copy);
}

bool CntCompleteFile(FileStream& stream) {
    return (!IsCompound(stream) || SUCCEEDED(WriteClassStg(FileStorage(stream), CntApplication().classId))) &&
           FileCommit(stream);
}

void CntAbandonSave(ContainerDocument& container, FileStream& stream) {
    CntForEachLine(container, [&](ContainerLine& line) {
        if (!std::exchange(line.inUnfinishedSave, false))
            return;
        // The old storage of an object that is not loaded is still up to date.
        if (line.object) {
            container.storage->DestroyElement(line.itemName);
            CntLineSave(line, *FileStorage(stream), *container.storage, SaveMode::Remember);
        } else {
            line.storage = nullptr;
        }
    });
}

ContainerNode* CntReadLine(ContainerDocument& container, FileStream& stream) {
    ContainerLineRecord record;
    if (!IsCompound(stream) || !container.storage || !FileReadAll(stream, record))
        return nullptr;
    ContainerLine* line = CntLineInit(container);
    if (!line)
        return nullptr;
    DecodeLine(record, *line);

    IStorage& file = *FileStorage(stream);
    const bool available = container.storage.Get() == &file || ImportStorage(*line, file, *container.storage);
    ContainerNode* node = available ? CntNewNode(*line) : nullptr;
    if (!node)
        CntLineDestroy(*line);
    return node;
}

bool CntPrepareSave(ContainerDocument& container, FileStream& stream) {
    CntForEachLine(container, [](ContainerLine& line) { line.inUnfinishedSave = false; });
    if (IsCompound(stream)) {
        container.storage = ComRef<IStorage>::Share(FileStorage(stream));
        container.onFileStorage = true;
        return CntCompleteFile(stream);
    }
    return (!container.onFileStorage || CntInitDocStorage(container)) && FileFlush(stream);
}

bool CntReopenAfterSave(ContainerDocument& container, FileStream*& stream, const char* path) {
    char temporary[kPathSize];
    CopyText(temporary, FilePath(*stream));
    const bool compound = IsCompound(*stream);
    if (compound)
        HandsOffFile(container, *stream);
    else if (!FileClose(std::exchange(stream, nullptr)))
        return false;

    // One step, so that there is no moment without a file under the user's name.
    const bool moved = FileReplace(temporary, path);
    const char* current = moved ? path : temporary;
    if (compound)
        return ResumeOnFile(container, *stream, current) && moved;
    stream = FileOpen(current, FileMode::Update);
    return stream && moved;
}
