// Making, resetting and freeing views, lending out their drawing contexts, and showing their selection.
#pragma once

#include <optional>

#include "document/doc_view.h"
#include "platform/base/scoped.h"

/// The head of the list of all views, linked by `nextView`.
DocView* WpvFirstView();

/// A view of the document in `window`, or without a window for printing. Null when memory runs out.
DocView* WpvCreateView(HWND window, Document& document);

/// Resets a view for a newly loaded document: text tool, nothing selected, actual size, open limits.
void WpvInitView(DocView& view);

/// Frees the view, but not its document. Every view of that document leaves the document's own list.
void WpvFreeView(DocView* view);

/// Acquires the view's drawing context; null when none can be had. Calls nest, and pair with `WpvReleaseDC`.
DrawContext* WpvGetDC(DocView& view);
void WpvReleaseDC(DocView& view);

/// Holds a view's drawing context while the scope lasts.
class ViewDc : NonCopyable {
public:
    explicit ViewDc(DocView& view) : view_(view), context_(WpvGetDC(view)) {}
    ~ViewDc() {
        if (context_)
            WpvReleaseDC(view_);
    }

    explicit operator bool() const { return context_ != nullptr; }
    DrawContext& operator*() const { return *context_; }

private:
    DocView& view_;
    DrawContext* context_;
};

/// Prepares a context for drawing the view: its zoom, text on the baseline, a transparent background.
void WpvSetupDC(DrawContext& context, const DocView& view);

/// Puts the origin where the first page's text column shows best.
void WpvHomeView(DocView& view);

/// Maps an area of a flow into the view's context, and gives a window point in that area's units; nothing when the
/// view can have no context, for then the point cannot be placed.
std::optional<POINT> WpvWindowToPage(TextFlow& flow, DocView& view, int area, POINT windowPoint);

/// The nearest length that is a whole number of device units.
int WpvRoundToDevice(int length, int deviceUnits, int unitsPerInch);

/// Gives the document a reference device of its own, compatible with `context`, unless it has one.
bool WpvMakeDocDevice(DrawContext& context, Document& document);

/// Whether clicks and the caret keep to the document's frames, as in designs and database forms.
bool WpvKeepsToFrames(const Document& document);

/// In a text tool, enters or leaves object selection according to whether an object is current.
void WpvSyncSelectionMode(DocView& view);

/// Draws or removes the caret, the inverted range or the object handles, whichever applies.
void WpvSetSelectionShown(DocView& view, bool show);

/// The window of a view, other than `except`, whose document has that path.
HWND WpvFindDocWindow(const char* path, const DocView* except);

/// The same, after bringing that window to the front.
HWND WpvActivateDocWindow(const char* path, const DocView* except);

/// The client area of the view's window in pixels; empty for a view without one.
RECT WpvClientRect(const DocView& view);

/// Has the whole window of the view painted again.
void WpvRepaint(const DocView& view);
