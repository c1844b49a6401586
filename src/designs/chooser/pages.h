// The chooser's own two pages, and what they share with it.
//
// A page is started before the dialog runs and ended after it, whatever the user did. Besides the runtime's events its
// procedure gets the clicks on the chooser's buttons as commands without a field. Before the dialog runs, the same
// commands without a window ask whether the page has a use for Search, Custom and Delete.
#pragma once

#include <string>

#include "designs/chooser.h"
#include "dialogs/fields/runtime.h"
#include "graphics/fonts/font.h"

void TplTemplatePageInit(std::span<DialogField> fields, ChooserState& chooser);
LRESULT TplTemplatePageProc(const DialogEvent& event);
void TplTemplatePageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser);

void TplUserPageInit(std::span<DialogField> fields, ChooserState& chooser);
LRESULT TplUserPageProc(const DialogEvent& event);
void TplUserPageEnd(NewDesignChoice& choice, bool useSelection, ChooserState& chooser);

/// Shows the user designs anew after their registry was loaded again.
void TplUserPageReload(ChooserState& chooser);

/// What the Search command carries in its lParam. The settings keep the text to this length.
inline constexpr size_t kSearchTextSize = 128;
struct TemplateSearch {
    char text[kSearchTextSize];
    bool fromSelection;
    bool inDescriptions;
};

/// Asks what to look for. False when there is nothing.
bool TplSearch(HWND owner, TemplateSearch& search);

/// The first match after `start`, going round; null after telling the user that there is none.
OutlineNode* TplFindNode(HWND owner, const OutlineTree& tree, const OutlineNode* start, const TemplateSearch& search);

/// Opens the folders above a node, closes all others, and gives the node's row.
int TplRevealNode(OutlineTree& tree, const OutlineNode& node);

/// The row of a node, or -1 while it is not visible.
int TplRowOf(const OutlineTree& tree, const OutlineNode* node);

enum class PathOption : uint8_t { WithoutLeaf = 1, WithoutSortedFolder = 2 };

/// The names from the root to a node, joined by backslashes. "Personal Favorites" is never part of a path.
std::string TplNodePath(const OutlineNode* node, FlagSet<PathOption> options = {});

/// Runs the stock editor on a copy of the selected template, or on the selected custom template itself, and stores the
/// result. Gives the path under which the registry will list it.
std::optional<std::string> TplCustomTemplate(HWND owner, const OutlineNode& selected);

/// Asks, and removes a custom template from its file.
bool TplDeleteTemplate(HWND owner, const OutlineNode& selected);

/// The font of the chooser's lists and texts.
FontRecord* TplCreateFont();

/// Shows a text, in which an ampersand is nothing special, in a static.
void TplShowText(HWND dialog, int id, FontRecord* font, const char* text);
