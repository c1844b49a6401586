// How objects come into being: from the Insert Object dialog, from a data object, and anew for a changed link.
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/data.h"
#include "platform/ole_kit/objects.h"
#include "platform/ole_kit/presentation.h"
#include "platform/ole_kit/storage.h"
#include "res/shared_resources.h"
#include "runtime/help.h"
#include "runtime/window_creation.h"

namespace {

constexpr int kInsertObjectTopic = 30003;

InsertResult lastInsertResult = InsertResult::None;

// Which picture OLE is to cache for a new object.
struct Rendering {
    DWORD option = OLERENDER_DRAW;
    std::optional<FORMATETC> format = {};

    FORMATETC* Format() { return format ? &*format : nullptr; }
};

Rendering RenderingFor(DataMode mode, CLIPFORMAT format, IconChoice icon) {
    if (mode == DataMode::Static && format != 0)
        return {OLERENDER_FORMAT, KitFormat(format, KitMediumOf(format))};
    if (!icon.asIcon)
        return {};
    if (icon.picture && mode != DataMode::Static)
        return {OLERENDER_NONE};
    return {OLERENDER_DRAW, KitFormat(0, TYMED_NULL, DVASPECT_ICON)};
}

// `create` makes the object for a line that has its name and its storage.
template <typename Create>
ContainerLine* CreateLine(ContainerDocument& container, IconChoice icon, Create create) {
    if (ContainerLine* line = container.storage ? CntLineInit(container) : nullptr) {
        line->busy = true;
        CntNewItemName(container, line->itemName);
        line->storage = KitCreateChildStorage(*container.storage, line->itemName);
        if (line->storage && SUCCEEDED(create(*line)) && CntLineFinishCreate(*line, icon)) {
            line->busy = false;
            CntSetDirty(container, true);
            return line;
        }
        CntDiscardLine(*line);
    }
    CntError(shared_str::OleCannotCreate);
    return nullptr;
}

UINT CALLBACK InsertObjectHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return CntHelpHook(kInsertObjectTopic, dialog, message, wParam);
}

bool AskForObject(OLEUIINSERTOBJECTA& request, std::span<char> file) {
    request.cbStruct = sizeof request;
    request.dwFlags = IOF_SHOWHELP | IOF_SELECTCREATENEW;
    request.hWndOwner = AppTopWindow();
    request.lpfnHook = InsertObjectHook;
    request.lpszFile = file.data();
    request.cchFile = static_cast<UINT>(file.size());
    const OleModalScope modal;
    return KitDialogs().insertObject(request) == OLEUI_OK;
}

CreateKind KindOf(const OLEUIINSERTOBJECTA& request) {
    if (request.dwFlags & IOF_SELECTCREATENEW)
        return CreateKind::New;
    return request.dwFlags & IOF_CHECKLINK ? CreateKind::LinkToFile : CreateKind::FromFile;
}

ContainerNode* CreateRequested(ContainerDocument& container, const OLEUIINSERTOBJECTA& request) {
    const WaitCursor waiting;
    wchar_t file[kPathSize];
    KitWiden(file, request.lpszFile);
    const IconChoice icon{(request.dwFlags & IOF_CHECKDISPLAYASICON) != 0, request.hMetaPict};
    ContainerNode* node = CntAdoptLine(CntLineCreate(KindOf(request), container, request.clsid, file, icon));
    if (!node)
        return nullptr;

    ContainerLine& line = *node->line;
    CntLineRefreshExtent(line);
    if (KindOf(request) == CreateKind::New) {
        if (!CntLineDoVerb(line, OLEIVERB_SHOW, nullptr, VerbErrors::ShowAndFollowUp))
            CntError(shared_str::OleCannotShowServer);
        // A blank object that the user never touches would otherwise have nothing in its storage.
        CntLineSave(line, *line.storage, *line.storage, SaveMode::Remember);
    }
    return node;
}

}  // namespace

UINT CntHelpHook(int topic, HWND dialog, UINT message, WPARAM wParam) {
    if (message != WM_COMMAND || LOWORD(wParam) != IDC_OLEUIHELP)
        return FALSE;
    HelpShowTopic(dialog, topic);
    return TRUE;
}

