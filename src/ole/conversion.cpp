// The Convert dialog: turning an object into another kind, opening it with another server, or showing it as an icon.
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/classes.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/presentation.h"
#include "platform/ole_kit/storage.h"
#include "res/shared_resources.h"

namespace {

enum class Origin { Command, Prompt };

// The dialog may replace the texts and the picture, so they are freed from where it leaves them.
struct ConvertRequest : OLEUICONVERTA, NonCopyable {
    ConvertRequest(HWND owner, ContainerLine& line);
    ~ConvertRequest() {
        KitFree(lpszUserType);
        KitFree(lpszDefLabel);
        MetafilePicture(hMetaPict).Reset();
    }

    bool Converts() const { return (dwFlags & CF_SELECTCONVERTTO) && clsidNew != clsid; }
    bool ActivatesAs() const { return !Converts() && (dwFlags & CF_SELECTACTIVATEAS); }

    TaskText oldUserType;
};

ConvertRequest::ConvertRequest(HWND owner, ContainerLine& line) : OLEUICONVERTA{} {
    cbStruct = sizeof(OLEUICONVERTA);
    dwFlags = CF_SHOWHELPBUTTON;
    hWndOwner = owner;
    fIsLinkedObject = CntLineIsLink(line);
    dvAspect = line.aspect;
    if (line.aspect == DVASPECT_ICON)
        hMetaPict = KitIconPicture(CntLineQueryObject<IDataObject>(line).Get()).Release();

    // An object that is already treated as another class still has its own in its storage.
    if (line.link) {
        clsid = KitUserClass(*line.object);
        lpszDefLabel =
            KitNarrowCopy(KitTakeText([&](wchar_t** out) { return line.link->GetSourceDisplayName(out); }).Get());
    } else if (SUCCEEDED(ReadClassStg(line.storage.Get(), &clsid)) && clsid != CLSID_NULL) {
        StoredType stored = KitStoredType(*line.storage);
        wFormat = stored.format;
        oldUserType = std::move(stored.userType);
    } else {
        clsid = KitUserClass(*line.object);
    }
    if (!oldUserType)
        oldUserType = KitUserTypeOfClass(clsid);
    lpszUserType = KitNarrowCopy(oldUserType.Get());
}

bool Ask(ConvertRequest& request, Origin origin) {
    std::optional<OleModalScope> modal;
    if (origin == Origin::Prompt)
        modal.emplace();
    return KitDialogs().convert(request) == OLEUI_OK;
}

bool ConvertStorage(ContainerLine& line, const CLSID& newClass) {
    CntLineUnload(line, CloseMode::SaveIfDirty);
    // This is the state to which a failure leads back.
    if (!KitCommitStorage(*line.storage) || FAILED(KitConvertStorage(*line.storage, newClass)))
        return false;
    CntLineLoad(line);
    return true;
}

void UndoConversion(ContainerLine& line) {
    CntLineUnload(line, CloseMode::NoSave);
    line.storage->Revert();
    line.busy = false;  // It was the new class that could not be loaded.
}

bool TreatAsNewClass(ContainerLine& line, const ConvertRequest& request) {
    CntCloseClass(*line.container, request.clsid, CloseMode::SaveIfDirty);
    const HRESULT result = KitTreatAs(request.clsid, request.clsidNew, request.oldUserType.Get());
    CntLineLoad(line);
    return SUCCEEDED(result);
}

struct ViewChange {
    bool changed = false;
    bool needsUpdate = false;
};

ViewChange ApplyAspect(ContainerLine& line, const ConvertRequest& request, Origin origin) {
    if (line.busy || !line.object)
        return {};
    if (request.dvAspect != line.aspect) {
        // After a prompt there may be no server that could draw the old aspect again.
        const OldAspect old = origin == Origin::Prompt ? OldAspect::Keep : OldAspect::Delete;
        const HRESULT result =
            OleStdSwitchDisplayAspect(*line.object, line.aspect, request.dvAspect, request.hMetaPict, old, line);
        return {SUCCEEDED(result), result == S_FALSE};
    }
    const bool newIcon = request.dvAspect == DVASPECT_ICON && request.fObjectsIconChanged;
    return {.changed = newIcon && SUCCEEDED(KitSetIconInCache(*line.object, request.hMetaPict))};
}

// Runs the object so that its server converts it or fills its cache. False when the conversion has failed.
bool RunForUpdate(ContainerLine& line, const ConvertRequest& request) {
    const bool closeAgain = !request.ActivatesAs() && !(line.object && OleIsRunning(line.object.Get()));
    const HRESULT result = CntLineRun(line);
    if (request.Converts() && FAILED(result) && result != OLE_E_STATIC)
        return false;
    if (request.Converts() && line.aspect == DVASPECT_CONTENT) {
        KitCacheAspect(*line.object, DVASPECT_CONTENT, ADVF_PRIMEFIRST);
        CntLineClose(line, CloseMode::SaveIfDirty);
    } else if (closeAgain) {
        CntLineClose(line, CloseMode::NoSave);
    }
    return true;
}

bool Apply(ContainerLine& line, const ConvertRequest& request, Origin origin) {
    const WaitCursor waiting;
    if (line.node)
        CntDetachNode(*line.container, *line.node);
    if (request.Converts() && !ConvertStorage(line, request.clsidNew))
        return false;
    if (request.ActivatesAs() && !TreatAsNewClass(line, request))
        return false;

    const DWORD oldAspect = line.aspect;
    const ViewChange view = ApplyAspect(line, request, origin);
    if ((request.Converts() || request.ActivatesAs() || view.needsUpdate) && !RunForUpdate(line, request)) {
        UndoConversion(line);
        line.aspect = oldAspect;
        return false;
    }
    if (view.changed) {
        CntLineRefreshExtent(line);
        CntNotifyChanged(line);
    }
    if (view.changed || request.Converts())
        CntSetDirty(*line.container, true);
    if (request.ActivatesAs())
        CntLineDoVerb(line, OLEIVERB_PRIMARY, nullptr, VerbErrors::Silent);
    return true;
}

// True when the user has confirmed the dialog and all went well.
bool CntConvertDialog(HWND owner, ContainerLine& line, Origin origin) {
    if (!CntLineLoad(line))
        return false;
    ConvertRequest request(owner, line);
    if (!Ask(request, origin))
        return false;
    if (Apply(line, request, origin))
        return true;
    CntError(request.Converts() ? shared_str::OleConvertFailed : shared_str::OleActivateAsFailed);
    return false;
}

}  // namespace

bool CntConvert(HWND owner, ContainerNode& node) {
    node.line->node = &node;
    return CntConvertDialog(owner, *node.line, Origin::Command);
}

bool CntConvertFromPrompt(ContainerLine& line) {
    return CntConvertDialog(line.container->window, line, Origin::Prompt);
}
