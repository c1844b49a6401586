// The links of a container, as the Links dialog lists, redirects, updates and breaks them.
#include "document/upcalls.h"
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/monikers.h"
#include "platform/ole_kit/objects.h"
#include "res/shared_resources.h"

namespace {

constexpr int kDisplayNameSize = 257;

// The line that the dialog means by an id, with its container kept alive while that is worked on.
class HeldLine : NonCopyable {
public:
    HeldLine(ContainerDocument& container, DWORD id) : hold_(KitHold(container)), node_(CntFindNode(container, id)) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool HasLink() const { return node_ && node_->line->link; }
    ContainerNode& Node() const { return *node_; }
    ContainerLine& operator*() const { return *node_->line; }
    ContainerLine* operator->() const { return node_->line; }

private:
    ComRef<ContainerDocument> hold_;
    ContainerNode* node_;
};

HRESULT SetCheckedSource(ContainerLine& line, const wchar_t* displayName, ULONG& eaten) {
    ComRef<IBindCtx> context;
    if (const HRESULT made = CreateBindCtx(0, context.Out()); FAILED(made))
        return made;
    CLSID classId = KitUserClass(*line.object);
    ComRef<IMoniker> moniker;
    if (const HRESULT parsed = KitParseDisplayName(classId, *context, displayName, eaten, moniker); FAILED(parsed))
        return parsed;

    ComRef<IOleObject> source;
    if (SUCCEEDED(moniker->BindToObject(context.Get(), nullptr, IID_IOleObject, source.OutVoid()))) {
        classId = KitUserClass(*source);
        line.linkUnavailable = false;
        line.userType = KitUserType(*line.object, USERCLASSTYPE_SHORT);
    }
    if (const HRESULT set = line.link->SetSourceMoniker(moniker.Get(), classId); FAILED(set))
        return set;

    if (moniker->IsRunning(context.Get(), nullptr, nullptr) == S_OK) {
        // The source may run only because of the check. Once that lets go, it stays only if the user has it open.
        line.link->Update(nullptr);
        line.link->UnbindSource();
        source = nullptr;
        context = nullptr;
        line.link->BindIfRunning();
    }
    return S_OK;
}

HRESULT SetUncheckedSource(ContainerLine& line, const wchar_t* displayName, ULONG fileLength) {
    const auto moniker = KitSplitDisplayName(displayName, fileLength);
    const HRESULT result = moniker ? line.link->SetSourceMoniker(moniker.Get(), CLSID_NULL) : S_OK;
    return FAILED(result) ? result : S_OK;
}

// The source is taken off first, so that the copy is made of the cached picture and starts no server.
ContainerLine* MakeStaticCopy(ContainerLine& line) {
    ComRef<IMoniker> source;
    const CLSID classId = line.link ? KitUserClass(*line.object) : CLSID_NULL;
    if (line.link) {
        line.link->GetSourceMoniker(source.Out());
        line.link->SetSourceMoniker(nullptr, CLSID_NULL);
    }
    const auto data = CntLineQueryObject<IDataObject>(line);
    const IconChoice icon{.asIcon = line.aspect == DVASPECT_ICON};
    ContainerLine* copy = data ? CntLineCreateFromData(*line.container, *data, DataMode::Static, 0, icon) : nullptr;
    if (!copy && line.link)
        line.link->SetSourceMoniker(source.Get(), classId);
    return copy;
}

template <typename Value>
void Report(Value* out, std::type_identity_t<Value> value) {
    if (out)
        *out = value;
}

void ReportText(char** out, const TaskText& text) {
    if (out)
        *out = KitNarrowCopy(text.Get());
}

}  // namespace

int CntCountLinks(const ContainerDocument& container) {
    int count = 0;
    CntForEachLine(container, [&](const ContainerLine& line) { count += static_cast<bool>(line.link); });
    return count;
}

void CntEditLinks(HWND owner, ContainerDocument& container) {
    OLEUIEDITLINKSA request{};
    request.cbStruct = sizeof request;
    request.dwFlags = ELF_SHOWHELP;
    request.hWndOwner = owner;
    request.lpOleUILinkContainer = &container.links;
    const OleModalScope modal;
    KitDialogs().editLinks(request);
}

