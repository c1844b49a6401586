// The life of one object: its references, loading and unloading, its monikers, and the site that it talks to.
#include "ole/application.h"
#include "ole/container_records.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/storage.h"

namespace {

ContainerLine* liveLines = nullptr;

DWORD CloseOption(CloseMode mode) {
    return mode == CloseMode::NoSave ? OLECLOSE_NOSAVE : OLECLOSE_SAVEIFDIRTY;
}

bool LoadInterfaces(ContainerLine& line, IOleClientSite* site) {
    const auto dialogs = CntFilterDialogsOff();
    const HRESULT result = OleLoad(line.storage.Get(), IID_IOleObject, site, line.object.OutVoid());
    CntFilterDialogsRestore(dialogs);
    if (FAILED(result))
        return false;
    line.view = ComRef<IViewObject2>::Query(line.object.Get());
    line.persistence = ComRef<IPersistStorage>::Query(line.object.Get());
    if (CntLineIsLink(line))
        line.link = ComRef<IOleLink>::Query(line.object.Get());
    return line.view && line.persistence && (line.link || !CntLineIsLink(line));
}

void ConnectObject(ContainerLine& line) {
    KitSetupAdvises(*line.object, line.aspect, CntApplication().name, line.container->name, line);
    if (const auto moniker = CntLineItemMoniker(line, OLEGETMONIKER_ONLYIFTHERE))
        line.object->SetMoniker(OLEWHICHMK_OBJREL, moniker.Get());
    line.userType = KitUserType(*line.object, USERCLASSTYPE_SHORT);
}

ComRef<IMoniker> MakeItemMoniker(const ContainerLine& line) {
    ComRef<IMoniker> moniker;
    CreateItemMoniker(L"\\", line.itemName, moniker.Out());
    return moniker;
}

}  // namespace

ContainerLine::ContainerLine() : nextLive(std::exchange(liveLines, this)) {}

ContainerLine::~ContainerLine() {
    ContainerLine** place = &liveLines;
    while (*place != this)
        place = &(*place)->nextLive;
    *place = nextLive;
}

bool CntLineExists(const ContainerLine* line) {
    for (const ContainerLine* live = liveLines; live; live = live->nextLive) {
        if (live == line)
            return true;
    }
    return false;
}

ContainerLine* CntLineInit(ContainerDocument& container) {
    ContainerLine* line = KitNew<ContainerLine>();
    if (line)
        line->container = &container;
    return line;
}

ULONG CntLineAddRef(ContainerLine& line) {
    return ++line.references;
}

ULONG CntLineRelease(ContainerLine& line) {
    const ULONG left = --line.references;
    if (left == 0)
        KitDelete(&line);
    return left;
}

bool CntLineOpenStorage(ContainerLine& line, IStorage& parent) {
    if (!line.storage)
        line.storage = KitOpenChildStorage(parent, line.itemName);
    return static_cast<bool>(line.storage);
}

bool CntLineLoad(ContainerLine& line) {
    if (line.busy)
        return false;
    if (line.object)
        return true;

    // A failure leaves the line busy, so that a damaged object is not tried again at every repaint.
    line.busy = true;
    ContainerDocument& container = *line.container;
    const bool connected = container.kind == ContainerKind::Document;
    if (!container.storage || !CntLineOpenStorage(line, *container.storage) ||
        !LoadInterfaces(line, connected ? &line : nullptr))
        return false;
    line.busy = false;
    if (connected)
        ConnectObject(line);
    return true;
}

void CntLineUnload(ContainerLine& line, CloseMode mode) {
    if (line.object) {
        line.object->Close(CloseOption(mode));
        if (line.view)
            line.view->SetAdvise(line.aspect, 0, nullptr);
        line.object->SetClientSite(nullptr);
        line.link = nullptr;
        line.persistence = nullptr;
        line.view = nullptr;
        line.object = nullptr;
    }
    line.userType.Reset();
}

