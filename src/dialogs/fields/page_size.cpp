#include "dialogs/fields/page_size.h"

#include <algorithm>
#include <new>

#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/fields/controls.h"
#include "dialogs/fields/number_text.h"
#include "dialogs/manager/items.h"
#include "foundation/util.h"
#include "graphics/printing/papers.h"
#include "graphics/printing/printer_names.h"
#include "res/shared_resources.h"
#include "runtime/resources.h"

namespace {

/// Papers are measured in tenths of a millimetre.
constexpr int kPaperUnitsPerInch = 254;
constexpr int kPaperTolerance = 9;
constexpr int kLongestPageInches = 22;
constexpr int kOrientationControls = 3;
constexpr int kSizeTextSize = 80;

int PaperListId(const DialogField& field) {
    return field.id + (field.type == FieldType::OrientedPageSize ? kOrientationControls : 0);
}

int WidthId(const DialogField& field) {
    return PaperListId(field) + 1;
}

int HeightId(const DialogField& field) {
    return PaperListId(field) + 2;
}

int PaperCount(const DialogField& field) {
    return field.papers ? static_cast<int>(field.papers->papers.size()) : 0;
}

bool IsUpright(const DialogField& field) {
    return field.flags.HasAny({FieldFlag::Portrait, FieldFlag::Mixed});
}

std::string LengthText(const DialogField& field, int length) {
    return length == kNoPageLength ? "" : DrtNumberText(field, length);
}

void ShowSize(HWND window, const DialogField& field) {
    DgiSetText(window, WidthId(field), LengthText(field, field.width).c_str());
    DgiSetText(window, HeightId(field), LengthText(field, field.height).c_str());
}

bool Matches(const DialogField& field, int paper, bool upright) {
    if (paper < 0 || paper >= PaperCount(field) || field.width == kNoPageLength || field.height == kNoPageLength)
        return false;
    const auto close = [&](int length, int paperLength) {
        return std::abs(UtilMulDiv(length, kPaperUnitsPerInch, field.scale) - paperLength) <= kPaperTolerance;
    };
    const SIZE size = field.papers->papers[paper].size;
    return close(field.width, upright ? size.cx : size.cy) && close(field.height, upright ? size.cy : size.cx);
}

/// The first paper of the field's size, or else the entry after the papers, which is "Custom".
int FindPaper(const DialogField& field, bool upright) {
    int paper = 0;
    while (paper < PaperCount(field) && !Matches(field, paper, upright))
        ++paper;
    return paper;
}

void FillPapers(const ListControl& list, const PaperList& papers) {
    ListRefill refill(list);
    for (const Paper& paper : papers.papers)
        refill.Add(paper.name);
    char custom[kSizeTextSize];
    AppLoadText(nullptr, shared_str::CustomPaper, custom);
    refill.Add(custom);
}

/// The orientation follows a paper that fits only the other way round.
int ChoosePaper(DialogField& field) {
    const int paper = FindPaper(field, IsUpright(field));
    const int turned = FindPaper(field, !IsUpright(field));
    if (paper < PaperCount(field) || turned == PaperCount(field))
        return paper;
    field.flags.Toggle(FieldFlag::Portrait);
    return turned;
}

void TakePaper(HWND window, DialogField& field, int paper) {
    if (paper < 0 || paper >= PaperCount(field))
        return;
    const auto length = [&](int paperLength) {
        return std::min<int>(UtilMulDiv(paperLength, field.scale, kPaperUnitsPerInch), INT16_MAX);
    };
    const SIZE size = field.papers->papers[paper].size;
    field.width = length(IsUpright(field) ? size.cx : size.cy);
    field.height = length(IsUpright(field) ? size.cy : size.cx);
    ShowSize(window, field);
}

/// An untouched text keeps the length as it is, since the text is rounded.
bool ParseLength(const DialogField& field, const char* text, int& length) {
    return (text[0] && text == LengthText(field, length)) || DrtParseMeasure(text, field.scale, field.flags, length);
}

void TakeTypedSize(HWND window, DialogField& field) {
    char text[kSizeTextSize];
    DgiGetText(window, WidthId(field), text);
    ParseLength(field, text, field.width);
    DgiGetText(window, HeightId(field), text);
    ParseLength(field, text, field.height);

    // Several papers may have one size, so the user's choice stays for as long as it fits.
    const ListControl list = ListControl::Combo(window, PaperListId(field));
    if (PaperCount(field) > 0 && !Matches(field, list.Current(), IsUpright(field)))
        list.SetCurrent(FindPaper(field, IsUpright(field)));
}

bool ReadLength(HWND window, const DialogField& field, int editId, int& length, Messages messages) {
    char text[kSizeTextSize];
    if (DgiGetText(window, editId, text) == 0 && field.flags.Has(FieldFlag::PushedMixed)) {
        length = kNoPageLength;
        return true;
    }
    int typed = length;
    if (!ParseLength(field, text, typed)) {
        DrtRefuseNumber(window, editId, messages);
        return false;
    }
    if (DrtCheckRange(window, nullptr, editId, shared_str::ValueRange, shared_str::ErrorCaption, 0,
                      kLongestPageInches * field.scale, typed, field.scale, field.places, field.flags & kUnitFlags,
                      messages))
        return false;
    length = typed;
    return true;
}

}  // namespace

void DrtPageSizePush(HWND window, DialogField& field) {
    if (field.type == FieldType::PageSize)
        field.flags.Set(FieldFlag::Portrait);
    if (field.IsMixed())
        field.flags.Set(FieldFlag::PushedMixed);
    if (char printer[kPrinterTextSize]; !field.papers && PrnGetCurrent(printer))
        field.papers = new (std::nothrow) PaperList(PrnGetPapers(printer));

    if (PaperCount(field) > 0) {
        const ListControl list = ListControl::Combo(window, PaperListId(field));
        FillPapers(list, *field.papers);
        list.SetCurrent(ChoosePaper(field));
    }
    // Without a printer there is no paper to choose, but the size is still the field's own and must read back.
    ShowSize(window, field);
    if (field.type == FieldType::OrientedPageSize)
        DrtPushChoice(window, field);
}

void DrtPageSizeCommand(HWND window, DialogField& field, int controlId, int code) {
    if (controlId < PaperListId(field) && code == button_code::Clicked)
        DrtChoiceClicked(window, field, controlId);
    else if (controlId == PaperListId(field) && code == combo_code::SelectionChanged)
        TakePaper(window, field, ListControl::Combo(window, controlId).Current());
    else if (controlId > PaperListId(field) && code == edit_code::LostFocus && !field.flags.Has(FieldFlag::Changed))
        TakeTypedSize(window, field);
}

bool DrtPageSizeRead(HWND window, DialogField& field, Messages messages) {
    return ReadLength(window, field, WidthId(field), field.width, messages) &&
           ReadLength(window, field, HeightId(field), field.height, messages);
}

void DrtSwapPageSize(HWND window, DialogField& field) {
    char width[kSizeTextSize];
    char height[kSizeTextSize];
    DgiGetText(window, WidthId(field), width);
    DgiGetText(window, HeightId(field), height);
    DgiSetText(window, WidthId(field), height);
    DgiSetText(window, HeightId(field), width);
    std::swap(field.width, field.height);
}
