// The OLE container of a document: the compound storage in which its embedded and linked objects live.
//
// Each object is a `ContainerLine`; page objects reach it through a `ContainerNode`, and copies within one document
// share a line until one of them changes or is saved. The container knows nothing of pages: it talks to its owner
// through one callback. This header is what the rest of the program needs; the records are in container_records.h.
#pragma once

#include "document/upcalls.h"  // CntClose, CntNodeSetData and the line writers, which the editor calls
#include "platform/base/win32.h"
#include "runtime/upcalls.h"  // CntOnDeferredNotify, which the runtime calls

struct ContainerDocument;
struct ContainerNode;
struct Document;
struct FileStream;

enum class ContainerNotice : uint8_t {
    Invalidate,
    DropFeedback,  ///< The argument says whether to show it. Answering false refuses the drop.
    PlaceObject,   ///< Answering false has the new node deleted again.
    ViewChanged,
    ServerSaved,  ///< Edited in its server's own window, the object has been saved: the document has changed.
};

/// Points are in screen coordinates.
using ContainerNotifyFn = bool (*)(ContainerDocument& container, ContainerNode* node, ContainerNotice notice,
                                   int argument, const POINT* point);

/// The class of the program's compound files.
inline constexpr CLSID kApplicationClassId = {
    0x6f1d3b52, 0x9c47, 0x4e0a, {0xb3, 0x5e, 0x27, 0x81, 0xd4, 0x6a, 0xc9, 0x10}};

/// Starts OLE, before anything else of the program. `nameString` is the name that object servers show.
bool CntStartup(HINSTANCE instance, const CLSID& classId, int nameString);
void CntShutdown();

/// A container on the storage of a compound file, or on a temporary one when `stream` is anything else.
ContainerDocument* CntCreateDocument(FileStream* stream, const char* name, ContainerNotifyFn notify);

void CntSetOwner(ContainerDocument& container, Document* owner);
Document* CntGetOwner(const ContainerDocument& container);

/// The owner's pointer in a node, which `CntNodeSetData` sets.
void* CntNodeGetData(const ContainerNode& node);

/// A second node for an object: sharing its line in the same container, with a copy of it in another.
ContainerNode* CntCloneNode(ContainerNode& node, ContainerDocument& source, ContainerDocument& target);

/// The object goes with its last node.
void CntDeleteNode(ContainerDocument& container, ContainerNode* node);

// A save asks `CntHasObjects` whether it needs a compound file, writes a temporary file in which `CntWriteLine` follows
// each OLE page object, and then calls `CntPrepareSave`, `CntReopenAfterSave` and `CntRename`.

bool CntHasObjects(const ContainerDocument& container);

/// For a copy of the document, this and `CntWriteLineCopy` take the place of all that, and the container stays on its
/// own storage.
bool CntCompleteFile(FileStream& stream);

/// Takes the objects back out of a file whose writing has failed, before that is closed.
void CntAbandonSave(ContainerDocument& container, FileStream& stream);

/// Makes the container work on the file that was just written.
bool CntPrepareSave(ContainerDocument& container, FileStream& stream);

/// Moves that file to its final name. After a failure the old file is in place and the stream on the temporary one.
/// A plain stream is replaced by a new one, or by null when the file cannot be opened again.
bool CntReopenAfterSave(ContainerDocument& container, FileStream*& stream, const char* path);
void CntRename(ContainerDocument& container, const char* path, const char* displayName);
