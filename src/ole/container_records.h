// The container's records, and the operations on them that the parts of the OLE support share.
//
// Each record is a COM object with one reference count for all its interfaces, and frees itself on the last release.
#pragma once

#include "ole/container.h"
#include "ole/document_interfaces.h"
#include "platform/ole_kit/com.h"

/// Wide characters in an object's name, its terminator included.
inline constexpr int kItemNameSize = 32;

enum class ContainerKind : uint8_t { Document, Clipboard };

struct ContainerDocument final : IUnknown {
    ContainerKind kind = ContainerKind::Document;
    wchar_t name[kPathSize] = L"";  ///< What servers show as the document's name.
    ComRef<IStorage> storage;
    bool onFileStorage = false;  ///< Otherwise the storage is a temporary file.
    bool dirty = false;          ///< Never cleared.
    bool closing = false;
    int nameCounter = 0;
    DWORD lastNodeId = 0;
    HWND window = nullptr;  ///< The parent of what verbs show.

    ComRef<IMoniker> moniker;
    DWORD runningCookie = 0;
    ULONG references = 1;  ///< The first is the creator's.
    DWORD strongConnections = 0;

    // Of a container that carries a copied object.
    bool copiedObjectValid = false;
    CLSID copiedObjectClass{};
    DWORD copiedObjectAspect = DVASPECT_CONTENT;
    wchar_t sourceName[kPathSize] = L"";  ///< Of the document that it came from, which may have closed since.

    // Of a drop target.
    HWND dropTargetWindow = nullptr;  ///< Null while none is registered.
    bool dragCanEmbed = false;
    bool dragCanLink = false;

    Document* owner = nullptr;
    ContainerNotifyFn notify = nullptr;
    ContainerNode* firstNode = nullptr;  ///< The newest.

    DocumentFile file{*this};
    DocumentItems items{*this};
    DocumentConnections connections{*this};
    CopiedData data{*this};
    DocumentDropTarget dropTarget{*this};
    DocumentLinks links{*this};

    IUnknown& Unknown() { return *this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
};

/// The update option of an object that is no link.
inline constexpr DWORD kNotLinked = 0;

/// One embedded, linked or static object, and the site through which it talks to its container.
struct ContainerLine final : IOleClientSite, IAdviseSink {
    ContainerLine();
    ~ContainerLine();

    ULONG references = 1;                   ///< The first is the container's.
    wchar_t itemName[kItemNameSize] = L"";  ///< Also the name of its storage.
    bool serverWindowOpen = false;
    bool monikerAssigned = false;
    DWORD aspect = DVASPECT_CONTENT;
    bool busy = false;           ///< Being created or loaded, or its load failed: it refuses everything.
    bool extentPending = false;  ///< The object is to be told its extent when it next runs.
    SIZEL extent{-1, -1};        ///< In HIMETRIC.
    DWORD updateOption = kNotLinked;
    bool linkUnavailable = false;
    bool inUnfinishedSave = false;  ///< Its storage lies in a file that is still being written.
    unsigned changes = 0;           ///< How often its server has told of a new look or saved it.
    TaskText userType;              ///< The short one.

    ContainerDocument* container = nullptr;
    ContainerNode* node = nullptr;  ///< One of those that show it.
    ComRef<IStorage> storage;       ///< Opened on demand.

    // Null while the object is not loaded.
    ComRef<IOleObject> object;
    ComRef<IViewObject2> view;
    ComRef<IPersistStorage> persistence;
    ComRef<IOleLink> link;

    ContainerLine* nextLive = nullptr;  ///< All lines that exist.

    IUnknown& Unknown() { return *static_cast<IOleClientSite*>(this); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assignment, DWORD which, IMoniker** out) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL shown) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override;
    void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
    void STDMETHODCALLTYPE OnSave() override {}
    void STDMETHODCALLTYPE OnClose() override {}
};

struct ContainerNode {
    DWORD id = 0;  ///< Never 0, and never used again in its container.
    ContainerLine* line = nullptr;
    void* data = nullptr;
    ContainerNode* next = nullptr;
    ContainerNode* previous = nullptr;
    ContainerNode* nextSharer = nullptr;
    ContainerNode* previousSharer = nullptr;

    /// Of the nodes that share a line, all but the first are copies.
    bool IsCopy() const { return previousSharer != nullptr; }
    bool IsShared() const { return previousSharer || nextSharer; }
    ContainerNode* FirstSharer() { return previousSharer ? previousSharer->FirstSharer() : this; }
};

