// Groups: objects that hold others and move them as one. Members may be tied to each other by links between their
// edges, which are solved again whenever one of them changes.
#pragma once

#include "document/page_object.h"

struct Document;

/// Puts the object behind `predecessor` in the member chain, or at its head. The caller keeps the count.
void GrpAddMember(GroupObject& group, PageObject& object, PageObject* predecessor);

/// Takes the member out of the chain; `withTable` also out of the table and the count.
void GrpRemoveMember(GroupObject& group, PageObject& member, bool withTable);

/// The outermost group that holds the object, or null for an object that is no member.
GroupObject* GrpOutermostGroup(const PageObject* object);

/// The index of the object's entry, or -1.
int GrpFindMember(const GroupMemberEntry* table, int count, const PageObject* object);

/// Fills a table with links that leave every member as it is.
void GrpFillMemberTable(const GroupObject& group, GroupMemberEntry* table, int count);

/// Gives all members, nested ones too, the design keys, and sets or clears `flags`. Clearing also frees their slots.
void GrpSetMemberKeys(GroupObject& group, int designIndex, int blockIndex, FlagSet<DesignFlag> flags, bool set);

/// Makes the members follow the group's box.
void GrpMoveMembers(Document& doc, GroupObject& group, int page, bool redraw);

/// Solves the links, and fits the group's box to its members.
void GrpUpdateBounds(Document& doc, GroupObject& group);
void GrpSolveLinks(Document& doc, GroupObject& group);

/// A copy for `target` that is in no list.
GroupObject* GrpCopy(Document& target, Document& source, const GroupObject& group, bool withFlow);

/// Frees the members and the table, but not the group's own record.
void GrpDestroy(Document& doc, GroupObject& group);
