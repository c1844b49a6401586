// The boxes of forms and print layouts. A text frame that reads "=DBDATA3" shows the value of the third field, and one
// that reads "=DBTITLE3" its title; any other is a caption.
//
// The database's own objects always keep those codes. What is shown or printed is a copy in another document.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "database/database.h"
#include "objects/page_lists.h"

/// Puts copies of an area's objects on the first page of the view's document, laid out.
std::optional<ObjectChain> DbCopyArea(const DatabaseDocument& database, const AreaObjectList& area, DocView& view);

/// The boxes among the objects, in reading order, in the object heap of `doc`; nothing when memory runs out.
std::optional<std::span<BoxLink>> DbLinkBuild(const DatabaseDocument& database, Document& doc, ObjectChain objects);
/// Gives the boxes the outlines that the preferences ask for.
void DbLinkRefreshLook(std::span<const BoxLink> links);

/// Shows the titles, and empties the data boxes.
bool DbLinkShow(const DatabaseDocument& database, DocView& view, std::span<const BoxLink> links);
/// Fills the data boxes from the table's buffers, up to one whose value has no text.
bool DbLinkShowRecord(const DatabaseDocument& database, DocView& view, std::span<const BoxLink> links,
                      const TableRecordView& record);

std::string_view DbBoxText(const TextFlow& box);
bool DbSetBoxText(DocView& view, TextFlow& box, std::string_view text);