ContainerNode* CntInsertObject(ContainerDocument& container) {
    // The system's dialog refuses a buffer of more than MAX_PATH.
    char file[MAX_PATH] = "";
    OLEUIINSERTOBJECTA request{};
    if (!AskForObject(request, file)) {
        lastInsertResult = InsertResult::Cancelled;
        return nullptr;
    }
    const MetafilePicture icon(request.hMetaPict);
    ContainerNode* node = CreateRequested(container, request);
    if (!node) {
        CntError(shared_str::OleInsertFailed);
        lastInsertResult = InsertResult::Failed;
    }
    return node;
}

InsertResult CntLastInsertResult() {
    return lastInsertResult;
}

ContainerLine* CntLineCreate(CreateKind kind, ContainerDocument& container, const CLSID& classId, const wchar_t* file,
                             IconChoice icon) {
    const DWORD render = icon.asIcon ? OLERENDER_NONE : OLERENDER_DRAW;
    return CreateLine(container, icon, [&](ContainerLine& line) {
        IStorage* storage = line.storage.Get();
        void** out = line.object.OutVoid();
        if (kind == CreateKind::New)
            return OleCreate(classId, IID_IOleObject, render, nullptr, &line, storage, out);
        if (kind == CreateKind::FromFile)
            return OleCreateFromFile(CLSID_NULL, file, IID_IOleObject, render, nullptr, &line, storage, out);
        return OleCreateLinkToFile(file, IID_IOleObject, render, nullptr, &line, storage, out);
    });
}

ContainerLine* CntLineCreateFromData(ContainerDocument& container, IDataObject& data, DataMode mode, CLIPFORMAT format,
                                     IconChoice icon) {
    const auto create = mode == DataMode::Link    ? OleCreateLinkFromData
                        : mode == DataMode::Embed ? OleCreateFromData
                                                  : OleCreateStaticFromData;
    Rendering rendering = RenderingFor(mode, format, icon);
    return CreateLine(container, icon, [&](ContainerLine& line) {
        return create(&data, IID_IOleObject, rendering.option, rendering.Format(), &line, line.storage.Get(),
                      line.object.OutVoid());
    });
}

bool CntLineFinishCreate(ContainerLine& line, IconChoice icon) {
    line.view = ComRef<IViewObject2>::Query(line.object.Get());
    line.persistence = ComRef<IPersistStorage>::Query(line.object.Get());
    if (!line.view || !line.persistence)
        return false;
    line.link = ComRef<IOleLink>::Query(line.object.Get());
    line.updateOption = kNotLinked;
    if (line.link)
        line.link->GetUpdateOptions(&line.updateOption);
    line.userType = KitUserType(*line.object, USERCLASSTYPE_SHORT);

    const DWORD aspect = icon.asIcon ? DVASPECT_ICON : DVASPECT_CONTENT;
    KitSetupAdvises(*line.object, aspect, CntApplication().name, line.container->name, line, ADVF_PRIMEFIRST);
    if (icon.asIcon)
        OleStdSwitchDisplayAspect(*line.object, line.aspect, aspect, icon.picture, OldAspect::Keep, line);
    return true;
}

HRESULT CntLineRelink(ContainerLine& line) {
    ComRef<IMoniker> source;
    if (!line.link || FAILED(line.link->GetSourceMoniker(source.Out())) || !source)
        return E_FAIL;
    const bool asIcon = line.aspect == DVASPECT_ICON;
    const MetafilePicture picture =
        asIcon ? KitIconPicture(CntLineQueryObject<IDataObject>(line).Get()) : MetafilePicture();
    const IconChoice icon{asIcon, picture.Get()};
    Rendering rendering = RenderingFor(DataMode::Link, 0, icon);

    CntLineUnload(line, CloseMode::SaveIfDirty);
    // A failure is to lead back to the old link, even if that has never been saved.
    KitCommitStorage(*line.storage);
    KitEmptyStorage(*line.storage);
    HRESULT result = OleCreateLink(source.Get(), IID_IOleObject, rendering.option, rendering.Format(), &line,
                                   line.storage.Get(), line.object.OutVoid());
    if (SUCCEEDED(result))
        result = CntLineFinishCreate(line, icon) ? S_OK : E_FAIL;
    if (FAILED(result)) {
        CntLineUnload(line, CloseMode::NoSave);
        line.storage->Revert();
    }
    return result;
}
