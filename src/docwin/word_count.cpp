/*
 * Counts the text of the active flow and shows the figures in a dialog. The flow is laid out
 * first, since lines are counted from its laid-out pieces; then each paragraph is scanned for
 * characters and words. The counts live in `WpvWordCount` and are lent to the dialog while it
 * runs.
 */
#include "docwin/word_count.h"

#include <cctype>

#include "dialogs/fields/number_text.h"
#include "dialogs/fields/runtime.h"
#include "dialogs/manager/items.h"
#include "document/document.h"
#include "document/inline_codes.h"
#include "foundation/date.h"
#include "platform/base/text.h"
#include "res/docwin.h"
#include "runtime/modules.h"
#include "text/layout.h"

namespace {

void CountWords(const Paragraph& paragraph, TextCounts& counts) {
    // Starts afresh in each paragraph, so a paragraph's end also ends a word.
    bool inWord = false;
    for (int offset = 0; offset < paragraph.length; offset += ParUnitSize(paragraph, offset)) {
        const char byte = paragraph.text[offset];
        // Skipped without ending the word, so a word with a change of format inside it counts
        // once.
        if (byte == kFormatCode || byte == kOptionalHyphen)
            continue;
        counts.characters += byte != kLineBreak;
        if (byte == kAnchorCode || byte == kFieldCode) {
            // Counts as a word unless it adjoins one in front: "abc" and a field make one word, a
            // field and then "abc" two.
            counts.words += !inWord;
        } else if (std::isspace(byte)) {
            inWord = false;
        } else if (!inWord && (byte != '\'' || IsCharAlphaNumericA(paragraph.text[offset + 1]))) {
            ++counts.words;
            inWord = true;
        }
    }
}

void ShowCount(HWND dialog, int id, int count) {
    char text[kNumberTextSize];
    FormatText(text, "%d", count);
    DateGroupDigits(text, sizeof text - 1);
    DgiSetText(dialog, id, text);
}

LRESULT WordCountProc(const DialogEvent& event) {
    if (event.message == WM_INITDIALOG) {
        namespace id = word_count_dialog::id;
        const TextCounts& counts = event.State<TextCounts>();
        ShowCount(event.window, id::Characters, counts.characters);
        ShowCount(event.window, id::Words, counts.words);
        ShowCount(event.window, id::Lines, counts.lines);
        ShowCount(event.window, id::Paragraphs, counts.paragraphs);
        ShowCount(event.window, id::Pages, counts.pages);
    }
    return DrtDefaultCallback(event);
}

}  // namespace

void WpvCountText(const TextFlow& flow, TextCounts& counts) {
    for (const Paragraph* paragraph = flow.first; paragraph && !paragraph->IsEnd(); paragraph = paragraph->next) {
        // Empty paragraphs are left out here, but their lines count.
        counts.paragraphs += paragraph->length > 0;
        for (const TextLine& piece : paragraph->Lines())
            counts.lines += piece.flags.Has(LineFlag::LineStart);
        CountWords(*paragraph, counts);
    }
}

void WpvWordCount(Document& document, DocView& view) {
    TextFlow& flow = *view.activeFlow;
    LayRunFlow(flow, view);
    TextCounts counts{.pages = flow.IsMain() ? document.pageCount : 0};
    WpvCountText(flow, counts);
    if (const FieldTable fields{AppMainModule, word_count_dialog::Dialog})
        fields.Run(view.window, WordCountProc, &counts);
}
