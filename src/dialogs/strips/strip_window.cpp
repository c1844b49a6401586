// Making, showing and destroying strips, and the procedure that serves both their windows.
#include "controls/button.h"
#include "controls/combo_box.h"
#include "dialogs/manager/tool_dialogs.h"
#include "dialogs/menus/menu_help.h"
#include "dialogs/strips/popup_help.h"
#include "dialogs/strips/strip_record.h"
#include "foundation/busy.h"
#include "foundation/memory_heap.h"
#include "graphics/context.h"
#include "platform/base/text.h"
#include "res/shared_resources.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/resources.h"
#include "runtime/window_creation.h"

namespace {

constexpr RECT kDefaultFloatingPlace{0, 0, 100, 100};
constexpr int kTipDistance = 2;

ControlStrip* firstStrip = nullptr;

void StripSetText(std::span<char> field, TextOrId text, const char* fallback) {
    AppLoadTextOrId(AppMainModule, text ? text : TextOrId(fallback), field);
}

void SetClass(ControlStrip& strip, StripClass stripClass) {
    StripSetText(strip.classText, static_cast<int>(stripClass), "");
    switch (stripClass) {
    case StripClass::None: break;
    case StripClass::Control: strip.hideCommand = cmd::ShowControlStrip; break;
    case StripClass::Status: strip.hideCommand = cmd::ShowStatusStrip; break;
    case StripClass::SpeedTools:
        strip.hideCommand = cmd::ShowSpeedTools;
        strip.propertiesCommand = cmd::CustomiseSpeedTools;
        break;
    }
}

/// Gives the window a record with a strip that has no tools yet. From then on, destroying the window frees both.
bool AttachStrip(HWND window) {
    const HeldRecord record(DlgCreateRecord(window, 0, nullptr));
    if (!record)
        return false;
    auto* strip = MemHeapNew<ControlStrip>(*record->heap);
    if (!strip) {
        DlgDestroyItems(*record);
        return false;
    }
    record->flags.Set(DialogFlag::Strip);
    record->ownerData = strip;
    strip->record = record.Get();
    strip->stripWindow = window;
    strip->next = std::exchange(firstStrip, strip);
    DlgAttachRecord(window, record.Get());
    return true;
}

bool StripInit(ControlStrip& strip, const StripDefinition& definition) {
    strip.position = definition.position;
    strip.flags = definition.flags;
    if (strip.flags.Has(StripFlag::AllowAll))
        strip.flags.Set(kEveryStripPlace);
    strip.dockedSize = definition.dockedSize;
    for (const StripGroup& group : definition.groups) {
        if (!StripInsertGroup(strip, group, kNoGroup))
            return false;
    }
    return StripLayout(strip);
}

void Unlink(const ControlStrip& strip) {
    ControlStrip** link = &firstStrip;
    while (*link != &strip)
        link = &(*link)->next;
    *link = strip.next;
}

void OnDestroy(ControlStrip& strip, HWND window) {
    if (AppBusyStrip() == window)
        AppSetBusyStrip(nullptr);
    if (*strip.section)
        StripSaveSettings(strip.section, window, true);
    DlgAttachRecord(window, nullptr);

    if (window != strip.stripWindow) {
        DlgRemoveToolDialog(window);
        strip.floatingWindow = nullptr;
        StripUnfloat(strip);
        return;
    }
    strip.section[0] = '\0';  // so that the floating window does not save once more
    StripUnfloat(strip);
    StripRemoveAllGroups(strip);
    Unlink(strip);
    DlgDestroyItems(*strip.record);
}

LRESULT Dispatch(ControlStrip& strip, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored;
    return DlgDispatch(*strip.record, message, wParam, lParam, ignored);
}

void OnPaint(ControlStrip& strip, HWND window) {
    const ScopedPaint paint(window);
    if (!paint || window != strip.Window())
        return;
    Dispatch(strip, WM_PAINT, AsParam(paint.Get()), 0);
    if (!strip.flags.Has(StripFlag::NoEdges))
        strip.IsFloating() ? StripPaintCaption(strip, *paint) : StripPaintEdges(strip, *paint);
}

bool IsMovedByUser(const ControlStrip& strip) {
    return strip.state.Has(StripState::Shown) && !strip.state.Has(StripState::MovedByProgram);
}

void OnFloatingMoved(ControlStrip& strip) {
    StripKeepOnScreen(strip);
    if (IsMovedByUser(strip)) {
        StripNotifyMoved(strip);
        StripSyncClass(strip);
    }
}

void OnSize(ControlStrip& strip) {
    GetClientRect(strip.Window(), &strip.record->client);
    if (!strip.floatingWindow)
        return StripRecentre(strip);
    StripLayoutFloating(strip);
    if (IsMovedByUser(strip))
        StripNotifyMoved(strip);
}

LRESULT HitTest(const ControlStrip& strip, HWND window, LPARAM point) {
    const LRESULT hit = DefWindowProc(window, WM_NCHITTEST, 0, point);
    const bool sizing = hit == HTSIZE || (hit >= HTSIZEFIRST && hit <= HTSIZELAST);
    return sizing && strip.flags.Has(StripFlag::FixedFloatingSize) ? HTBORDER : hit;
}

/// A click on a floating strip brings the program to the front, but leaves the keyboard with the document.
LRESULT OnFloatingClicked(HWND window) {
    if (GetForegroundWindow() != window)
        SetForegroundWindow(GetAncestor(window, GA_ROOTOWNER));
    return MA_NOACTIVATE;
}

void StripShowToolStatus(const ControlStrip& strip, ToolRef tool) {
    StripSetStatusText(strip.groups[tool.group].firstCommand + tool.offset);
}

void StripShowToolTip(const ControlStrip& strip, ToolRef tool) {
    const int tipBase = strip.groups[tool.group].tipBase;
    if (tipBase == 0)
        return PopHelpHide();
    const RECT rect = DgiGetRectByIndex(*strip.record, DlgFindItem(*strip.record, tool.ControlId()));
    PopHelpShow(strip.Window(), tipBase + tool.offset, (rect.left + rect.right) / 2, rect.bottom + kTipDistance,
                TipPlace::CentredAcross);
}

void OnMouseMove(ControlStrip& strip, WPARAM wParam, LPARAM lParam) {
    if (strip.state.Has(StripState::DraggingTool))
        return StripTrackToolDrag(strip, PointFrom(lParam));
    if (strip.state.Has(StripState::TrackingCloseBox))
        return StripTrackCloseBox(strip, PointFrom(lParam));

    const LRESULT id = Dispatch(strip, WM_MOUSEMOVE, wParam, lParam);
    if (id == kMouseCaptured)
        return;
    if (const auto tool = ToolRef::FromId(strip, static_cast<int>(id))) {
        StripShowToolStatus(strip, *tool);
        StripShowToolTip(strip, *tool);
    } else {
        StripHideToolHelp();
    }
}

void StripBeginDrag(ControlStrip& strip, POINT point) {
    if (!strip.state.Has(StripState::Customising) && !StripPressCloseBox(strip, point) &&
        strip.flags.Has(StripFlag::AllowFloating))
        StripDrag(strip, point);
}

void OnButtonDown(ControlStrip& strip, WPARAM wParam, LPARAM lParam) {
    if (strip.state.Has(StripState::Customising) && StripBeginToolDrag(strip, PointFrom(lParam)))
        return;
    if (!Dispatch(strip, WM_LBUTTONDOWN, wParam, lParam))
        StripBeginDrag(strip, PointFrom(lParam));
}

/// Ends whatever the strip itself is doing with the mouse. False when that is nothing.
bool EndTracking(ControlStrip& strip, std::optional<POINT> released) {
    if (strip.state.Has(StripState::DraggingTool)) {
        StripEndToolDrag(strip, released);
        return true;
    }
    if (!strip.state.Has(StripState::TrackingCloseBox))
        return false;
    if (StripReleaseCloseBox(strip) && released) {
        strip.state.Clear(StripState::Shown);
        StripOnMenuCommand(strip, cmd::StripHide);
    }
    return true;
}

void OnDoubleClick(ControlStrip& strip, WPARAM wParam, LPARAM lParam) {
    if (strip.state.Has(StripState::Customising) || Dispatch(strip, WM_LBUTTONDBLCLK, wParam, lParam) || !strip.owner)
        return;
    if (!SendMessage(strip.owner, WM_COMMAND, MAKEWPARAM(strip.windowId, strip_notify::DoubleClicked), 0))
        StripOnMenuCommand(strip, cmd::StripProperties);
}

void OnMenuSelect(HWND window, WPARAM wParam, HMENU menu) {
    const int item = LOWORD(wParam);
    const UINT flags = MenuSelectFlags(wParam);
    FrameOnMenuSelect(window, menu, item, flags & MF_POPUP ? GetSubMenu(menu, item) : nullptr, flags);
}

bool OnCommand(ControlStrip& strip, WPARAM wParam, LPARAM lParam) {
    if (StripOnMenuCommand(strip, LOWORD(wParam)))
        return true;
    if (HIWORD(wParam) == button_code::GotFocus)
        Dispatch(strip, WM_COMMAND, wParam, lParam);
    const auto tool = ToolRef::FromId(strip, LOWORD(wParam));
    return tool && StripOnToolNotify(strip, *tool, HIWORD(wParam));
}

// The owner knows its tools by their commands.
LRESULT OnDrawItem(const ControlStrip& strip, WPARAM wParam, GadgetDrawItem request) {
    const auto tool = ToolRef::FromId(strip, request.controlId);
    if (!tool)
        return 0;
    request.controlId = strip.groups[tool->group].firstCommand;
    return SendMessage(strip.owner, msg::DrawItem, wParam, AsParam(&request));
}

LRESULT OnMeasureItem(const ControlStrip& strip, WPARAM wParam, GadgetMeasureItem& request) {
    const auto tool = ToolRef::FromId(strip, request.controlId);
    if (!tool || !StripIsPictureComboKind(strip.groups[tool->group].kind))
        return SendMessage(strip.owner, msg::MeasureItem, wParam, AsParam(&request));
    request.width = strip.groups[tool->group].itemWidth;
    request.height = strip.groups[tool->group].itemHeight;
    return TRUE;
}

void OnFloatingActivate(ControlStrip& strip, bool active) {
    strip.state.Assign(StripState::CaptionActive, active);
    SendMessage(strip.owner, WM_NCACTIVATE, active, 0);
}

void OnFloatingCaptionActivate(ControlStrip& strip, bool active) {
    strip.state.Assign(StripState::CaptionActive, active || DlgKeepCaptionActive());
    StripRepaintCaption(strip);
}

void OnFloatingSettingChange(ControlStrip& strip) {
    StripReadCaptionHeight();
    if (strip.layoutCaptionHeight != StripCaptionHeight())
        StripLayoutFloating(strip);
}

/// The messages that only the floating window acts on; nothing for those that are to be passed on.
std::optional<LRESULT> HandleFloating(ControlStrip& strip, HWND window, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_MOVE: OnFloatingMoved(strip); return 0;
    case WM_MOUSEACTIVATE: return OnFloatingClicked(window);
    case WM_ACTIVATE: OnFloatingActivate(strip, LOWORD(wParam) != WA_INACTIVE); break;
    case WM_NCACTIVATE: OnFloatingCaptionActivate(strip, wParam != 0); break;
    case WM_SETTINGCHANGE: OnFloatingSettingChange(strip); break;
    }
    return std::nullopt;
}

