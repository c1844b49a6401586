#include <cwchar>

#include "foundation/file_stream.h"
#include "ole/application.h"
#include "ole/container_records.h"
#include "platform/base/text.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/storage.h"
#include "runtime/messages.h"
#include "runtime/window_creation.h"

namespace {

void CntUseFileStorage(ContainerDocument& container, FileStream& stream) {
    container.storage = ComRef<IStorage>::Share(FileStorage(stream));
    container.onFileStorage = true;
    container.moniker = KitFileMoniker(FilePath(stream));
}

void RegisterUntitled(ContainerDocument& container, const char* name) {
    container.moniker = KitFileMoniker(name);
    if (container.moniker)
        CntRegisterMoniker(container, *container.moniker);
}

void DeleteAllNodes(ContainerDocument& container) {
    while (container.firstNode)
        CntDeleteNode(container, container.firstNode);
}

void CntDocDestroy(ContainerDocument& container) {
    const auto application = KitHold(CntApplication());
    container.references = 1;  // Whatever the objects do while they close must not end up here again.
    DeleteAllNodes(container);
    KitDelete(&container);
}

// The other nodes that share the line show the same picture, so they are redrawn too.
void Notify(ContainerLine& line, ContainerNotice notice) {
    ContainerDocument& container = *line.container;
    if (!line.node || !container.notify)
        return;
    for (ContainerNode* node = line.node->FirstSharer(); node; node = node->nextSharer)
        container.notify(container, node, node == line.node ? notice : ContainerNotice::Invalidate, 0, nullptr);
}

IUnknown* FindInterface(ContainerDocument& container, REFIID id) {
    if (id == IID_IUnknown)
        return &container.Unknown();
    if (container.kind == ContainerKind::Clipboard)
        return id == IID_IDataObject ? &container.data : nullptr;
    if (id == IID_IPersist || id == IID_IPersistFile)
        return &container.file;
    if (id == IID_IOleItemContainer || id == IID_IOleContainer || id == IID_IParseDisplayName)
        return &container.items;
    if (id == IID_IExternalConnection)
        return &container.connections;
    return id == IID_IDropTarget ? &container.dropTarget : nullptr;
}

}  // namespace

HRESULT ContainerDocument::QueryInterface(REFIID id, void** out) {
    return CntDocQueryInterface(*this, id, out);
}

ULONG ContainerDocument::AddRef() {
    return CntDocAddRef(*this);
}

ULONG ContainerDocument::Release() {
    return CntDocRelease(*this);
}

HRESULT CntDocQueryInterface(ContainerDocument& container, REFIID id, void** out) {
    return KitAnswerQuery(FindInterface(container, id), out);
}

ULONG CntDocAddRef(ContainerDocument& container) {
    return ++container.references;
}

ULONG CntDocRelease(ContainerDocument& container) {
    const ULONG left = --container.references;
    if (left == 0)
        CntDocDestroy(container);
    return left;
}

bool CntInitDocStorage(ContainerDocument& container) {
    container.storage = KitCreateTemporaryStorage();
    container.onFileStorage = false;
    return static_cast<bool>(container.storage);
}

ContainerDocument* CntCreate(FileStream* stream, const char* name, ContainerNotifyFn notify, ContainerKind kind) {
    auto container = ComRef<ContainerDocument>::Adopt(KitNew<ContainerDocument>());
    if (!container)
        return nullptr;
    container->kind = kind;
    container->notify = notify;
    const char* shownName = kind == ContainerKind::Clipboard ? "Untitled" : name ? name : "";
    KitWiden(container->name, shownName);

    const bool onFile = stream && FileKind(*stream) == StreamKind::Compound;
    if (onFile)
        CntUseFileStorage(*container, *stream);
    else if (!CntInitDocStorage(*container))
        return nullptr;

    // A clipboard container is not locked: it has to go when the clipboard lets go of it.
    if (kind == ContainerKind::Document) {
        CntAppLockForDocument();
        CoLockObjectExternal(&container->Unknown(), TRUE, FALSE);
        if (!onFile)
            RegisterUntitled(*container, shownName);
    }
    return container.Detach();
}

