// The lists in which objects lie: one for each page, and one for each master page of a layout. A list is doubly
// linked, front-most object first, and owns its objects; unlinking hands an object to the caller.
#pragma once

#include "document/page.h"
#include "document/page_object.h"

struct Document;
struct DocView;

/// Gives a new object its type, its place and its wrap margins, and lets text flow beside it.
void ObjInitShape(ObjectType type, PageObject& object, const RECT& box, int page,
                  const Margins& wrap = Margins::All(kDefaultWrapMargin));

/// Makes a new object a part of the label design that the view works on.
void ObjTakeDesignKeys(PageObject& object, const DocView& view);

bool ObjInViewDesign(const PageObject& object, const DocView& view);

/// Leaves a record that was copied from another in no list, and not selected.
void ObjDetachCopy(PageObject& copy);

/// Frees an object that is in no list, with all that it owns.
void ObjDestroy(Document& doc, PageObject& object);
void ObjDestroyList(Document& doc, PageObject* first);

/// Destroys the entry's objects and guides.
void ObjDestroyPageEntry(Document& doc, PageEntry& entry);

/// The same for each entry of an array, which is then freed.
void ObjDestroyPageLists(Document& doc, PageEntry* entries, int count);

enum class PageList { Own, Master, FacingMaster };

/// Inserts the object behind `after`, or in front of all for null. Fails only when a master page cannot be made.
bool ObjLinkToPage(Document& doc, PageObject& object, PageObject* after, int page, PageList list = PageList::Own);

/// The object keeps its own links, so that a caller can see where it stood.
void ObjUnlinkFromPage(Document& doc, PageObject& object);

/// Anchored objects and group members stay where they are; a master object only remembers the page.
bool ObjMoveToPage(Document& doc, PageObject& object, int page);

/// Null for a page that the document does not have.
PageEntry* ObjPageEntry(const Document& doc, int page);

/// The head of the list of the view's current page.
PageObject* ObjFirstOnPage(const DocView& view);
PageObject* ObjFirstOnMaster(Document& doc, int page);
PageObject* ObjListLast(PageObject* object);

/// The entry whose list holds an object that lies on a page or a master page, or null.
PageEntry* ObjEntryOf(Document& doc, const PageObject& object);

enum class MasterMode { Existing, Create, CreateFacing };

/// The master page that shows on `page` (or on the page facing it), or null.
PageEntry* ObjGetMasterList(Document& doc, int page, MasterMode mode = MasterMode::Existing);
bool ObjMakeMasterList(Document& doc, int page);
/// Takes back the master pages that `ObjMakeMasterList` has just made for `page`, before anything was put on them.
void ObjDropNewMasterList(Document& doc, int page);

/// The page's master page, unless it is one of the leading pages that show none.
PageEntry* ObjShownMasterList(Document& doc, int page);

/// The objects of a list or member chain, for a range-based loop that does not relink them.
class ObjectChain {
public:
    struct Iterator {
        PageObject* object;
        PageObject& operator*() const { return *object; }
        void operator++() { object = object->next; }
        bool operator==(const Iterator&) const = default;
    };

    explicit ObjectChain(PageObject* first, PageObject* end = nullptr) : first_(first), end_(end) {}
    PageObject* First() const { return first_; }
    Iterator begin() const { return {first_}; }
    Iterator end() const { return {end_}; }

private:
    PageObject* first_;
    PageObject* end_;
};
