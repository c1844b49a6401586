// The dialogs with which a document is begun, opened and saved: the template chooser behind File > New with its page
// interface, the information about a template, the stock editor, and the Open and Save As dialogs.
#pragma once

#include <span>

#include "designs/registry.h"

struct FontRecord;

/// What the chooser's user picked.
struct NewDesignChoice {
    char path[kPathSize] = "";  ///< A template, a user design or a database template.
    int stock = 0;
    bool plain = false;  ///< The design type: the user wants a design that does not vary.
    bool userDesign = false;
    bool custom = false;
    SheetLayout layout;  ///< Of a custom template.
};

enum class ChooserPage : int8_t { None = -1, Templates, UserDesigns, Databases };

/// Runs the chooser and gives the page on which OK was pressed. `newWindow` says on entry that there is no window to
/// reuse, and afterwards whether the user wants a new one.
ChooserPage TplNewDialog(HWND owner, NewDesignChoice& choice, bool& newWindow);

/// One run of the chooser. Its pages get it as their user data, and steer the shared buttons through these functions.
struct ChooserState;

void TplPageSetText(ChooserState& chooser, ChooserPage page, const char* description);
void TplPageSetValue(ChooserState& chooser, ChooserPage page, bool usable);
void TplPageSetCustom(ChooserState& chooser, ChooserPage page, bool enabled, int buttonText);
void TplPageSetDelete(ChooserState& chooser, ChooserPage page, bool enabled);
void TplPageSelect(ChooserState& chooser, ChooserPage page);

/// A word in which a page keeps its own state.
void*& TplPageState(ChooserState& chooser, ChooserPage page);
FontRecord* TplChooserFont(const ChooserState& chooser);

/// Opens the folders along a path, closes the others, and gives the row of its node (0 when there is none).
int TplSelectPath(OutlineTree& tree, const char* path);

/// Opens the top-level node of a tree that has only one.
void TplNodeOpen(OutlineTree& tree);

/// Shows what the registry knows about an entry. A `name` that is not empty replaces the node's.
void TplInfoDialog(HWND owner, const RegistryEntry& entry, const OutlineNode& node, const char* name);
void TplInfoForDesign(HWND owner, DesignRecord& design);

/// What the stock editor compares a custom template with. For a design it works all this out itself.
struct StockEditorBase {
    bool hasLayout = true;
    const char* title = nullptr;
    std::span<const BlockGeometry> blocks;  ///< The labels that the layouts and previews were made for.
    const char* previewFile = nullptr;
};

/// Edits the sheet of an open design or of a `CustomTemplateEntry`. True when the record was changed.
bool CstStockDialog(HWND owner, SheetOwner& record, const StockEditorBase& base = {});

/// In the order of the dialogs' file type lists.
enum class DesignFileType : int { Design, UserDesign, Database, Other };

/// `newWindow` works as for the chooser. `type` is the default until the user has chosen one.
bool DfdOpenDialog(std::span<char> path, bool& newWindow, DesignFileType& type);
bool DfdSaveDialog(HWND designWindow, std::span<char> path, DesignFileType& type);

/// Tells the user, and gives true, when a window other than `designWindow` shows that file.
bool AppCheckFileOpen(HWND owner, const char* path, HWND designWindow);
