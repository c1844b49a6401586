// Typing and deleting at a view's selection. These record their undo, mark the document modified and ask for layout,
// unless they say otherwise; the caret is scrolled into view when its line has been laid out.
#pragma once

#include <cstdint>

#include "document/doc_view.h"
#include "platform/base/scoped.h"
#include "text/layout.h"

struct TextUndoRecord;

/// The space that Ctrl+Space types. Delete takes it alone, never with an optional hyphen beside it.
inline constexpr char kHardSpace = '\xA0';

/// One flag for the whole program, toggled by the Insert key.
bool& WpvOverwriteMode();

bool WpvTypeChar(TextFlow& flow, DocView& view, uint8_t character);

/// Puts text or whole inline codes in the place of the selection, in `format` or, for null, in the format at the
/// caret. Records no undo.
bool WpvInsertText(TextFlow& flow, DocView& view, const void* bytes, int length, const CharFormat* format,
                   bool relayout);

/// The format that typed text takes now, for `WpvInsertText`.
const CharFormat* WpvTypingFormat(DocView& view);

enum class BreakKind { Paragraph = 0, Column = 1, Page = 3 };

bool WpvBreakParagraph(TextFlow& flow, DocView& view, BreakKind kind);

/// The Delete key. `record` is an undo record that the caller has already made, or null.
bool WpvDeleteForward(TextFlow& flow, DocView& view, TextUndoRecord* record = nullptr);

/// Gives true only for a deleted range.
bool WpvBackspace(TextFlow& flow, DocView& view);

/// Removes the selected range and leaves the caret there. Records no undo and asks for no layout.
bool WpvDeleteSelection(DocView& view);

/// Where the layout has to start again after a change at the selection: a line earlier or, with `wholeParagraph`, at
/// the previous paragraph's last line. False when the running layout has yet to reach the selection.
bool WpvRelayoutStart(TextFlow& flow, DocView& view, TextPos& start, bool wholeParagraph);

/// Notes that place before a change, and has the flow laid out from there when the scope ends. A change that fails
/// halfway is thus shown as it is.
class PendingRelayout : NonCopyable {
public:
    PendingRelayout(TextFlow& flow, DocView& view, InvalidateFlags flags);
    ~PendingRelayout();

private:
    TextFlow& flow_;
    InvalidateFlags flags_;
    TextPos start_{};
    bool found_;
};
