// The stock editor's Page and Name dialogs.
#include "controls/list_box.h"
#include "designs/chooser/pages.h"
#include "designs/registry/registry_parts.h"
#include "designs/stock_editor/stock_editor.h"
#include "designs/texts.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/message_box.h"
#include "foundation/util.h"
#include "res/designs.h"
#include "runtime/modules.h"

namespace {

constexpr int kMaxPageHeight = 16 * kUnitsPerInch;
constexpr size_t kMaxNameLength = 32;
constexpr size_t kMaxDescriptionLength = 128;

// Runs the default handling unless OK is pressed on a page that is too high; then it shows the
// limit and keeps the dialog open at the height.
LRESULT CstPageProc(const DialogEvent& event) {
    constexpr int kPlaces = 3;
    const DialogField& size = event.fields[stock_page_dialog::Size];
    // The height field is that of one part, and the page is as high as its parts together. With 4
    // parts a height of up to 4 inches passes. Dividing the limit keeps the product from
    // overflowing, but Parts must not be 0 when OK arrives.
    if (!event.IsOk() || size.height <= kMaxPageHeight / event.fields[stock_page_dialog::Parts].value)
        return DrtDefaultCallback(event);
    char limit[kNumberTextSize];
    // The message gives the limit of the whole page, not the share of one part.
    DrtFormatMeasure(kMaxPageHeight, kUnitsPerInch, kPlaces, size.flags, limit);
    CstMessage(event.window, MB_OK, DsnFormat(str::StockTooHigh, limit), design_help::TooHigh);
    return DrtRefuseAt(event.window, stock_page_dialog::id::Height);
}

// Copies a level of folders and, by recursion, what is under them; a null `first` ends the
// descent. Templates are left out. A folder that cannot be added is dropped with its subfolders,
// and the copying goes on with its next sibling.
void CopyFolders(const OutlineNode* first, OutlineTree& tree, OutlineNode* parent) {
    for (const OutlineNode* node = first; node; node = node->nextSibling) {
        // Skipping one of these folders also skips everything below it.
        if (!node->IsFolder() || RegIsFavouritesFolder(*node) || RegIsSortedFolder(*node))
            continue;
        if (OutlineNode* copy = TreeAddNode(tree, parent, node->name, nullptr, {}, {}, image::CategoryLeaf))
            CopyFolders(node->firstChild, tree, copy);
    }
}

// The caller owns the tree. It is null when it could not be created, and has no folders when the
// registry has no tree.
OutlineTree* CstCategoryTree() {
    OutlineTree* tree = TreeCreate();
    if (const OutlineTree* registry = RegKind(RegistryId::Templates).tree; tree && registry)
        CopyFolders(registry->firstRoot, *tree, nullptr);
    return tree;
}

// The string that says what is wrong, or 0.
int NameProblem(std::string_view name, std::string_view description) {
    // The first problem found wins, so an empty name with a description of 129 characters is
    // reported as a description that is too long. A name of exactly 32 characters passes.
    if (name.size() > kMaxNameLength)
        return str::StockNameTooLong;
    if (description.size() > kMaxDescriptionLength)
        return str::StockDescriptionTooLong;
    if (name.empty())
        return str::StockNameRequired;
    return name.find('\\') != name.npos ? str::StockNameHasBackslash : 0;
}

// Checks the texts on OK, and otherwise ties the folder list to the check box.
LRESULT CstNameProc(const DialogEvent& event) {
    DialogField& filed = event.fields[stock_name_dialog::Filed];
    if (event.IsOk()) {
        const int problem =
            NameProblem(event.fields[stock_name_dialog::Name].text, event.fields[stock_name_dialog::Description].text);
        if (problem == 0)
            return dialog_reply::Accept;
        CstMessage(event.window, MB_OK, DsnText(problem));
        // The user is taken back to the text that has to change.
        DrtFocusField(event.window, problem == str::StockDescriptionTooLong ? stock_name_dialog::id::Description
                                                                            : stock_name_dialog::id::Name);
        return dialog_reply::Refuse;
    }
    // Picking a folder implies filing the template there, so the box is ticked for the user. A
    // disabled box needs no tick, because CstNameDialog disables it just when there is no base,
    // and has ticked it then.
    if (event.IsCommand() && event.IsFor(stock_name_dialog::Folders) && event.Code() == list_code::SelectionChanged &&
        filed.IsEnabled()) {
        filed.SetChecked(true);
        return dialog_reply::PushChanged;
    }
    return dialog_reply::Nothing;
}

}  // namespace

