/*
 * Brings the items of a menu into line with the state of a view. WpmUpdateMenu captures that state
 * once in a MenuContext and passes it with each item to WpmUpdateItem, which first words the item
 * and then applies the tick from IsChecked and the availability from IsEnabled. Some items stand
 * for a whole group: meeting Cut, for instance, also updates Copy, Paste and Paste Special, so
 * those follow only in a menu that holds Cut. Items are mostly addressed by command id; a position
 * matters only for the verb menu of an object.
 */
#include "docwin/menu_state.h"

#include <algorithm>
#include <optional>

#include "dialogs/fields/number_text.h"
#include "dialogs/strips/popup_help.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "docwin/tools.h"
#include "foundation/clipboard.h"
#include "foundation/drives.h"
#include "foundation/undo_slot.h"
#include "foundation/util.h"
#include "graphics/printing/current_printer.h"
#include "objects/editing/selection.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "res/shell.h"
#include "text/char_formatting.h"
#include "text/fields/fields.h"
#include "text/find.h"
#include "text/languages.h"

namespace {

constexpr int kMaxRecentFiles = 4;
constexpr int kMenuTextSize = 81;

// Folds the types into one mask with a bit for each, so that several kinds can be tested with a
// single `&`. The value of a type is its bit number and has to stay below the width of an
// unsigned.
template <typename... Types>
constexpr unsigned KindBits(Types... types) {
    return ((1u << static_cast<int>(types)) | ...);
}

// Goes down into groups at any depth. A group adds its own bit besides those of its members, so a
// group of a line and an ellipse gives three bits.
unsigned KindsIn(const PageObject& object) {
    unsigned kinds = KindBits(object.type);
    if (const GroupObject* group = As<GroupObject>(&object)) {
        for (const PageObject& member : ObjectChain(group->firstMember))
            kinds |= KindsIn(member);
    }
    return kinds;
}

void SetText(HMENU menu, int id, const char* text) {
    AppModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING, id, text);
}

// The wording and the availability are decided apart: the text falls back to the one for nothing
// to undo when UndoMenuText yields none, while the item is enabled by the presence of an undo
// slot.
void UpdateUndo(HMENU menu) {
    char text[kMenuTextSize];
    if (UndoMenuText(text) > 0)
        SetText(menu, cmd::Undo, text);
    else
        WpmSetItemText(menu, str::CannotUndo, cmd::Undo);
    WpmEnableItem(menu, cmd::Undo, UndoGetSlot() != nullptr);
}

struct CopyTexts {
    int copy, cut;
};

// CopyItem and CutItem are returned only when there is nothing to copy. UpdateClipboardItems
// relies on that to grey both commands, so a real selection must not be given these two texts.
CopyTexts CopyTextsFor(const MenuContext& context) {
    const DocView& view = *context.view;
    if (context.textMode ? !view.HasRange() : !view.currentObject)
        return {str::CopyItem, str::CutItem};
    if (context.textMode)
        return {str::CopyTextItem, str::CutTextItem};
    return view.selectedCount > 1 ? CopyTexts{str::CopyObjectsItem, str::CutObjectsItem}
                                  : CopyTexts{str::CopyObjectItem, str::CutObjectItem};
}

// PasteItem means that the held content cannot go where the user is working. Text held while
// objects are being worked on gives it, unless the clipboard has a leading object, which can be
// pasted as an object.
int HeldPasteText(bool textMode) {
    const DocClipboard& clipboard = WpvClipboard();
    switch (clipboard.kind) {
    case ClipKind::Text:
        return textMode ? str::PasteTextItem : clipboard.leadingObject ? str::PasteObjectItem : str::PasteItem;
    case ClipKind::Object: return str::PasteObjectItem;
    case ClipKind::ObjectList: return str::PasteObjectsItem;
    default: return str::PasteItem;
    }
}

void UpdateClipboardItems(HMENU menu, const MenuContext& context) {
    int paste = str::PasteItem;
    bool special = false;
    // The program's own clipboard is asked first, since it tells what kind of content is held.
    // Only when it is not ours do the system formats decide, and in text mode plain text goes
    // before a picture.
    if (WpvClipIsOurs(WpvModule().clipboardFormat)) {
        paste = HeldPasteText(context.textMode);
    } else if (context.textMode && ClipHasFormat(CF_TEXT)) {
        paste = str::PasteTextItem;
    } else if (WpvSystemClipboardHasPicture() || (!context.textMode && CntCanPaste(kPictureFormats))) {
        paste = str::PasteObjectItem;
        // Paste Special is offered only for a foreign picture while objects, not text, are being
        // worked on.
        special = !context.textMode;
    }

    const CopyTexts texts = CopyTextsFor(context);
    WpmSetItemText(menu, texts.cut, cmd::Cut);
    WpmSetItemText(menu, texts.copy, cmd::Copy);
    WpmSetItemText(menu, paste, cmd::Paste);
    // The chosen texts double as flags: the neutral wording stands for nothing to cut, copy or
    // paste. With two objects selected, `copy` is CopyObjectsItem, which differs from CopyItem, so
    // Cut and Copy are enabled.
    WpmEnableItem(menu, cmd::Cut, texts.copy != str::CopyItem);
    WpmEnableItem(menu, cmd::Copy, texts.copy != str::CopyItem);
    WpmEnableItem(menu, cmd::Paste, paste != str::PasteItem);
    WpmEnableItem(menu, cmd::PasteSpecial, special);
}

