// Running objects and their verbs, and telling the user when that fails.
#include "document/upcalls.h"
#include "ole/application.h"
#include "ole/container_objects.h"
#include "platform/ole_kit/classes.h"
#include "platform/ole_kit/objects.h"

namespace {

constexpr int kPromptTextSize = 256;

// No object is edited in place, so servers have no use for the real one.
constexpr RECT kVerbRect{10, 10, 100, 100};

int Prompt(const ContainerLine& line, int dialog, const TaskText& userType = {}) {
    char application[kPromptTextSize], type[kPromptTextSize];
    KitNarrow(application, CntApplication().name);
    KitNarrow(type, userType ? userType.Get() : L"Unknown Object");
    return KitDialogs().prompt(dialog, line.container->window, application, type);
}

void ReportMissingSource(const ContainerLine& line, bool followUp) {
    if (Prompt(line, IDD_LINKSOURCEUNAVAILABLE) == IDC_PU_LINKS && followUp)
        CntEditLinksFromPrompt(*line.container);
}

void ReportUnknownClass(ContainerLine& line, bool followUp) {
    const TaskText userType = line.storage ? KitStoredType(*line.storage).userType : TaskText();
    if (Prompt(line, IDD_SERVERNOTREGA, userType) == IDC_PU_CONVERT && followUp)
        CntConvertFromPrompt(line);
}

bool IsAboutSource(const ContainerLine& line, HRESULT failure) {
    if (failure == CO_E_APPDIDNTREG || failure == CO_E_APPNOTFOUND)
        return false;
    return (failure >= HRESULT(MK_E_FIRST) && failure <= HRESULT(MK_E_LAST)) || failure == OLE_E_CANT_BINDTOSOURCE ||
           failure == STG_E_PATHNOTFOUND || CntLineIsLink(line);
}

/// What tells that an object has changed: its server's reports, its own dirty state, or another line in its place.
struct ChangeMark {
    const ContainerLine* line;
    unsigned changes;
    bool dirty;
    bool containerDirty;

    bool operator==(const ChangeMark&) const = default;
};

ChangeMark MarkOf(const ContainerDocument& container, const ContainerLine& line) {
    const bool dirty = line.persistence && line.persistence->IsDirty() == S_OK;
    return {&line, line.changes, dirty, container.dirty};
}

HRESULT TryVerb(ContainerLine& line, LONG verb, MSG* message) {
    if (!CntLineLoad(line))
        return E_FAIL;
    // A server that does not start fails the verb as well, and some verbs need none.
    CntLineRun(line);
    return line.object->DoVerb(verb, message, &line, -1, line.container->window, &kVerbRect);
}

}  // namespace

HRESULT CntLineRun(ContainerLine& line) {
    if (line.busy)
        return E_FAIL;
    if (line.object && OleIsRunning(line.object.Get()))
        return S_OK;
    const WaitCursor waiting;
    if (!CntLineLoad(line))
        return E_OUTOFMEMORY;
    if (const HRESULT started = OleRun(line.object.Get()); FAILED(started))
        return started;
    if (std::exchange(line.extentPending, false))
        line.object->SetExtent(line.aspect, &line.extent);
    return S_OK;
}

bool CntLineDoVerb(ContainerLine& line, LONG verb, MSG* message, VerbErrors errors) {
    // The Links dialog behind a prompt may break the link, which replaces the line.
    const auto hold = KitHold(line.Unknown());
    constexpr int kTries = 2;
    for (int tries = 0; tries < kTries; ++tries) {
        const HRESULT result = TryVerb(line, verb, message);
        if (SUCCEEDED(result))
            return true;
        if (CntLineIsLink(line))
            line.linkUnavailable = true;
        if (errors == VerbErrors::Silent ||
            !CntLineReportError(line, result, errors == VerbErrors::ShowAndFollowUp, !message && verb >= 0))
            break;
    }
    return false;
}

bool CntVerbNeverDirties(ContainerNode& node, int verb) {
    return CntLineLoad(*node.line) && KitVerbNeverDirties(*node.line->object, verb);
}

bool CntDoVerb(ContainerDocument& container, ContainerNode& node, int verb) {
    if (node.IsShared()) {
        if (!CntLineLoad(*node.line))
            return false;
        if (KitVerbNeverDirties(*node.line->object, verb))
            node.line->node = &node;
        else
            CntDetachNode(container, node);
    }
    const WaitCursor waiting;
    const ChangeMark before = MarkOf(container, *node.line);
    // A verb that fails may still have led, through its prompts, to a conversion or to a link made anew.
    CntLineDoVerb(*node.line, verb, nullptr, VerbErrors::ShowAndFollowUp);
    return MarkOf(container, *node.line) != before;
}

bool CntLineReportError(ContainerLine& line, HRESULT failure, bool followUp, bool reportClassChange) {
    if (failure == OLE_E_CLASSDIFF) {
        if (reportClassChange)
            Prompt(line, IDD_LINKTYPECHANGEDA,
                   line.object ? KitUserType(*line.object, USERCLASSTYPE_FULL) : TaskText());
        return SUCCEEDED(CntLineRelink(line)) && !reportClassChange;
    }
    if (failure == REGDB_E_CLASSNOTREG || failure == OLE_E_STATIC)
        ReportUnknownClass(line, followUp);
    else if (failure == E_OUTOFMEMORY)
        Prompt(line, IDD_OUTOFMEMORY);
    else if (IsAboutSource(line, failure))
        ReportMissingSource(line, followUp);
    else
        Prompt(line, IDD_SERVERNOTFOUND);
    return false;
}

void CntAddVerbMenu(ContainerNode* node, HMENU menu, int position, int firstVerbId, int lastVerbId, int convertId) {
    const auto object = node ? CntLineQueryObject<IOleObject>(*node->line) : nullptr;
    const ScopedHandle<char*, KitFree> shortType(KitNarrowCopy(object ? node->line->userType.Get() : nullptr));
    const int items = GetMenuItemCount(menu);
    HMENU submenu = nullptr;
    OleUIAddVerbMenuA(object.Get(), shortType.Get(), menu, position, firstVerbId, lastVerbId, TRUE, convertId,
                      &submenu);
    // Without an object, Wine adds its item in front of the old one instead of replacing that.
    if (GetMenuItemCount(menu) > items)
        DeleteMenu(menu, position + 1, MF_BYPOSITION);
}

void CntLineBindIfRunning(ContainerLine& line) {
    if (!line.link || line.linkUnavailable)
        return;
    const auto dialogs = CntFilterDialogsOff();
    line.link->BindIfRunning();
    CntFilterDialogsRestore(dialogs);
}

void CntCloseClass(ContainerDocument& container, const CLSID& classId, CloseMode mode) {
    CntForEachLine(container, [&](ContainerLine& line) {
        if (line.object && (classId == CLSID_NULL || KitUserClass(*line.object) == classId))
            CntLineUnload(line, mode);
    });
}
