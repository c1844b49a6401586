// A file that is read and written at given places, without a buffer, and that others may have open at the same time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/scoped.h"

namespace xbase {

/// How the names of the files begin that the engine writes before they take the place of a table's own, as the system
/// names them while the program has not said how.
inline constexpr char kTemporaryPrefix[] = "qvd";

/// The name of a file that the engine writes before it takes the place of a table's own. The engine deletes the file
/// or moves it into place before it lets the name go.
class TemporaryName {
public:
    virtual ~TemporaryName() = default;
    virtual const char* Path() const = 0;
};

/// Makes such a name in a folder (which ends in a separator, or is empty for the current one), or gives null. A
/// program that keeps temporary files of its own sets one, so that what a stopped engine leaves is among its own.
using TemporaryNamer = std::unique_ptr<TemporaryName> (*)(const std::string& folder);
void SetTemporaryNamer(TemporaryNamer namer);
std::unique_ptr<TemporaryName> MakeTemporaryName(const std::string& folder);

/// Asked before each change that the engine makes to its files; when it answers true the change fails as it would on
/// a full disk. The program sets it so that its failure tests reach the tables too.
using ChangeRefused = bool (*)();
void SetChangeGate(ChangeRefused refused);
/// Whether the next change is to fail.
bool ChangeIsRefused();

/// The system's error code of the last change to a file that failed, which is then forgotten, so that a caller can
/// tell the user why: 0 for none, and for one that the change gate refused.
DWORD TakeRefusal();
/// Keeps the code for `TakeRefusal`.
void NoteRefusal(DWORD error);

/// Moves a complete temporary file over the file that it replaces, in one step.
bool MoveIntoPlace(const char* temporary, const std::string& path);

/// While one lives, every change to a file keeps what it overwrites, and all of them are taken back unless the
/// journal is kept: so that an operation that writes at several places of several files makes all of its changes or
/// none. Taking back writes the old bytes over places that exist already, which needs no new space on the disk.
///
/// Journals nest: what an inner one keeps, the one around it can still take back. A change is taken back through the
/// name of its file, which may have been closed and opened again meanwhile; so once another file has taken a file's
/// place by a rename, the journal must be kept.
class ChangeJournal : NonCopyable {
public:
    ChangeJournal();
    ~ChangeJournal() { TakeBack(); }

    /// Either of these ends the journal: it keeps no further changes. Keeping leaves the changes to the journal around
    /// this one, if there is one.
    void Keep();
    void TakeBack();

private:
    friend class File;
    void Leave();

    struct Entry {
        std::string path;
        int64_t offset;
        std::string before;
        int64_t size;  ///< Of the file, before the change.
    };

    std::vector<Entry> entries_;
    ChangeJournal* outer_;
};

class File {
public:
    /// For writing too, if that is allowed.
    static File Open(const std::string& path);

    /// Makes the file, or empties one that exists.
    static File Create(const std::string& path);

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// False for a file that could be opened for reading only, and then also notes why for `TakeRefusal`.
    bool Writable() const;
    /// Hands what was written to the disk, before the file takes the place of another.
    [[nodiscard]] bool Commit();
    int64_t Size() const;

    /// These two succeed only when every byte was moved.
    [[nodiscard]] bool Read(int64_t offset, std::span<uint8_t> bytes) const;
    [[nodiscard]] bool Write(int64_t offset, std::span<const uint8_t> bytes);

    /// Up to `size` bytes: fewer at the end of the file, and none on failure.
    std::string ReadText(int64_t offset, size_t size) const;

private:
    static File Make(const std::string& path, DWORD access, DWORD disposition);
    size_t ReadSome(int64_t offset, void* buffer, size_t size) const;

    ScopedKernelObject handle_;
    std::string path_;
    bool writable_ = false;
    DWORD whyReadOnly_ = 0;  ///< The system's answer when the file was asked for writing too.
};

}  // namespace xbase
