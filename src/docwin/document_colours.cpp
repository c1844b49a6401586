/*
 * Connects a dialog's colour list to a document's colour table. WpvBindColours hands the field the
 * current rows, with WpvAcceptColours as callback and the document as its data; the callback later
 * replaces the table and updates what shows it.
 */
#include "docwin/document_colours.h"

#include <algorithm>
#include <span>

#include "dialogs/fields/value_helpers.h"
#include "document/doc_view.h"
#include "document/document.h"
#include "docwin/idle.h"
#include "docwin/table_copy.h"
#include "docwin/view.h"
#include "foundation/memory.h"
#include "platform/base/text.h"

namespace {

// The order counts as well: the same colours in another order are a change.
bool SameColours(std::span<const NamedColour> a, std::span<const NamedColour> b) {
    return std::ranges::equal(a, b, [](const NamedColour& x, const NamedColour& y) {
        return TextIn(x.name) == TextIn(y.name) && x.colour == y.colour;
    });
}

}  // namespace

void WpvBindColours(DialogField& field, Document& doc) {
    DrtBindColourList(field, doc.colours.entries, doc.colours.count, WpvAcceptColours, AsParam(&doc));
}

NamedColour* WpvAcceptColours(NamedColour* entries, int count, intptr_t data) {
    Document& document = *PointerFrom<Document>(data);
    const DocTable<NamedColour>& before = document.colours;
    // Compared before the copy, which overwrites the table that `before` refers to.
    const bool changed = !SameColours({entries, static_cast<size_t>(count)}, {before.begin(), before.end()});
    // On failure the edited list is not freed here.
    if (!WpvCopyTable(document, {entries, count}, document.colours))
        return nullptr;
    MemFree(entries);
    if (changed) {
        document.modified = true;
        for (const DocView* view = document.views; view; view = view->nextInDocument)
            WpvRepaint(*view);
        // The strip's rows stand for colours by their order, so the whole list is filled anew.
        WpvScheduleStripFill();
    }
    return document.colours.entries;
}