bool CntLineClose(ContainerLine& line, CloseMode mode) {
    if (line.busy)
        return false;
    if (!line.object)
        return true;
    const HRESULT result = line.object->Close(CloseOption(mode));
    return result != RPC_E_CALL_REJECTED && result != OLE_E_PROMPTSAVECANCELLED;
}

void CntLineDestroy(ContainerLine& line) {
    CntLineUnload(line, CloseMode::NoSave);
    line.storage = nullptr;
    CoDisconnectObject(&line.Unknown(), 0);
    CntLineRelease(line);
}

ComRef<IMoniker> CntLineItemMoniker(ContainerLine& line, DWORD assignment) {
    switch (assignment) {
    case OLEGETMONIKER_ONLYIFTHERE: return line.monikerAssigned ? MakeItemMoniker(line) : nullptr;
    case OLEGETMONIKER_FORCEASSIGN: {
        auto moniker = MakeItemMoniker(line);
        if (moniker && !std::exchange(line.monikerAssigned, true)) {
            CntSetDirty(*line.container, true);
            if (line.object)
                line.object->SetMoniker(OLEWHICHMK_OBJREL, moniker.Get());
        }
        return moniker;
    }
    case OLEGETMONIKER_UNASSIGN: line.monikerAssigned = false; return nullptr;
    case OLEGETMONIKER_TEMPFORUSER: return MakeItemMoniker(line);
    default: return nullptr;
    }
}

ComRef<IMoniker> CntLineFullMoniker(ContainerLine& line, DWORD assignment) {
    const auto document = CntDocMoniker(*line.container);
    const auto item = document ? CntLineItemMoniker(line, assignment) : nullptr;
    ComRef<IMoniker> full;
    if (item)
        CreateGenericComposite(document.Get(), item.Get(), full.Out());
    return full;
}

HRESULT ContainerLine::QueryInterface(REFIID id, void** out) {
    if (id == IID_IAdviseSink)
        return KitAnswerQuery<IAdviseSink>(this, out);
    return KitAnswerQuery<IOleClientSite>(id == IID_IUnknown || id == IID_IOleClientSite ? this : nullptr, out);
}

ULONG ContainerLine::AddRef() {
    return CntLineAddRef(*this);
}

ULONG ContainerLine::Release() {
    return CntLineRelease(*this);
}

HRESULT ContainerLine::SaveObject() {
    if (!persistence || !storage)
        return E_FAIL;
    CntSetDirty(*container, true);
    ++changes;
    const HRESULT saved = OleSave(persistence.Get(), storage.Get(), TRUE);
    const HRESULT completed = persistence->SaveCompleted(nullptr);
    // What the user changes in the server's window reaches the document only this way, after the verb has returned.
    if (serverWindowOpen && SUCCEEDED(saved))
        CntNotifyServerSaved(*this);
    return FAILED(saved) ? saved : completed;
}

HRESULT ContainerLine::GetMoniker(DWORD assignment, DWORD which, IMoniker** out) {
    *out = nullptr;
    if (which == OLEWHICHMK_CONTAINER)
        *out = CntDocMoniker(*container).Detach();
    else if (which == OLEWHICHMK_OBJREL)
        *out = CntLineItemMoniker(*this, assignment).Detach();
    else if (which == OLEWHICHMK_OBJFULL)
        *out = CntLineFullMoniker(*this, assignment).Detach();
    return *out ? S_OK : E_FAIL;
}

HRESULT ContainerLine::GetContainer(IOleContainer** out) {
    const auto hold = KitHold(Unknown());
    return CntDocQueryInterface(*container, IID_IOleContainer, reinterpret_cast<void**>(out));
}

HRESULT ContainerLine::OnShowWindow(BOOL shown) {
    const auto hold = KitHold(Unknown());
    serverWindowOpen = shown;
    CntNotifyChanged(*this);
    if (!shown && container->window) {
        BringWindowToTop(container->window);
        SetFocus(container->window);
    }
    return S_OK;
}

void ContainerLine::OnViewChange(DWORD, LONG) {
    const auto hold = KitHold(Unknown());
    ++changes;
    CntPostViewChange(*this);
}
