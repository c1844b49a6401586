// Why the system refused the last change to a file, so that the user is told the real cause: a medium that may not be
// written, a disk without room, or a file that another program holds. Every layer that changes files notes the
// system's reason where a change fails; the message that tells of the failure takes it.
#pragma once

#include <cstdint>

#include "platform/base/win32.h"

enum class WriteRefusal : uint8_t {
    Unknown,  ///< The system gave no reason that the user could act on, or a test refused the change.
    ReadOnly,
    DiskFull,
    InUse,          ///< By another program.
    ObjectRefused,  ///< An object of another program did not save itself, and its program gave no reason above.
};

/// What a system error code says of a refused change.
WriteRefusal FileRefusalOf(DWORD error);

/// What an OLE storage's failure code says of it.
WriteRefusal FileRefusalOfResult(HRESULT result);

/// Keeps the reason for a change that failed just now, replacing any earlier one.
void FileNoteRefusal(WriteRefusal refusal);
/// The same from the system's last error code, which must be that of the failed call.
void FileNoteSystemRefusal();

/// The reason noted last, which is then forgotten.
WriteRefusal FileTakeRefusal();
/// Forgets any reason noted before an operation whose failure is to be told by its own, so that a reason left by an
/// earlier failure that nobody told of cannot pass for its cause.
void FileForgetRefusal();

/// The message that tells the user of a failed write and names its cause, by string number.
int FileRefusalText(WriteRefusal refusal);

/// The message for the write that failed last: `FileRefusalText(FileTakeRefusal())`.
int FileWriteFailureText();
/// The same where the system said why, and otherwise `untold`, the operation's own words.
int FileWriteFailureTextOr(int untold);
