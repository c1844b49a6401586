// A control window hosts exactly one gadget, so that every kind can also be made as an ordinary child window. All the
// classes work alike; a ControlWindowClass says where one differs.
#pragma once

#include <span>

#include "controls/gadget.h"
#include "foundation/memory_heap.h"

struct GadgetWindowRecord {
    Gadget* gadget = nullptr;
    GadgetHost host;
};

struct MessageRange {
    constexpr MessageRange(UINT only) : first(only), last(only) {}
    constexpr MessageRange(UINT from, UINT to) : first(from), last(to) {}

    UINT first;
    UINT last;
};

inline constexpr MessageRange kLeftMouseMessages{WM_MOUSEMOVE, WM_LBUTTONDBLCLK};
inline constexpr MessageRange kFocusMessages{WM_SETFOCUS, WM_KILLFOCUS};

struct ControlWindowClass {
    const char* name;
    GadgetKind kind;
    std::span<const MessageRange> forwarded;  ///< What the gadget gets in place of the default procedure.
    MemHeapParams heap = heap_params::Control;
    uint32_t stylesDropped = 0;  ///< From the window's style, to make the gadget's.
    uint32_t stylesAdded = 0;
    UINT classStyle = 0;
    bool arrowCursor = false;
    bool windowBackground = false;
};

bool CtlRegisterWindowClass(const ControlWindowClass& description, WNDPROC procedure, HINSTANCE module);

/// Null when the gadget could not be made; the window then lives on as a plain one.
GadgetWindowRecord* CtlWindowRecord(HWND window);

/// What a class's window procedure does with every message that needs nothing special.
LRESULT CtlWindowProc(const ControlWindowClass& description, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The gadget that a message to a host is for: the one with the capture or the timer, or else `usual`.
Gadget& CtlRecipient(const GadgetHost& host, Gadget& usual, UINT message);
