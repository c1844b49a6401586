// The system clipboard, and a stream-like view of the data of one of its formats.
//
// Emptying, reading and writing happen between ClipOpen and ClipClose, and a buffer must be put before the closing.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/file_stream.h"
#include "platform/base/scoped.h"

struct ClipBuffer;

bool ClipOpen(HWND window);
void ClipClose();

/// Keeps the clipboard open while the scope lasts, if it could be opened.
class ClipScope : NonCopyable {
public:
    explicit ClipScope(HWND window) : open_(ClipOpen(window)) {}
    ~ClipScope() {
        if (open_)
            ClipClose();
    }

    explicit operator bool() const { return open_; }

private:
    bool open_;
};

/// Empties the clipboard, which makes the window that opened it the owner.
bool ClipEmpty();
UINT ClipRegisterFormat(const char* name);
bool ClipHasFormat(UINT format);
HWND ClipOwner();

/// Announces a format whose data the owner renders when somebody asks for it.
bool ClipSetDelayed(UINT format);

/// A read-only view of the clipboard's data, or null. It may be longer than what was put there.
[[nodiscard]] ClipBuffer* ClipGetData(UINT format);

/// An empty buffer to write to, or null.
[[nodiscard]] ClipBuffer* ClipNewBuffer(UINT format);

/// Ends a buffer. One that was written goes to the clipboard; left empty, it announces its format as delayed.
bool ClipPutBuffer(ClipBuffer* buffer);

/// Ends a buffer without touching the clipboard. Null is ignored.
void ClipDiscardBuffer(ClipBuffer* buffer);

/// A writer that has finished calls `ClipPutBuffer(buffer.Release())`.
using ScopedClipBuffer = ScopedHandle<ClipBuffer*, ClipDiscardBuffer>;

/// Gives `count`, or -1 for a read-only view and when memory is short.
int ClipWrite(ClipBuffer& buffer, const void* bytes, int count);
bool ClipWriteChar(ClipBuffer& buffer, uint8_t byte);

/// Gives the number of bytes read: 0 at the end, -1 beyond it.
int ClipRead(ClipBuffer& buffer, void* out, int count);

/// The next byte, or -1 at the end.
int ClipReadChar(ClipBuffer& buffer);

/// All the data, wherever the position is. Valid until the buffer is written to or ended.
std::span<const uint8_t> ClipBytes(const ClipBuffer& buffer);

/// Moves by 0 to 64999 bytes, which from the end count backwards. Gives the position before the move, or -1.
int ClipSeek(ClipBuffer& buffer, int offset, SeekOrigin origin);