void UpdateOrderItems(HMENU menu, const DocView& view) {
    // Objects that stand at that end already would not move: the item is not offered.
    const bool enable = WpmCanReorder(view);
    WpmEnableItem(menu, cmd::BringToFront, enable && ObjCanReorder(view, Reorder::ToFront));
    WpmEnableItem(menu, cmd::SendToBack, enable && ObjCanReorder(view, Reorder::ToBack));
}

void UpdateZoomItems(HMENU menu, const DocView& view) {
    constexpr int kFullSize = 100;
    int checked = cmd::CustomZoom;
    // The zoom is compared as a percentage and not as a raw value. A view at kZoomActualSize gives
    // 100 and ticks Actual Size; one at half that value gives 200 and falls to Custom Zoom. Fit
    // Page is tested first, so a page that happens to fit at full size still counts as fitted.
    if (view.zoomMode == ZoomMode::FitPage)
        checked = cmd::FitPage;
    else if (view.zoomMode == ZoomMode::Explicit && UtilMulDiv(kZoomActualSize, kFullSize, view.zoom) == kFullSize)
        checked = cmd::ActualSize;
    for (int id : {cmd::ActualSize, cmd::FitPage, cmd::FitWidth, cmd::CustomZoom})
        WpmCheckItem(menu, id, id == checked);
}

void UpdateStyleItems(HMENU menu, const MenuContext& context) {
    const CharFormat& format = context.view->caretCharFormat;
    const auto update = [&](int id, BitField field, int value) {
        // A selection whose characters differ in this field has no single value, so the item is
        // left without a tick.
        WpmCheckItem(menu, id, !format.IsMixed(field) && format.Get(field) == value);
        WpmEnableItem(menu, id, context.textMode);
    };
    update(cmd::Bold, char_bits::Weight, kWeightBold);
    update(cmd::Italic, char_bits::Italic, 1);
    // Both underline items read the same field against different values, so at most one of them is
    // ticked.
    update(cmd::Underline, char_bits::Underline, kUnderlineContinuous);
    update(cmd::WordUnderline, char_bits::Underline, kUnderlineWords);
}

// Like the character looks, the alignments apply to text only: with objects selected they would do nothing.
void UpdateAlignmentItems(HMENU menu, const MenuContext& context) {
    const ParaFormat& format = context.view->caretParaFormat;
    // Relies on the alignment commands having consecutive ids in the order of the alignment
    // values: AlignLeft compares with 0, the next id with 1, and so on to Justify. A new command
    // id between them would shift the ticks.
    for (int id = cmd::AlignLeft; id <= cmd::Justify; ++id) {
        WpmCheckItem(menu, id,
                     !format.IsMixed(para_bits::Alignment) && format.Get(para_bits::Alignment) == id - cmd::AlignLeft);
        WpmEnableItem(menu, id, context.textMode);
    }
}

void UpdateOutlineItems(HMENU menu, const MenuContext& context) {
    using enum ObjectType;
    // With nothing selected they edit what new objects get.
    const unsigned selected = context.textMode ? KindBits(TextFrame) : WpmSelectedKinds(*context.view);
    // An empty mask becomes all ones, which enables the three items below. In text mode the mask
    // is just the text frame, so Shades and Borders are offered and Lines is not.
    const unsigned kinds = selected != 0 ? selected : ~0u;
    WpmEnableItem(menu, cmd::Shades, kinds & KindBits(TextFrame, Rectangle, Ellipse, Ole));
    WpmEnableItem(menu, cmd::Borders, kinds & KindBits(TextFrame, Picture, Ole));
    WpmEnableItem(menu, cmd::Lines, kinds & KindBits(Line, Rectangle, Ellipse));
}

