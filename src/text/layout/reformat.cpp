// Laying objects and whole documents out again after a change that concerns all text: printer, styles, merge record.
#include "document/frame_busy.h"
#include "docwin/scrolling.h"
#include "objects/effects/field_escapes.h"
#include "objects/page_lists.h"
#include "objects/painting/page_mapping.h"
#include "objects/pictures/merge_picture.h"
#include "res/text.h"
#include "text/layout.h"

namespace {

// Lays out objects and main text again, stopping at the first failure. Both the document-wide and
// the visible-page paths go through LayReformatObject, which handles frames, merge pictures,
// effects and groups by kind. The document path takes masters, then pages, then runs the main flow
// to its end, while the visible path only queues the main flow and leaves the rest to later steps.
bool LayReformatObjectList(DocView& view, PageObject* first) {
    for (PageObject& object : ObjectChain(first)) {
        if (!LayReformatObject(view, object, Reformat::All))
            return false;
    }
    return true;
}

}  // namespace

bool LayReformatObject(DocView& view, PageObject& object, Reformat extent) {
    if (auto* frame = As<TextFrame>(&object); frame && frame->flow) {
        // With any other extent, only work that is already pending gets finished; a complete flow
        // is left as it is.
        if (extent == Reformat::All && !LayInvalidateFrom(*frame->flow, nullptr, kRebuildNow))
            return false;
        return LayRunFlow(*frame->flow, view);
    }
    if (auto* picture = As<PictureObject>(&object); picture && picture->mergeField) {
        PctUpdateMergePicture(*view.document, *picture);
        view.document->flags2.Set(DocFlag2::MergeFields);
    }
    // An effect expands its fields whenever it is drawn, but printing asks beforehand whether there are any.
    if (auto* shaped = As<EffectObject>(&object); shaped && shaped->effect.text)
        return TfxExpandFields(*view.document, shaped->effect.text, shaped->effect.expandedText);
    // Members get the same extent, and nested groups are reached by recursion.
    if (auto* group = As<GroupObject>(&object)) {
        for (PageObject& member : ObjectChain(group->firstMember)) {
            if (!LayReformatObject(view, member, extent))
                return false;
        }
    }
    return true;
}

bool LayReformatDocument(Document& doc, DocView& view) {
    for (PageLayout& pageLayout : doc.pageLayouts) {
        for (const PageEntry& master : std::span(pageLayout.masters, pageLayout.masterCount)) {
            if (!LayReformatObjectList(view, master.first))
                return false;
        }
        pageLayout.masterFramesPage = 0;
    }
    for (int page = 0; page < doc.pageCount; ++page) {
        if (!LayReformatObjectList(view, doc.pages[page].first))
            return false;
    }
    // Returns only when the whole main text is laid out, which can take long.
    return LayInvalidateFrom(doc.mainFlow, nullptr, kRebuildNow) && LayRunFlow(doc.mainFlow, view);
}

bool LayReformatVisiblePages(DocView& view) {
    const FrameBusyScope busy(str::Working);
    Document& doc = *view.document;
    // Starts at the top page and ends at the first one below the window: with 3 on top and 5
    // below, pages 3 and 4 are done.
    const int first = WpvTopPageIndex(view);
    for (int page = first; page < doc.pageCount && RndIsPageVisible(doc.mainFlow, view, page) != AreaVisibility::Below;
         ++page) {
        if (!LayReformatObjectList(view, doc.pages[page].first))
            return false;
    }
    // The page index serves as the area index here. An area without a start paragraph needs no
    // main text. If the flow is still pending, it restarts from its beginning instead of from this
    // recorded position.
    const TextPos& start = doc.mainFlow.areas[first].start;
    return !start.paragraph ||
           LayInvalidateFrom(doc.mainFlow, doc.mainFlow.IsPending() ? nullptr : &start, kRebuildNow);
}
