// A document as the source of other documents' links: its file, its objects by name, and who is connected to it.
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/monikers.h"
#include "platform/ole_kit/objects.h"

namespace {

constexpr wchar_t kDefaultFilePrompt[] = L"*.xxx";

HRESULT LoadForLinking(ContainerLine* line) {
    if (!line)
        return MK_E_NOOBJECT;
    if (!CntLineLoad(*line))
        return E_OUTOFMEMORY;
    return KitHasStatus(*line->object, DVASPECT_CONTENT, OLEMISC_CANTLINKINSIDE) ? MK_E_NOOBJECT : S_OK;
}

}  // namespace

HRESULT DocumentFile::GetClassID(CLSID* out) {
    *out = CntApplication().classId;
    return S_OK;
}

HRESULT DocumentFile::IsDirty() {
    bool dirty = container.dirty;
    CntForEachLine(container, [&](ContainerLine& line) {
        dirty = dirty || (line.persistence && line.persistence->IsDirty() != S_FALSE);
    });
    return dirty ? S_OK : S_FALSE;
}

HRESULT DocumentFile::GetCurFile(LPOLESTR* out) {
    *out = KitCopyText(container.onFileStorage ? container.name : kDefaultFilePrompt);
    if (!*out)
        return E_OUTOFMEMORY;
    return container.onFileStorage ? S_OK : S_FALSE;
}

HRESULT DocumentItems::ParseDisplayName(IBindCtx* context, LPOLESTR displayName, ULONG* eaten, IMoniker** out) {
    *out = nullptr;
    *eaten = 0;
    ItemToken item = KitFirstItem(displayName);
    ComRef<IUnknown> object;
    const HRESULT found = GetObject(item.name.data(), BINDSPEED_INDEFINITE, context, IID_IUnknown, object.OutVoid());
    if (FAILED(found))
        return found;
    *eaten = static_cast<ULONG>(item.eaten);
    return CreateItemMoniker(L"\\", item.name.c_str(), out);
}

HRESULT DocumentItems::EnumObjects(DWORD, IEnumUnknown** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT DocumentItems::LockContainer(BOOL lock) {
    return CoLockObjectExternal(&container.Unknown(), lock, TRUE);
}

HRESULT DocumentItems::GetObject(LPOLESTR item, DWORD speed, IBindCtx*, REFIID id, void** out) {
    *out = nullptr;
    ContainerLine* line = CntFindLine(container, item);
    if (line && !line->object && speed == BINDSPEED_IMMEDIATE)
        return MK_E_EXCEEDEDDEADLINE;
    if (const HRESULT loaded = LoadForLinking(line); FAILED(loaded))
        return loaded;
    if (speed == BINDSPEED_MODERATE && !OleIsRunning(line->object.Get()))
        return MK_E_EXCEEDEDDEADLINE;
    if (const HRESULT running = CntLineRun(*line); FAILED(running))
        return running;
    return SUCCEEDED(line->object->QueryInterface(id, out)) ? S_OK : E_NOINTERFACE;
}

HRESULT DocumentItems::GetObjectStorage(LPOLESTR item, IBindCtx*, REFIID id, void** out) {
    *out = nullptr;
    if (id != IID_IStorage)
        return E_FAIL;
    const ContainerLine* line = CntFindLine(container, item);
    return line && line->storage ? KitAnswerQuery(line->storage.Get(), out) : MK_E_NOOBJECT;
}

HRESULT DocumentItems::IsRunning(LPOLESTR item) {
    ContainerLine* line = CntFindLine(container, item);
    if (const HRESULT loaded = LoadForLinking(line); FAILED(loaded))
        return loaded;
    return OleIsRunning(line->object.Get()) ? S_OK : S_FALSE;
}

DWORD DocumentConnections::AddConnection(DWORD type, DWORD) {
    return type & EXTCONN_STRONG ? ++container.strongConnections : 0;
}

DWORD DocumentConnections::ReleaseConnection(DWORD type, DWORD, BOOL lastReleaseCloses) {
    if (!(type & EXTCONN_STRONG) || container.strongConnections == 0)
        return 0;
    const DWORD left = --container.strongConnections;
    if (left == 0 && lastReleaseCloses)
        CntDocClose(container);
    return left;
}