std::optional<LRESULT> HandleMouse(ControlStrip& strip, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(strip, wParam, lParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(strip, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(strip, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: StripOpenContextMenu(strip, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: return EndTracking(strip, PointFrom(lParam)) ? std::optional<LRESULT>(0) : std::nullopt;
    case WM_CANCELMODE: EndTracking(strip, std::nullopt); break;
    // Its own windows pass the mouse between them; another window that takes it ends the drag or the press.
    case WM_CAPTURECHANGED:
        if (const auto taker = reinterpret_cast<HWND>(lParam); taker != strip.Window() && taker != strip.floatingWindow)
            EndTracking(strip, std::nullopt);
        break;
    }
    return std::nullopt;
}

LRESULT HandleMessage(ControlStrip& strip, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto result =
            window == strip.floatingWindow ? HandleFloating(strip, window, message, wParam) : std::nullopt)
        return *result;
    if (const auto result = HandleMouse(strip, message, wParam, lParam))
        return *result;

    switch (message) {
    case WM_DESTROY: OnDestroy(strip, window); return 0;
    case WM_PAINT: OnPaint(strip, window); return 0;
    case WM_SIZE:
        if (window == strip.Window())
            OnSize(strip);
        return 0;
    case WM_NCHITTEST: return HitTest(strip, window, lParam);
    case WM_SHOWWINDOW:
        if (lParam == SW_PARENTOPENING && !strip.state.Has(StripState::Shown))
            return 0;
        break;
    case WM_MENUSELECT: OnMenuSelect(window, wParam, PointerFrom<HMENU__>(lParam)); return 0;
    case WM_COMMAND: return OnCommand(strip, wParam, lParam);
    case msg::UnusedKey: StripOnToolKey(strip, VirtualKey(KeyFromParam(lParam))); break;
    case msg::DrawItem: return OnDrawItem(strip, wParam, *PointerFrom<GadgetDrawItem>(lParam));
    case msg::MeasureItem: return OnMeasureItem(strip, wParam, *PointerFrom<GadgetMeasureItem>(lParam));
    }
    LRESULT result;
    return DlgDispatch(*strip.record, message, wParam, lParam, result) ? result
                                                                       : DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK StripWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HeldStrip strip(window);
    return strip ? HandleMessage(*strip, window, message, wParam, lParam)
                 : DefWindowProc(window, message, wParam, lParam);
}

/// Another strip of the same class floats at the same corner and docks at the same edge.
void StripCopyPosition(const ControlStrip& from, ControlStrip& to) {
    RECT& place = to.floatingPlace;
    place = RectAt(from.floatingPlace.left, from.floatingPlace.top, Width(place), Height(place));
    to.position = from.position;
    StripLayout(to);
}

}  // namespace

bool StripRegisterClass(HINSTANCE instance) {
    return AppRegisterClass({.style = CS_DBLCLKS,
                             .lpfnWndProc = StripWndProc,
                             .cbWndExtra = sizeof(DialogRecord*),
                             .hInstance = instance,
                             .hbrBackground = SystemColourBackground(COLOR_BTNFACE),
                             .lpszClassName = kStripClass});
}

HWND StripCreate(HMODULE module, HWND owner, int definitionId, int windowId, const char* section, int fullSetId,
                 TextOrId title, StripClass stripClass) {
    auto definition = StripReadDefinition(module, definitionId);
    if (!definition)
        return nullptr;
    RECT floatingPlace = kDefaultFloatingPlace;
    if (section)
        StripLoadSettings(module, *definition, fullSetId, section, floatingPlace);

    const HWND window = AppCreateWindow(kStripClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, owner,
                                        ChildId(windowId), nullptr, nullptr);
    if (!window)
        return nullptr;
    ScopeExit abandon([&] { DestroyWindow(window); });
    if (!AttachStrip(window))
        return nullptr;

    const HeldStrip strip(window);
    strip->module = module;
    strip->owner = owner;
    strip->windowId = windowId;
    strip->definitionId = definitionId;
    strip->fullSetId = fullSetId;
    strip->floatingPlace = floatingPlace;
    StripSetText(strip->title, title, "SpeedTools");
    SetClass(*strip, stripClass);
    if (!StripInit(*strip, *definition))
        return nullptr;

    // Named only now, so that a strip that could not be made leaves the settings alone.
    StripSetText(strip->section, section, "");
    if (section)
        StripSyncClass(*strip);
    abandon.Dismiss();
    return window;
}

void StripSetCustomisable(HWND window, StripCustomiseCallback callback, int fullSetId) {
    if (const HeldStrip strip{window}) {
        strip->customiseCallback = callback;
        strip->fullSetId = fullSetId;
    }
}

bool StripShow(HWND window, bool show) {
    const HeldStrip strip(window);
    if (!strip)
        return false;

    const bool wasShown = strip->state.Has(StripState::Shown);
    strip->state.Assign(StripState::Shown, show);
    if (!show) {
        if (strip->floatingWindow)
            DlgRemoveToolDialog(strip->floatingWindow);
        ShowWindow(strip->Window(), SW_HIDE);
    } else if (!wasShown) {
        if (strip->floatingWindow)
            DlgAddToolDialog(strip->floatingWindow);
        SendMessage(strip->owner, msg::StripShown, AsParam(strip->stripWindow), 0);
    }
    return true;
}

void StripNotifyMoved(const ControlStrip& strip) {
    SendMessage(strip.owner, WM_COMMAND, MAKEWPARAM(strip.windowId, strip_notify::Moved), 0);
}

void StripSyncClass(const ControlStrip& strip) {
    for (ControlStrip* other = firstStrip; other; other = other->next) {
        if (other != &strip && EqualNoCase(other->classText, strip.classText))
            StripCopyPosition(strip, *other);
    }
}
