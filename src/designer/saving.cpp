// Saving a design. The new file is written beside the old one, and takes its name in one step once it is complete.
#include <string>

#include "designer/commands/design_undo.h"
#include "designer/life_cycle.h"
#include "designs/chooser.h"
#include "designs/design_file.h"
#include "designs/registry.h"
#include "document/body/body.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "document/preferences.h"
#include "docwin/alerts.h"
#include "docwin/pane.h"
#include "foundation/container.h"
#include "foundation/file_stream.h"
#include "foundation/file_system.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/temp_names.h"
#include "foundation/write_refusals.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/designer.h"
#include "res/foundation.h"
#include "runtime/window_creation.h"
#include "text/layout.h"

namespace {

bool IsSavingCopy(const Document& document) {
    return document.flags2.Has(DocFlag2::SavingCopy);
}

bool AskForName(Document& document, const DocView& view) {
    char path[kPathSize];
    CopyText(path, document.path);
    DesignFileType type = document.fileMark ? DesignFileType::UserDesign : DesignFileType::Design;
    if (!DfdSaveDialog(view.window, path, type))
        return false;
    CopyText(document.path, path);
    document.fileMark = type == DesignFileType::UserDesign;
    UpdateWindow(AppTopWindow());
    return true;
}

bool IsReadOnly(const char* path) {
    return !ScopedFile(FileOpen(path, FileMode::Update)) && PathExists(path);
}

bool NameBeside(const char* path, TempNameClaim& out) {
    char folder[kPathSize];
    PathFolder(path, folder);
    return out.Make(folder);
}

/// Puts the written file under the document's name in one step: the old file stays in place until then.
bool MoveIntoPlace(Document& document, const char* written) {
    if (!document.container)
        return FileReplace(written, document.path);
    if (!CntReopenAfterSave(*document.container, document.fileStream, document.path) && PathExists(written))
        return false;
    char shownName[kPathSize];
    PathDisplayName(document.path, shownName);
    CntRename(*document.container, document.path, shownName);
    return true;
}

/// The backup is a copy, for moving the old file away would leave a moment without a file under its name.
void KeepBackup(const Document& document) {
    char backup[kPathSize];
    if (AppPrefs().docFlags.Has(DocPref::Backup) && PathExists(document.path) && RecBackupName(backup, document.path) &&
        !EqualNoCase(backup, document.path)) {
        FileDelete(backup);
        FileCopy(document.path, backup);
    }
}

bool WriteAndReplace(DesignRecord& design, Document& document) {
    const bool compound = document.container && CntHasObjects(*document.container);
    const DesignFileForm form = compound ? DesignFileForm::Compound : DesignFileForm::Plain;
    // A copy replaces nothing, and the document goes on working on its own file.
    if (IsSavingCopy(document))
        return DsnWriteFile(document, design, document.path, ByteOrder::Little, form);
    TempNameClaim written;
    if (!NameBeside(document.path, written) || !DsnWriteFile(document, design, written.Path(), ByteOrder::Little, form))
        return false;

    // After a failure the file just written stays, for the document's objects and pictures now live in it.
    KeepBackup(document);
    const bool replaced = MoveIntoPlace(document, written.Path());
    RecAfterSave(document, replaced ? document.path : written.Path());
    if (!replaced)
        written.KeepForTheRun();
    if (document.fileStream && FileKind(*document.fileStream) != StreamKind::Compound)
        FileClose(std::exchange(document.fileStream, nullptr));
    return replaced;
}

bool SaveUnderPath(DesignRecord& design, Document& document, DocView& view) {
    // Saving frees the formats that the pages do not use, and an undo record may be all that still does.
    DunForgetDocument(&document);
    if (document.flags.Has(DocFlag::FileNameFields))
        LayReformatDocument(document, view);
    else
        LayFinishQueuedFlows(document, view);

    if (IsReadOnly(document.path)) {
        // The Parts' words, unless the system says that another program holds the file.
        WpvError(view.window, FileTakeRefusal() == WriteRefusal::InUse ? str::FileInUse : str::FileIsReadOnly);
        return false;
    }
    // A write that the disk refused has told the user already; a name or a move that failed has not.
    const int told = RecFailuresTold();
    const int failures = MemFailureCount();
    if (!WriteAndReplace(design, document)) {
        if (RecFailuresTold() == told)
            WpvTellWriteFailure(view.window, failures);
        return false;
    }
    if (IsSavingCopy(document))
        return true;
    if (design.board)
        WpvSetTitle(document, design.board->rulersFrame, document.path, str::DesignCaption);
    document.modified = false;
    if (document.fileMark)
        RegRebuild(RegKind(RegistryId::UserDesigns));
    return true;
}

}  // namespace

bool DcmSaveDesign(DesignRecord& design, Document& document, DocView& view, SaveName name) {
    const std::string oldPath = document.path;
    const int oldMark = document.fileMark;
    if ((name == SaveName::Ask || oldPath.empty()) && !AskForName(document, view))
        return false;
    if (SaveUnderPath(design, document, view))
        return true;
    CopyText(document.path, oldPath);
    document.fileMark = oldMark;
    return false;
}
