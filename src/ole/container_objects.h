// What is done with the objects of a container: making, running, sizing, drawing, converting and exchanging them.
// Extents are in HIMETRIC. What the editor calls directly is in document/upcalls.h.
#pragma once

#include <optional>
#include <vector>

#include "ole/container_records.h"

struct DrawContext;

/// Stands in for an extent that cannot be read.
inline constexpr SIZEL kDefaultExtent{5000, 5000};

// Creation. A failure has been reported.

/// Whether a new object shows as an icon. Without a picture, the icon is its server's.
struct IconChoice {
    bool asIcon = false;
    HGLOBAL picture = nullptr;
};

enum class InsertResult : uint8_t { None, Cancelled, Failed };

/// Runs the Insert Object dialog. When that gives no node, `CntLastInsertResult` tells why.
ContainerNode* CntInsertObject(ContainerDocument& container);
InsertResult CntLastInsertResult();

enum class CreateKind : uint8_t { New, FromFile, LinkToFile };
enum class DataMode : uint8_t { Link, Embed, Static };

/// These two give a loaded line with a new name and no node. `format` may be 0.
ContainerLine* CntLineCreate(CreateKind kind, ContainerDocument& container, const CLSID& classId, const wchar_t* file,
                             IconChoice icon);
ContainerLine* CntLineCreateFromData(ContainerDocument& container, IDataObject& data, DataMode mode, CLIPFORMAT format,
                                     IconChoice icon);

/// Connects the line to the object that has just been made for it.
bool CntLineFinishCreate(ContainerLine& line, IconChoice icon);

/// Makes a link anew, after its source has become another kind of object.
HRESULT CntLineRelink(ContainerLine& line);

/// The hook of an OLE dialog whose Help button shows that topic.
UINT CntHelpHook(int topic, HWND dialog, UINT message, WPARAM wParam);

// Activation

HRESULT CntLineRun(ContainerLine& line);

enum class VerbErrors : uint8_t {
    Silent,
    Show,
    ShowAndFollowUp,  ///< The prompts may lead on to the Links and Convert dialogs.
};

bool CntLineDoVerb(ContainerLine& line, LONG verb, MSG* message, VerbErrors errors);

/// Prompts about a failure. True when the link was made anew without a prompt, so that another try makes sense.
bool CntLineReportError(ContainerLine& line, HRESULT failure, bool followUp, bool reportClassChange);

/// Connects a link to its source if that is open.
void CntLineBindIfRunning(ContainerLine& line);

/// Unloads the objects of a class, or all for CLSID_NULL.
void CntCloseClass(ContainerDocument& container, const CLSID& classId, CloseMode mode);

// Size and looks

/// None while the object is not loaded.
std::optional<SIZEL> CntGetExtent(const ContainerNode& node);

/// A server that is not running gets the extent when it next runs, unless its picture depends on it.
bool CntSetExtent(ContainerNode& node, SIZEL extent);

/// Notes the object's present extent in the line. True when it has changed.
bool CntLineRefreshExtent(ContainerLine& line);

bool CntDrawLine(ContainerNode& node, DrawContext& dc, const RECT& rect);

// The Convert and Links dialogs

/// These two are true when the object was changed as the user asked.
bool CntConvert(HWND owner, ContainerNode& node);
bool CntConvertFromPrompt(ContainerLine& line);
void CntEditLinks(HWND owner, ContainerDocument& container);
void CntEditLinksFromPrompt(ContainerDocument& container);

// The clipboard, and dropping

/// A container that holds a copy of the object, and lives as long as it is referred to.
ComRef<ContainerDocument> CntMakeClipboardDocument(ContainerDocument& container, ContainerNode& node);
void CntCopyToClipboard(ContainerDocument& container, ContainerNode& node);

/// The embedded object, those picture formats, and the link.
std::vector<OLEUIPASTEENTRYA> CntBuildPasteTable(std::span<const UINT> pictureFormats);

ContainerNode* CntPaste(ContainerDocument& container);

/// What was chosen in the Paste Special dialog: an object, which has been made, or a picture, which has not.
struct PasteChoice {
    ContainerNode* node = nullptr;
    UINT pictureFormat = 0;
};

PasteChoice CntPasteSpecial(HWND owner, ContainerDocument& container, std::span<const UINT> pictureFormats);

/// A container has one drop window, until it is closed.
bool CntRegisterDropTarget(HWND window, ContainerDocument& container);

/// What a drop with those keys would do, of the effects that the source allows.
DWORD CntDropEffect(const ContainerDocument& container, DWORD keys, DWORD allowed);