/// Calls `visit` once for each object of a container.
template <typename Visit>
void CntForEachLine(const ContainerDocument& container, Visit visit) {
    for (ContainerNode* node = container.firstNode; node; node = node->next) {
        if (!node->IsCopy())
            visit(*node->line);
    }
}

// The container

/// The caller holds the one reference. A clipboard container closes itself when the last is released.
ContainerDocument* CntCreate(FileStream* stream, const char* name, ContainerNotifyFn notify, ContainerKind kind);
bool CntInitDocStorage(ContainerDocument& container);

/// Cuts the container off from other programs and from its storage.
void CntDocClose(ContainerDocument& container);

void CntAddNode(ContainerDocument& container, ContainerNode& node);
void CntSetDirty(ContainerDocument& container, bool dirty);

ContainerLine* CntFindLine(const ContainerDocument& container, const wchar_t* name);
bool CntNameInUse(const ContainerDocument& container, const wchar_t* name);
void CntNewItemName(ContainerDocument& container, std::span<wchar_t> out);

/// Has the owner redraw an object: at once, or once the server's call has returned.
void CntNotifyChanged(ContainerLine& line);
/// Tells the owner that a server editing the object in its own window has saved it.
void CntNotifyServerSaved(ContainerLine& line);
void CntPostViewChange(ContainerLine& line);

ComRef<IMoniker> CntDocMoniker(const ContainerDocument& container);
void CntRegisterMoniker(ContainerDocument& container, IMoniker& moniker);
void CntPassMoniker(ContainerDocument& container, IMoniker& moniker);

// Lines

/// A new, unloaded line without a name, which holds the container's reference.
ContainerLine* CntLineInit(ContainerDocument& container);
ULONG CntLineAddRef(ContainerLine& line);
ULONG CntLineRelease(ContainerLine& line);

/// Whether a pointer that came with a message still is a line.
bool CntLineExists(const ContainerLine* line);

enum class CloseMode : uint8_t { SaveIfDirty, NoSave };

bool CntLineOpenStorage(ContainerLine& line, IStorage& parent);
bool CntLineLoad(ContainerLine& line);
void CntLineUnload(ContainerLine& line, CloseMode mode);
/// The two lines of one container trade their item names, and their storages with them. False, with nothing changed,
/// when either is busy or a storage cannot be renamed.
bool CntTradeItemNames(ContainerLine& one, ContainerLine& other);

/// Ends the server's work on the object, which stays loaded. False when the server or its user refuses.
bool CntLineClose(ContainerLine& line, CloseMode mode);

/// Unloads the line and drops the container's reference.
void CntLineDestroy(ContainerLine& line);

template <typename Interface>
ComRef<Interface> CntLineQueryObject(ContainerLine& line) {
    return ComRef<Interface>::Query(CntLineLoad(line) ? line.object.Get() : nullptr);
}

inline bool CntLineIsLink(const ContainerLine& line) {
    return line.updateOption != kNotLinked;
}

/// `assignment` is an OLEGETMONIKER value.
ComRef<IMoniker> CntLineItemMoniker(ContainerLine& line, DWORD assignment);
ComRef<IMoniker> CntLineFullMoniker(ContainerLine& line, DWORD assignment);

enum class SaveMode : uint8_t { Copy, Remember };

/// Saves the object under its name in `target`. With `Remember`, it lives there from then on.
bool CntLineSave(ContainerLine& line, IStorage& source, IStorage& target, SaveMode mode);

/// Puts the object as it is now into an empty storage that is not the container's, such as data for another program.
bool CntLineSaveCopy(ContainerLine& line, IStorage& target);

/// A line without a node, with a storage of its own in the target.
ContainerLine* CntCopyLine(ContainerLine& line, ContainerDocument& target);

// Nodes

/// Adds a node for a line to the container of that line.
ContainerNode* CntNewNode(ContainerLine& line);

/// The same for a line that has just been made, or null. When no node can be had, the line is discarded.
ContainerNode* CntAdoptLine(ContainerLine* line);

/// Destroys a line that no node shows, with its storage.
void CntDiscardLine(ContainerLine& line);

/// Has the node and all its sharers show another line, and discards theirs.
void CntReplaceLine(ContainerNode& node, ContainerLine& replacement);

ContainerNode* CntFindNode(const ContainerDocument& container, DWORD id);

/// Gives a node that shares its line that line for itself, and the other sharers a copy.
bool CntDetachNode(ContainerDocument& container, ContainerNode& node);
void CntUnshareNode(ContainerNode& node);
