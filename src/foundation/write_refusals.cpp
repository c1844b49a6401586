/*
 * Keeps one reason for the last failed write between the layer that notes it and the message that
 * takes it. Codes from the system and from OLE storages are first reduced to a WriteRefusal.
 * Taking the reason resets it to Unknown, so a second request for the text of the same failure
 * finds no cause.
 */
#include "foundation/write_refusals.h"

#include <utility>

#include "res/foundation.h"

namespace {

WriteRefusal lastRefusal = WriteRefusal::Unknown;

}  // namespace

WriteRefusal FileRefusalOf(DWORD error) {
    switch (error) {
    case ERROR_WRITE_PROTECT:
    case ERROR_ACCESS_DENIED: return WriteRefusal::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return WriteRefusal::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return WriteRefusal::InUse;
    default: return WriteRefusal::Unknown;
    }
}

WriteRefusal FileRefusalOfResult(HRESULT result) {
    switch (result) {
    case STG_E_MEDIUMFULL: return WriteRefusal::DiskFull;
    case STG_E_ACCESSDENIED:
    case STG_E_DISKISWRITEPROTECTED: return WriteRefusal::ReadOnly;
    case STG_E_SHAREVIOLATION:
    case STG_E_LOCKVIOLATION: return WriteRefusal::InUse;
    // For example, 0x80070070 carries the system code 112, ERROR_DISK_FULL, and so gives DiskFull.
    default:
        // Storages pass on the system's own codes in this form.
        return HRESULT_FACILITY(result) == FACILITY_WIN32 ? FileRefusalOf(HRESULT_CODE(result)) : WriteRefusal::Unknown;
    }
}

void FileNoteRefusal(WriteRefusal refusal) {
    lastRefusal = refusal;
}

void FileNoteSystemRefusal() {
    FileNoteRefusal(FileRefusalOf(GetLastError()));
}

WriteRefusal FileTakeRefusal() {
    return std::exchange(lastRefusal, WriteRefusal::Unknown);
}

void FileForgetRefusal() {
    FileTakeRefusal();
}

int FileRefusalText(WriteRefusal refusal) {
    // DiskFull has no case of its own and gets WriteError, as Unknown does.
    switch (refusal) {
    case WriteRefusal::ReadOnly: return str::FileIsReadOnly;
    case WriteRefusal::InUse: return str::FileInUse;
    case WriteRefusal::ObjectRefused: return str::ObjectNotSaved;
    default: return str::WriteError;
    }
}

int FileWriteFailureText() {
    return FileRefusalText(FileTakeRefusal());
}

int FileWriteFailureTextOr(int untold) {
    const WriteRefusal refusal = FileTakeRefusal();
    return refusal == WriteRefusal::Unknown ? untold : FileRefusalText(refusal);
}
