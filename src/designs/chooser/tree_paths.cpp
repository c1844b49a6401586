// Places in the chooser's trees: as paths, which outlast a tree, and as rows; and the search through them.
#include <algorithm>

#include "designs/chooser/pages.h"
#include "designs/registry/registry_parts.h"
#include "designs/texts.h"
#include "dialogs/message_box.h"
#include "foundation/busy.h"
#include "foundation/profile_names.h"
#include "foundation/util.h"
#include "res/designs.h"
#include "runtime/modules.h"

namespace {

// Converts tree nodes to path texts and back, finds the visible row of a node, and searches a tree
// for a text. Selecting takes two passes: the Expanded flags are first rewritten so that only the
// way down to the target is open, then the rows above it are counted by those same flags. The
// search changes no flags, so a node that it finds may still lie in a closed folder until it is
// revealed.
constexpr char kSeparator = '\\';

// The deepest node that the path leads to.
const OutlineNode* FollowPath(const OutlineNode* first, std::string_view path) {
    const size_t end = path.find(kSeparator);
    const OutlineNode* node = first;
    while (node && node->name != path.substr(0, end))
        node = node->nextSibling;
    // With "A\B\C" and no C below B, the inner call gives null and B is returned, so a vanished
    // leaf still leads to its folder. Null comes back only when the first part matches nothing on
    // this level. Of siblings with equal names, the first one is followed.
    const OutlineNode* deeper = node && end != path.npos ? FollowPath(node->firstChild, path.substr(end + 1)) : nullptr;
    return deeper ? deeper : node;
}

// Tells whether the node is on this level or below it. A view's folders need not be the parents that their children
// name, so this goes from the top down.
bool OpenOnlyAbove(OutlineNode* first, const OutlineNode* target) {
    // The walk doesn't stop at the target, because the folders after it have to be closed too. A
    // null target equals no node and so closes the whole tree.
    bool found = false;
    for (OutlineNode* node = first; node; node = node->nextSibling) {
        const bool above = OpenOnlyAbove(node->firstChild, target);
        // The flag depends on a match below the node alone, so the target itself ends up closed.
        node->flags.Assign(NodeFlag::Expanded, above);
        found |= above || node == target;
    }
    return found;
}

// Counts in display order and skips what lies in closed folders. With an open A holding two leaves
// and then B, the count for B is 3, its row from zero. After false, `rows` has counted every
// visible row from `first` on.
bool CountRowsBefore(const OutlineNode* first, const OutlineNode* target, int& rows) {
    for (const OutlineNode* node = first; node; node = node->nextSibling) {
        if (node == target)
            return true;
        ++rows;
        if (node->flags.Has(NodeFlag::Expanded) && CountRowsBefore(node->firstChild, target, rows))
            return true;
    }
    return false;
}

// Takes both texts by value, since they are lowered in place. An empty part would be found in any
// text; `TplSearch` turns that input down.
bool ContainsNoCase(std::string text, std::string part) {
    GfxStrLower(text.data());
    GfxStrLower(part.data());
    return text.find(part) != text.npos;
}

bool Matches(const OutlineNode& node, const TemplateSearch& search) {
    // Nodes without an entry can match by name only. The cast requires a tree whose entries are
    // templates.
    const auto* entry = static_cast<const TemplateEntry*>(search.inDescriptions ? RegEntryOf(&node) : nullptr);
    return ContainsNoCase(node.name, search.text) ||
           (entry && ContainsNoCase(RegPoolText(RegKind(entry->kind), pool::TemplateDescriptions, entry->description),
                                    search.text));
}

// Searches from behind `start` and wraps round in a single pass, remembering the first match ahead
// of `start` in case none follows. With matches at nodes 2 and 5, a start at 3 gives 5 and a start
// at 5 gives 2. Without a start, the first match wins.
OutlineNode* FindMatch(const OutlineTree& tree, const OutlineNode* start, const TemplateSearch& search) {
    OutlineNode* firstBefore = nullptr;
    bool passed = start == nullptr;
    OutlineNode* firstAfter = RegFindNode(tree.firstRoot, [&](OutlineNode& node) {
        if (passed)
            return Matches(node, search);
        // The start node is never tested itself, so repeating a search moves on; if it is the sole
        // match, the result is null.
        passed = &node == start;
        if (!passed && !firstBefore && Matches(node, search))
            firstBefore = &node;
        return false;
    });
    return firstAfter ? firstAfter : firstBefore;
}

}  // namespace