// The properties need a current object and no multiple selection. The verbs and the links are
// touched only when the document has a container; without one those items keep their state.
void UpdateObjectItems(HMENU menu, int id, int position, const MenuContext& context) {
    const DocView& view = *context.view;
    WpmEnableItem(menu, id, view.currentObject && view.selectedCount <= 1);
    const ContainerDocument* container = context.document->container;
    if (!container)
        return;
    // Verbs are offered for a single OLE object. For any other selection the null node is passed
    // on, so that the verb menu is still brought up to date.
    const OleObject* object = view.selectedCount == 1 ? As<OleObject>(view.currentObject) : nullptr;
    // The verb menu takes the place right after the properties item, so nothing is done when the
    // properties item is the last one in the menu.
    if (position + 1 < GetMenuItemCount(menu))
        CntAddVerbMenu(object ? object->node : nullptr, menu, position + 1, cmd::FirstVerb, cmd::LastVerb,
                       cmd::ConvertObject);
    WpmEnableItem(menu, cmd::ObjectLinks, CntCountLinks(*container) > 0);
}

/// For the items that only show a setting.
std::optional<bool> IsChecked(int id, const MenuContext& context) {
    // An empty result means that the item has no tick to keep, and WpmUpdateItem then leaves its
    // tick alone. That differs from false, which removes it.
    const Document& document = *context.document;
    switch (id) {
    case cmd::ShowSpeedTools: return FrameShowsStrip(FrameStrip::SpeedTools);
    case cmd::ShowControlStrip: return FrameShowsStrip(FrameStrip::Control);
    case cmd::ShowStatusStrip: return FrameShowsStrip(FrameStrip::Status);
    case cmd::PopupHelp: return PopHelpIsOn();
    case cmd::TipsAtStartup: return TipIsOn();
    case cmd::PicturePlaceholders: return document.flags.Has(DocFlag::PicturePlaceholders);
    case cmd::TextTool: return context.textMode;
    case cmd::SelectTool: return !context.textMode;
    case cmd::ParagraphMarks: return context.view->flags.Has(ViewFlag::ParagraphMarks);
    case cmd::FieldCodes: return document.flags.Has(DocFlag::ShowFieldCodes);
    case cmd::SnapToGrid: return document.snapToGrid;
    case cmd::SnapToGuides: return document.snapFlags.Has(SnapFlag::Guides);
    case cmd::LockGuides: return document.flags2.Has(DocFlag2::NoGuideHits);
    default: return std::nullopt;
    }
}

/// For the items that are not always available.
std::optional<bool> IsEnabled(int id, const MenuContext& context) {
    const DocView& view = *context.view;
    switch (id) {
    // The module's band stands in as reference context when there is no printer, so equality means
    // there is nothing to print on.
    case cmd::Print: return PrnReferenceContext != WpvModule().band;
    case cmd::Send: return MailAvailable();
    case cmd::PageSetup: return context.mainFlow;
    case cmd::FindNext: return context.textMode && FndHasSearched();
    case cmd::SpellCheck: return context.textMode && LngSpellerAvailable();
    // While text is edited outside the main flow, a page break needs a flow of more than one area.
    case cmd::InsertPage: return !context.textMode || context.mainFlow || context.activeFlow->areaCount > 1;
    case cmd::Ungroup:
        return view.tool != Tool::GroupSelect && view.tool != Tool::GroupLink && view.selectedCount == 1 &&
               As<GroupObject>(view.currentObject);
    case cmd::MovePage:
    case cmd::CopyPage:
    case cmd::DeletePage: return !context.textMode;
    case cmd::Find:
    case cmd::Replace:
    case cmd::GoTo:
    case cmd::ResetToParagraph:
        return context.textMode &&
               FmtCanReapplyCharFormat(*context.document, *context.view, FormatSource::ParagraphDefault);
    case cmd::ResetToStyle:
        return context.textMode &&
               FmtCanReapplyCharFormat(*context.document, *context.view, FormatSource::StyleDefault);
    case cmd::FormatCharacter:
    case cmd::FormatParagraph:
    case cmd::FormatBullets:
    case cmd::FormatSection:
    case cmd::FormatTabs:
    case cmd::FormatDropCap:
    case cmd::FormatOutline:
    case cmd::Field:
    case cmd::InsertBreak:
    case cmd::InsertSymbol:
    case cmd::InsertMergeField:
    case cmd::InsertPicture:
    case cmd::WordCount: return context.textMode;
    default: return std::nullopt;
    }
}

/// A path without the current folder, when it lies in that.
const char* Shortened(const char* path) {
    char folder[kPathSize] = "";
    PathGetCurrentDir(folder);
    if (!TextIn(folder).ends_with('\\'))
        AppendText(folder, "\\");
    const std::string_view prefix = TextIn(folder);
    return EqualNoCase(std::string_view(path).substr(0, prefix.size()), prefix) ? path + prefix.size() : path;
}

}  // namespace

