#include "database/forms/boxes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "database/preferences.h"
#include "database/records/fields.h"
#include "document/document.h"
#include "docwin/object_copy.h"
#include "docwin/selection.h"
#include "docwin/undo.h"
#include "docwin/view.h"
#include "objects/allocation.h"
#include "objects/frames/flows.h"
#include "objects/object_layout.h"
#include "text/layout.h"
#include "text/paragraphs.h"

namespace {

constexpr std::pair<std::string_view, BoxKind> kCodes[] = {{"=DBDATA", BoxKind::Data}, {"=DBTITLE", BoxKind::Title}};

void CollectFrame(TextFrame& frame, int fieldCount, std::vector<BoxLink>& links) {
    const std::string_view text = DbBoxText(*frame.flow);
    if (text.empty())
        return;
    frame.options.outline = FrameOutline::None;
    for (const auto& [code, kind] : kCodes) {
        const long number = text.starts_with(code) ? std::strtol(text.data() + code.size(), nullptr, 10) : 0;
        if (number >= 1 && number <= fieldCount)
            links.push_back({frame.flow, kind, static_cast<int>(number - 1), frame.x, frame.y});
    }
}

/// False for an object that holds no boxes, at which the walk of the groups around it ends.
bool Collect(PageObject& object, int fieldCount, std::vector<BoxLink>& links) {
    if (auto* frame = As<TextFrame>(&object)) {
        CollectFrame(*frame, fieldCount, links);
        return true;
    }
    const auto* group = As<GroupObject>(&object);
    for (PageObject& member : ObjectChain(group ? group->firstMember : nullptr)) {
        if (!Collect(member, fieldCount, links))
            return false;
    }
    return group != nullptr;
}

}  // namespace

std::optional<ObjectChain> DbCopyArea(const DatabaseDocument& database, const AreaObjectList& area, DocView& view) {
    Document& doc = *view.document;
    // Each area goes in front of those before it, so that its chain keeps its end.
    PageObject* end = doc.pages[0].first;
    PageObject* last = nullptr;
    for (PageObject& object : ObjectChain(area.first)) {
        PageObject* copy = WpvCopyObject(doc, *database.document, object, true);
        if (!copy || !ObjLinkToPage(doc, *copy, last, 0) || !ObjUpdateLayout(doc, *copy, 0, ObjectUpdate::Relayout) ||
            !LayReformatObject(view, *copy, Reformat::All))
            return std::nullopt;
        last = copy;
    }
    return ObjectChain(doc.pages[0].first, end);
}

std::optional<std::span<BoxLink>> DbLinkBuild(const DatabaseDocument& database, Document& doc, ObjectChain objects) {
    std::vector<BoxLink> found;
    for (PageObject& object : objects)
        Collect(object, static_cast<int>(database.fields.size()), found);
    std::ranges::stable_sort(found, {}, [](const BoxLink& link) { return std::pair(link.top, link.left); });
    DbLinkRefreshLook(found);

    BoxLink* links = ObjNew<BoxLink>(doc, found.size());
    if (!links)
        return std::nullopt;
    return std::span(links, std::ranges::copy(found, links).out);
}

void DbLinkRefreshLook(std::span<const BoxLink> links) {
    for (const BoxLink& link : links) {
        if (link.kind == BoxKind::Data)
            TfrFlowOwner(*link.flow)->options.outline = DbPrefs.forms3D ? FrameOutline::Sunken : FrameOutline::Thin;
    }
}

bool DbLinkShow(const DatabaseDocument& database, DocView& view, std::span<const BoxLink> links) {
    return std::ranges::all_of(links, [&](const BoxLink& link) {
        return DbSetBoxText(view, *link.flow, link.kind == BoxKind::Title ? database.fields[link.field].title : "");
    });
}

bool DbLinkShowRecord(const DatabaseDocument& database, DocView& view, std::span<const BoxLink> links,
                      const TableRecordView& record) {
    return std::ranges::all_of(links, [&](const BoxLink& link) {
        if (link.kind != BoxKind::Data)
            return true;
        const FieldDisplay& field = database.fields[link.field];
        const auto text = DbFieldToText(DbFieldShape(database, field), record.buffers[field.tableField]);
        return text && DbSetBoxText(view, *link.flow, *text);
    });
}

std::string_view DbBoxText(const TextFlow& box) {
    return box.first && box.first->text ? std::string_view(box.first->text, box.first->length) : "";
}

bool DbSetBoxText(DocView& view, TextFlow& box, std::string_view text) {
    if (text == DbBoxText(box))
        return true;
    const ViewDc context(view);
    // Both the undo of typing and the selection name places in the text that goes.
    UndForgetDocument(*view.document);
    const bool hasCaret = view.activeFlow == &box;
    if (hasCaret)
        WpvSetSelectionShown(view, false);
    const bool replaced = ParReplaceText(*box.first, 0, box.first->length, text);
    if (hasCaret)
        WpvPutCaret(view, *box.first, 0);
    const bool laidOut = LayReformatObject(view, *box.owner, Reformat::All);
    if (view.window)
        ObjInvalidate(view, *box.owner);
    if (hasCaret)
        WpvSetSelectionShown(view, true);
    return replaced && laidOut;
}