ContainerDocument* CntCreateDocument(FileStream* stream, const char* name, ContainerNotifyFn notify) {
    return CntCreate(stream, name, notify, ContainerKind::Document);
}

void CntClose(ContainerDocument* container) {
    if (!container)
        return;
    // This destroys elements of the document's own file, which is harmless only because it is never committed now.
    DeleteAllNodes(*container);
    CntDocClose(*container);
    container->owner = nullptr;
    CntDocRelease(*container);
}

void CntDocClose(ContainerDocument& container) {
    if (std::exchange(container.closing, true))
        return;
    const auto application = KitHold(CntApplication());
    const auto hold = KitHold(container.Unknown());
    if (const HWND window = std::exchange(container.dropTargetWindow, nullptr))
        RevokeDragDrop(window);
    KitRevokeAsRunning(container.runningCookie);
    container.storage = nullptr;
    container.moniker = nullptr;
    CoDisconnectObject(&container.Unknown(), 0);
}

void CntSetOwner(ContainerDocument& container, Document* owner) {
    container.owner = owner;
}

Document* CntGetOwner(const ContainerDocument& container) {
    return container.owner;
}

void CntSetDirty(ContainerDocument& container, bool dirty) {
    container.dirty = dirty;
}

ContainerLine* CntFindLine(const ContainerDocument& container, const wchar_t* name) {
    for (ContainerNode* node = container.firstNode; node; node = node->next) {
        if (!node->IsCopy() && std::wcscmp(node->line->itemName, name) == 0)
            return node->line;
    }
    return nullptr;
}

bool CntNameInUse(const ContainerDocument& container, const wchar_t* name) {
    return CntFindLine(container, name) != nullptr;
}

void CntNewItemName(ContainerDocument& container, std::span<wchar_t> out) {
    do {
        char name[kItemNameSize];
        FormatText(name, "Obj %d", ++container.nameCounter);
        KitWiden(out, name);
    } while (CntNameInUse(container, out.data()));
}

void CntNotifyChanged(ContainerLine& line) {
    Notify(line, ContainerNotice::Invalidate);
}

void CntNotifyServerSaved(ContainerLine& line) {
    Notify(line, ContainerNotice::ServerSaved);
}

void CntPostViewChange(ContainerLine& line) {
    if (line.node && AppTopWindow())
        PostMessageA(AppTopWindow(), msg::DeferredOleNotify, 0, AsParam(&line));
}

LRESULT CntOnDeferredNotify(UINT, WPARAM, LPARAM lParam) {
    auto* line = PointerFrom<ContainerLine>(lParam);
    if (CntLineExists(line))
        Notify(*line, ContainerNotice::ViewChanged);
    return 0;
}

ComRef<IMoniker> CntDocMoniker(const ContainerDocument& container) {
    return container.kind == ContainerKind::Document ? container.moniker : nullptr;
}

void CntRegisterMoniker(ContainerDocument& container, IMoniker& moniker) {
    const auto hold = KitHold(container.Unknown());
    KitRegisterAsRunning(container.Unknown(), moniker, container.runningCookie);
    CntPassMoniker(container, moniker);
}

void CntPassMoniker(ContainerDocument& container, IMoniker& moniker) {
    const auto hold = KitHold(container.Unknown());
    CntForEachLine(container, [&](ContainerLine& line) {
        if (!line.object)
            return;
        if (line.monikerAssigned || CntLineIsLink(line))
            line.object->SetMoniker(OLEWHICHMK_CONTAINER, &moniker);
        line.object->SetHostNames(CntApplication().name, container.name);
    });
}

void CntRename(ContainerDocument& container, const char* path, const char* displayName) {
    KitWiden(container.name, displayName);
    container.moniker = KitFileMoniker(path);
    if (container.moniker)
        CntRegisterMoniker(container, *container.moniker);
}