void WpmUpdateMenu(DocView& view, HMENU menu) {
    MenuContext context;
    WpmInitState(view, context);
    // Runs from the last item to the first, because updating an item can add or remove items after
    // it, as the recent files and the verb menu do. The positions still to be visited stay valid
    // that way.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        WpmUpdateItem(menu, static_cast<int>(GetMenuItemID(menu, position)), position, context);
}

void WpmInitState(DocView& view, MenuContext& context) {
    // The values follow the order of the members in MenuContext; the two have to be changed
    // together.
    context = {view.activeFlow == &view.document->mainFlow,
               view.EditsText(),
               view.tool == Tool::Select,
               view.document,
               view.activeFlow,
               &view};
}

// The switch words items and updates groups; the ticks and availability of single items follow
// below it. An id that appears in none of the three places passes through without effect.
void WpmUpdateItem(HMENU menu, int id, int position, const MenuContext& context) {
    DocView& view = *context.view;
    switch (id) {
    case cmd::Undo: UpdateUndo(menu); break;
    case cmd::Exit: WpvAddRecentFiles(menu); break;
    case cmd::Cut: UpdateClipboardItems(menu, context); break;
    case cmd::BringToFront: UpdateOrderItems(menu, view); break;
    case cmd::ActualSize: UpdateZoomItems(menu, view); break;
    case cmd::Italic: UpdateStyleItems(menu, context); break;
    case cmd::AlignLeft: UpdateAlignmentItems(menu, context); break;
    case cmd::Lines: UpdateOutlineItems(menu, context); break;
    case cmd::ObjectProperties:
    case cmd::ContextProperties: UpdateObjectItems(menu, id, position, context); break;
    case cmd::FindNext: WpmSetItemText(menu, FndLastWasReplace() ? str::ReplaceNextItem : str::FindNextItem, id); break;
    case cmd::Field:
        WpmSetItemText(menu, FldCodeAtSelection(view) ? str::EditFieldItem : str::InsertFieldItem, id);
        break;
    case cmd::InsertPage: WpmSetItemText(menu, context.textMode ? str::PageBreakItem : str::PageItem, id); break;
    }
    // A new text resets the item's state, so the state comes last.
    if (const std::optional<bool> checked = IsChecked(id, context))
        WpmCheckItem(menu, id, *checked);
    if (const std::optional<bool> enabled = IsEnabled(id, context))
        WpmEnableItem(menu, id, *enabled);
}

bool WpmCanReorder(const DocView& view) {
    return WpvWorksOnObjects(view) && view.selectedCount > 0 && view.currentObject && !view.currentObject->IsAnchored();
}

void WpmEnableItem(HMENU menu, int id, bool enable) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void WpmCheckItem(HMENU menu, int id, bool check) {
    CheckMenuItem(menu, id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

// When the string cannot be loaded, the item keeps the text that it has.
void WpmSetItemText(HMENU menu, int stringId, int id) {
    char text[kMenuTextSize];
    if (AppLoadText(AppMainModule, stringId, text) > 0)
        SetText(menu, id, text);
}

// Only selected objects of the scope count, but a selected group brings in the kinds of its
// members even though these are not selected themselves. The result is 0 when nothing is selected.
unsigned WpmSelectedKinds(DocView& view) {
    unsigned kinds = 0;
    for (const PageObject& object : ObjSelectionScope(view)) {
        if (object.state.selected)
            kinds |= KindsIn(object);
    }
    return kinds;
}

void WpvAddRecentFiles(HMENU menu) {
    const int count = std::min(AppRecentCount(), kMaxRecentFiles);
    // With no recent files the menu is left as it is, so no separator is added with nothing below
    // it.
    if (count == 0)
        return;
    bool hadItems = false;
    // Removes all four possible entries, since the list may have been longer at the last opening.
    // `|=` still calls DeleteMenu after a first success, which a short-circuiting `||` would not.
    for (int i = 0; i < kMaxRecentFiles; ++i)
        hadItems |= DeleteMenu(menu, cmd::FirstRecentFile + i, MF_BYCOMMAND) != FALSE;
    // If an entry was there, its separator still is; adding one each time would pile them up.
    if (!hadItems)
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);

    for (int i = 0; i < count; ++i) {
        // An ampersand is written twice to be shown in a menu, so a path made up of them needs
        // double the room. `text` adds space for the number in front.
        char name[2 * kPathSize];
        char text[sizeof name + kNumberTextSize];
        WpvEscapeAmpersands(Shortened(AppRecentPath(i)), name);
        // The single ampersand makes the digit the access key: the first file reads "&1 NAME" and
        // opens with 1.
        FormatText(text, "&%d %s", i + 1, name);
        AppendMenuA(menu, MF_STRING, cmd::FirstRecentFile + i, text);
    }
}