void CntEditLinksFromPrompt(ContainerDocument& container) {
    CntEditLinks(container.window, container);
}

DWORD DocumentLinks::GetNextLink(DWORD previous) {
    const ContainerNode* node = previous == 0 ? container.firstNode : CntFindNode(container, previous);
    if (node && previous != 0)
        node = node->next;
    while (node && (node->IsCopy() || !node->line->link))
        node = node->next;
    return node ? node->id : 0;
}

HRESULT DocumentLinks::SetLinkUpdateOptions(DWORD id, DWORD option) {
    const HeldLine line(container, id);
    if (!line.HasLink())
        return E_FAIL;
    line->updateOption = option;
    return line->link->SetUpdateOptions(option);
}

HRESULT DocumentLinks::GetLinkUpdateOptions(DWORD id, DWORD* option) {
    const HeldLine line(container, id);
    const HRESULT result = line.HasLink() ? line->link->GetUpdateOptions(option) : E_FAIL;
    if (SUCCEEDED(result))
        line->updateOption = *option;
    return result;
}

HRESULT DocumentLinks::SetLinkSource(DWORD id, LPSTR displayName, ULONG fileLength, ULONG* eaten, BOOL validate) {
    const HeldLine line(container, id);
    if (!line.HasLink())
        return E_FAIL;
    line->linkUnavailable = true;
    wchar_t name[kDisplayNameSize];
    KitWiden(name, displayName);
    if (!validate)
        return SetUncheckedSource(*line, name, fileLength);
    ULONG parsed = 0;
    const HRESULT result = SetCheckedSource(*line, name, parsed);
    Report(eaten, parsed);
    return result;
}

HRESULT DocumentLinks::GetLinkSource(DWORD id, LPSTR* displayName, ULONG* fileLength, LPSTR* fullType, LPSTR* shortType,
                                     BOOL* available, BOOL* selected) {
    const HeldLine line(container, id);
    for (LPSTR* text : {displayName, fullType, shortType})
        Report(text, nullptr);
    Report(fileLength, 0);
    Report(available, line && !line->linkUnavailable);
    if (!line.HasLink())
        return E_FAIL;

    if (ComRef<IMoniker> source; SUCCEEDED(line->link->GetSourceMoniker(source.Out())) && source) {
        ReportText(fullType, KitUserType(*line->object, USERCLASSTYPE_FULL));
        ReportText(shortType, KitUserType(*line->object, USERCLASSTYPE_SHORT));
        Report(fileLength, KitFilePartLength(*source));
    }
    HRESULT result = S_OK;
    ReportText(displayName, KitTakeText([&](wchar_t** out) { return result = line->link->GetSourceDisplayName(out); }));
    if (SUCCEEDED(result))
        Report(selected, FALSE);
    return result;
}

HRESULT DocumentLinks::OpenLinkSource(DWORD id) {
    const HeldLine line(container, id);
    if (!line)
        return E_FAIL;
    const bool shown = CntLineDoVerb(*line, OLEIVERB_SHOW, nullptr, VerbErrors::Show);
    line->linkUnavailable = !shown;
    return shown ? S_OK : E_FAIL;
}

HRESULT DocumentLinks::UpdateLink(DWORD id, BOOL showErrors, BOOL followUp) {
    const HeldLine line(container, id);
    if (!line || !CntLineLoad(*line))
        return E_FAIL;
    HRESULT result = showErrors || line->object->IsUpToDate() != S_OK ? line->object->Update() : S_OK;
    if (result == OLE_E_CLASSDIFF)
        result = CntLineRelink(*line);
    line->linkUnavailable = FAILED(result);
    if (FAILED(result) && showErrors)
        CntLineReportError(*line, result, followUp, false);
    return result;
}

HRESULT DocumentLinks::CancelLink(DWORD id) {
    const HeldLine line(container, id);
    ContainerLine* picture = line ? MakeStaticCopy(*line) : nullptr;
    if (!picture) {
        CntError(shared_str::OleCannotBreakLink);
        return E_FAIL;
    }
    CntSetDirty(container, true);
    CntReplaceLine(line.Node(), *picture);
    return S_OK;
}