// Adds the warning icon itself, so `type` needs to name just the buttons.
int CstMessage(HWND owner, UINT type, const std::string& text, int helpContext) {
    return MsgBox(owner, text.c_str(), DsnText(str::StockErrorCaption).c_str(), type | MB_ICONWARNING, helpContext);
}

bool CstPageDialog(HWND owner, StockEditor& editor) {
    const FieldTable fields(AppMainModule, stock_page_dialog::Dialog);
    if (!fields)
        return false;
    SheetHeader& sheet = editor.Header();
    DialogField& size = fields[stock_page_dialog::Size];
    size.width = sheet.width;
    size.height = sheet.height;
    // The field stores the opposite of the sheet's flag, so it is inverted here and again on the
    // way back.
    size.flags.Assign(FieldFlag::Portrait, !sheet.flags.Has(SheetFlag::Landscape));
    fields[stock_page_dialog::Parts].SetValue(sheet.parts);
    // The box knows two states: it is ticked at kMaxSides, and comes back as kMaxSides or 1.
    fields[stock_page_dialog::TwoSided].SetChecked(sheet.sides == kMaxSides);
    if (!fields.Run(owner, CstPageProc))
        return false;

    // Nothing is written to the editor before this point, so a cancelled dialog leaves it as it
    // was.
    sheet.width = size.width;
    sheet.height = size.height;
    sheet.flags.Assign(SheetFlag::Landscape, !size.flags.Has(FieldFlag::Portrait));
    sheet.parts = fields[stock_page_dialog::Parts].value;
    sheet.sides = fields[stock_page_dialog::TwoSided].IsChecked() ? kMaxSides : 1;
    return true;
}

bool CstNameDialog(HWND owner, StockEditor& editor) {
    // Declared before the fields, and so destroyed after them, because the Folders field refers to
    // this tree without owning it.
    const ScopedHandle<OutlineTree*, TreeDestroy> tree(CstCategoryTree());
    const FieldTable fields(AppMainModule, stock_name_dialog::Dialog);
    if (!tree || !fields)
        return false;
    DialogField& folders = fields[stock_name_dialog::Folders];
    DialogField& filed = fields[stock_name_dialog::Filed];
    fields[stock_name_dialog::Name].SetText(editor.name);
    fields[stock_name_dialog::Description].SetText(editor.description);

    // Without a base there is no template to stand beside, so it has to be filed somewhere.
    filed.SetChecked(!editor.hasBase || editor.Header().flags.Has(SheetFlag::ChosenCategory));
    filed.Enable(editor.hasBase);
    // The row is looked up even when the template is not filed; the list then starts without a
    // selection.
    const int row = TplSelectPath(*tree, editor.category.c_str());
    folders.SetTree(tree.Get());
    folders.SetValue(filed.IsChecked() ? row : kNoItem);
    if (!fields.Run(owner, CstNameProc))
        return false;

    editor.name = fields[stock_name_dialog::Name].text;
    editor.description = fields[stock_name_dialog::Description].text;
    editor.Header().flags.Assign(SheetFlag::ChosenCategory, filed.IsChecked());
    // The path is taken from the node while the tree still exists. An unfiled template keeps its
    // former category text.
    if (filed.IsChecked())
        editor.category = TplNodePath(folders.node);
    return true;
}
