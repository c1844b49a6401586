// What every window that shows a view does with its messages, and what activating it installs in the frame. The
// windows themselves belong to the designer and the database forms.
#pragma once

#include <span>

#include "document/doc_view.h"

/// A handler's result has this bit when the message was handled; the window procedure then returns the low word.
/// Without it, the message goes to the default procedure too.
inline constexpr LRESULT kHandled = 0x10000;

/// Handled, with TRUE for an answer.
inline constexpr LRESULT kHandledTrue = kHandled | TRUE;

constexpr bool WasHandled(LRESULT result) {
    return result >= kHandled;
}

/// The wParam of `msg::Forward`, by which rulers and modeless dialogs ask the pane for a change.
namespace pane_request {
inline constexpr WPARAM SetTab = 276;  ///< Plus the kind of stop, 0-3; lParam points to a `RulerTabChange`.
inline constexpr WPARAM LastSetTab = 279;
inline constexpr WPARAM LeftIndent = 280;  ///< For these three lParam is the indent.
inline constexpr WPARAM FirstIndent = 281;
inline constexpr WPARAM RightIndent = 282;
inline constexpr WPARAM InsertSymbol = 448;
inline constexpr WPARAM InsertMergeField = 449;
}  // namespace pane_request

/// The wParam of `msg::DatabaseChanged`.
enum class DatabaseChange { Created = 0, RecordsChanged = 1, FieldRenamed = 2 };

/// What its lParam points to.
struct DatabaseChangeNotice {
    char path[kPathSize + 1];
    int recordPosition;
};

/// Offers the message to the current text frame, then to `WpvPaneMessage`.
LRESULT WpvHandleMessage(Document& document, DocView& view, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WpvPaneMessage(Document& document, DocView& view, UINT message, WPARAM wParam, LPARAM lParam);

/// Whether the document window around the view is minimised.
bool WpvIsMinimised(const DocView& view);

/// Says that a command of the user's could not be given for want of memory. The shell's questions pass unsaid.
void WpvCommandRefused(HWND window, int command);

/// What the user gave a view that found no memory for its drawing context: a command, a command key or a press of a
/// mouse button is said to be refused, and so is the release that would end a drag, which then comes to nothing.
/// Whether the message was a command.
bool WpvInputRefused(DocView& view, UINT message, WPARAM wParam);

/// Installs the document's menu, strips and keys in the frame, or gives the frame its own back. For the active view.
void WpvActivate(Document& document, DocView& view, bool deactivate);
void WpvInstallStrips(Document& document, DocView& view, HWND formatStrip, HWND statusStrip);
/// For a document whose window has agreed to close: the frame takes back its own menu, strips and keys while this is
/// the view in front, and the window's last messages install nothing again. A window that comes to the front after it
/// installs its own.
void WpvLeaveFrame(Document& document, DocView& view);

/// Points the modeless dialogs at the active document; null when there is none.
void WpvNotifyModeless(Document* document, DocView* view);

LRESULT WpvCloseView(HWND child, Document& document, DocView& view);

/// Room for a document window's title: a path and a caption.
inline constexpr size_t kWindowTitleSize = 2 * kPathSize;

/// "name (caption)", or "Untitled 3 (caption)" without a path.
void WpvFormatTitle(const char* path, std::span<char> out, int captionId, int number);

/// Gives the parent of `window`, a document window, the document's title, and the Window menu's entry for it too.
void WpvSetTitle(const Document& document, HWND window, const char* path, int captionId);
