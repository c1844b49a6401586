// Windowless controls. A gadget is a record inside a host window: it draws into the host, gets the host's messages
// through its handler and reports through its notify callback. A dialog with all its controls is thus one window.
//
// Gadgets receive the system's messages, with these differences:
// - WM_PAINT carries the DrawContext in wParam;
// - mouse points are in the host's client coordinates;
// - WM_DESTROY carries kDestroyOne or kDestroyWithHost.
#pragma once

#include <cstdint>

#include "platform/base/flag_set.h"
#include "platform/base/scoped.h"
#include "platform/base/text_or_id.h"
#include "platform/base/win32.h"
#include "runtime/messages.h"

struct DrawContext;
struct Gadget;
struct MemHeap;

enum class GadgetKind {
    Window = 1,  ///< A real child window among the items of a dialog; never a gadget.
    Button = 2,
    ComboBox = 3,
    ListBox = 4,
    Edit = 5,
    GroupBox = 6,
    Static = 7,
    ScrollBar = 8,
    ItemList = 10,
};

/// Style bits of every kind. The rest of the low word belongs to the kind, the high word is a window style.
namespace gadget_style {
inline constexpr uint32_t Look3d = 0x8000;
inline constexpr uint32_t Border = WS_BORDER;
inline constexpr uint32_t Disabled = WS_DISABLED;
}  // namespace gadget_style

/// The wParam of WM_DESTROY: whether the gadget frees its records, or leaves them to go with the host's heap.
inline constexpr WPARAM kDestroyWithHost = 0;
inline constexpr WPARAM kDestroyOne = 1;

/// What gadgets need of the window that they live in.
struct GadgetHost {
    HWND window = nullptr;
    MemHeap* heap = nullptr;               ///< Holds every gadget with its texts and items, as a rule the host too.
    DrawContext* cachedContext = nullptr;  ///< See CtlHostDC.
    int nestingDepth = 0;                  ///< Handler calls in progress.
    Gadget* captureGadget = nullptr;
    Gadget* timerGadget = nullptr;
    GadgetHost* focusOwner = nullptr;  ///< Resolves focus requests; null in a control window.
    UINT timerId = 0;
    HWND dropDownPopup = nullptr;  ///< Shared by all the host's combo boxes.
    bool heapCondemned = false;    ///< See CtlDestroyHostHeap.
};

/// The signature of handlers and of notify callbacks.
using GadgetProc = LRESULT (*)(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam);

struct Gadget {
    GadgetKind kind{};
    intptr_t id = 0;  ///< The control id; a scroll-bar window keeps its handle here.
    RECT rect{};      ///< In the host's client coordinates.
    uint32_t style = 0;
    Gadget* owner = nullptr;       ///< The gadget that this one is a part of.
    GadgetProc handler = nullptr;  ///< Only to be called through CtlCallHandler.
    GadgetProc notify = nullptr;

    bool HasStyle(uint32_t anyOf) const { return (style & anyOf) != 0; }
    bool Enabled() const { return !HasStyle(gadget_style::Disabled); }
    bool Is3d() const { return HasStyle(gadget_style::Look3d); }
};

enum class OwnerDrawType { ListBox = 2, ComboBox = 3, Button = 4 };
enum class DrawAction : uint32_t { Entire = 1, Selection = 2, Focus = 4 };
enum class DrawItemState : uint32_t { Selected = 0x01, Disabled = 0x04, Checked = 0x08, Focused = 0x10 };

/// The request of msg::DrawItem. A pressed button counts as selected.
struct GadgetDrawItem {
    OwnerDrawType controlType{};
    int controlId = 0;
    int item = 0;
    FlagSet<DrawAction> action{};
    FlagSet<DrawItemState> state{};
    HWND window = nullptr;
    DrawContext* context = nullptr;
    RECT rect{};
    intptr_t itemData = 0;
};

/// The request of msg::MeasureItem. The receiver may change the height.
struct GadgetMeasureItem {
    OwnerDrawType controlType{};
    int controlId = 0;
    int item = 0;
    int width = 0;
    int height = 0;
    intptr_t itemData = 0;
};

/// Makes a gadget in the host's heap; null for a kind that is no gadget, or without memory. A drop-down combo box
/// shortens `rect` to its box. A null `notify` means CtlDefaultNotify.
Gadget* CtlCreate(GadgetHost& host, TextOrId text, RECT& rect, intptr_t id, uint32_t style, GadgetKind kind,
                  Gadget* owner, GadgetProc notify);

/// Gives a message to a gadget, inside a HandlerScope.
LRESULT CtlCallHandler(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Gives a notification to the gadget's notify callback.
LRESULT CtlNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Notifies WM_COMMAND with `code` in the high word of wParam and the control id in the low word.
LRESULT CtlNotifyCommand(GadgetHost& host, Gadget& gadget, int code);

/// The notify callback of control windows: reports to the window's parent as a system control would.
LRESULT CtlDefaultNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam);

/// Counts as a handler call in progress. When the outermost one ends, the host's cached context is released and a
/// condemned heap is destroyed.
class HandlerScope : NonCopyable {
public:
    explicit HandlerScope(GadgetHost& host) : host_(host) { ++host_.nestingDepth; }
    ~HandlerScope();

private:
    GadgetHost& host_;
};

/// The context for drawing outside WM_PAINT, kept until the outermost handler call returns. May be null.
DrawContext* CtlHostDC(GadgetHost& host);
void CtlReleaseHostDC(GadgetHost& host);

/// Gives the window that had the capture.
HWND CtlSetCapture(GadgetHost& host, Gadget& gadget);
void CtlReleaseCapture(GadgetHost& host);

/// For a host that hears WM_CAPTURECHANGED: when another window has taken the mouse from the gadget that held it (a
/// popup, a switch of program, WM_CANCELMODE), that gadget gets WM_CANCELMODE and ends its press without acting on it,
/// and the next press goes where it points.
void CtlCaptureLost(GadgetHost& host, HWND newCapture);

/// A host has one timer. Starting another id while it runs fails, as does stopping another id.
bool CtlSetTimer(GadgetHost& host, Gadget& gadget, UINT id, UINT milliseconds);
bool CtlKillTimer(GadgetHost& host, Gadget& gadget, UINT id);

/// Marks part of the host to be painted. A host that is not on the screen is left as it is: showing it paints it
/// whole, and a strip or dialog that is being filled before it is shown would otherwise ask the system once for every
/// change of every control.
void CtlInvalidate(const GadgetHost& host, const RECT& area, bool erase);

/// These two invalidate what they change, and always answer true, which is the result of their messages.
bool CtlEnable(GadgetHost& host, Gadget& gadget, bool enable);
bool CtlMove(GadgetHost& host, Gadget& gadget, const RECT& rect);

/// For a host that is going away, after its gadgets have had WM_DESTROY.
void CtlDestroyHostPopup(GadgetHost& host);

/// The last thing that a host does. A notification may destroy the window that it came from, so while handlers are
/// still running the heap is only condemned, and goes when the outermost has returned.
void CtlDestroyHostHeap(GadgetHost& host);