std::string TplNodePath(const OutlineNode* node, FlagSet<PathOption> options) {
    if (!node)
        return "";
    std::string path = TplNodePath(node->parent, options);
    const bool leftOut = RegIsFavouritesFolder(*node) || (options.Has(PathOption::WithoutLeaf) && !node->IsFolder()) ||
                         (options.Has(PathOption::WithoutSortedFolder) && RegIsSortedFolder(*node));
    // A root adds no separator, but a child adds one even if its parent was left out: X below an
    // omitted root becomes "\X". `TplSelectPath` copes with that by its second attempt.
    if (!leftOut)
        path.append(node->parent ? 1 : 0, kSeparator).append(node->name);
    return path;
}

// The row counts from zero; -1 means that the node is null, not in the tree or inside a closed
// folder.
int TplRowOf(const OutlineTree& tree, const OutlineNode* node) {
    int rows = 0;
    return CountRowsBefore(tree.firstRoot, node, rows) ? rows : -1;
}

int TplRevealNode(OutlineTree& tree, const OutlineNode& node) {
    // Has to come before the count, which enters open folders only.
    OpenOnlyAbove(tree.firstRoot, &node);
    return std::max(TplRowOf(tree, &node), 0);
}

int TplSelectPath(OutlineTree& tree, const char* path) {
    // A view of one category lacks the top level.
    const std::string_view whole = path;
    const OutlineNode* node = FollowPath(tree.firstRoot, whole);
    // Tried only if not even the first part was found: "Cards\Plain\One" then becomes "Plain\One".
    // A partial match of the whole path is kept.
    if (const size_t first = whole.find(kSeparator); !node && first != whole.npos)
        node = FollowPath(tree.firstRoot, whole.substr(first + 1));
    OpenOnlyAbove(tree.firstRoot, node);
    return std::max(TplRowOf(tree, node), 0);
}

// Opening a sole root moves no selected row: the root stays row 0, and anything selected below it
// had already opened it.
void TplNodeOpen(OutlineTree& tree) {
    if (tree.firstRoot && !tree.firstRoot->nextSibling)
        tree.firstRoot->flags.Set(NodeFlag::Expanded);
}

// False means that there is nothing to search for. `search.text` has been overwritten from the
// profile even then, while the two options are set only on success.
bool TplSearch(HWND owner, TemplateSearch& search) {
    const FieldTable fields(AppMainModule, template_search_dialog::Dialog);
    if (!fields)
        return false;
    DialogField& fromSelection = fields[template_search_dialog::FromHere];
    DialogField& inDescriptions = fields[template_search_dialog::Descriptions];
    PnmGetString(ProfileName::Select, ProfileName::Search, "", search.text);
    fields[template_search_dialog::Text].UseBuffer(search.text);
    fromSelection.SetChecked(PnmGetInt(ProfileName::Select, ProfileName::Position, 1) != 0);
    inDescriptions.SetChecked(PnmGetInt(ProfileName::Select, ProfileName::Description, 1) != 0);
    if (!fields.Run(owner) || !*search.text)
        return false;

    search.fromSelection = fromSelection.IsChecked();
    search.inDescriptions = inDescriptions.IsChecked();
    // Stored only once the dialog was accepted with a text, so a cancelled search leaves the
    // remembered one as it was.
    PnmSetString(ProfileName::Select, ProfileName::Search, search.text);
    PnmSetInt(ProfileName::Select, ProfileName::Position, search.fromSelection);
    PnmSetInt(ProfileName::Select, ProfileName::Description, search.inDescriptions);
    return true;
}

OutlineNode* TplFindNode(HWND owner, const OutlineTree& tree, const OutlineNode* start, const TemplateSearch& search) {
    OutlineNode* found = nullptr;
    {
        // The inner block ends the busy state before the message box can open.
        const BusyScope busy(owner, str::SearchingTemplates);
        found = FindMatch(tree, search.fromSelection ? start : nullptr, search);
    }
    if (!found)
        MsgBox(owner, DsnFormat(str::SubstringNotFound, search.text).c_str(), DsnText(str::NotFoundCaption).c_str(),
               MB_OK);
    return found;
}
