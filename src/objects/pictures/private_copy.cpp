#include "objects/pictures/private_copy.h"

#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/write_refusals.h"
#include "platform/base/text.h"
#include "res/objects.h"
#include "runtime/modules.h"

namespace {

bool CanCreate(const char* path) {
    FileStream* file = FileOpen(path, FileMode::Write);
    return file && FileClose(file) && FileDelete(path);
}

// Copies `length` bytes (0: the rest) from the position of one stream to the other.
bool PctCopyFileRange(FileStream* source, FileStream* destination, int32_t length) {
    return length >= 0 && FileCopyStream(*source, *destination, length);
}

}  // namespace

void PctMakeTempName(std::span<char> path) {
    static unsigned count = 0;
    const auto nameIn = [&, number = ++count](const char* folder) {
        return FormatText(path, "%sQVPIC%u.TMP", folder, number);
    };
    if (nameIn(AppProgramFolder) && CanCreate(path.data()))
        return;
    char temporaryFolder[kPathSize] = "";
    GetTempPathA(kPathSize, temporaryFolder);
    nameIn(temporaryFolder);
}

// A refusal that the system explains is told in the words that name its cause, and otherwise in the copy's own.
int PctCopyToTemp(std::span<char> path, int32_t offset, int32_t length) {
    char name[kPathSize];
    PctMakeTempName(name);
    FileForgetRefusal();  // The program's folder may have been refused on the way to a name.
    const ScopedFile source(FileOpen(path.data(), FileMode::Read));
    if (!source)
        return str::FileNotFound;
    FileStream* copy = FileOpen(name, FileMode::Write);
    if (!copy)
        return FileWriteFailureTextOr(str::CannotCreateTempFile);

    const bool copied = FileSeek(*source, offset) && PctCopyFileRange(source.Get(), copy, length);
    if (!FileClose(copy) || !copied) {
        const int text = FileWriteFailureTextOr(str::TempFileWriteError);
        FileDelete(name);
        return text;
    }
    CopyText(path, name);
    return 0;
}
