// The record behind every open design, template and database document.
//
// Everything that it points to, its views apart, lies in its own heaps and goes with them. Lengths are in 1/1200 inch.
#pragma once

#include "document/border.h"
#include "document/formats.h"
#include "document/page.h"
#include "document/page_object.h"
#include "document/paint.h"
#include "document/text_flow.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

struct AccelTable;
struct Brush;
struct ContainerDocument;
struct DesignRecord;
struct DocView;
struct DrawContext;
struct FileStream;
struct MemHeap;
struct MergeSource;
struct NamedColour;

/// One block of the document's table heap. It moves when it grows: keep indexes, not references, across an interning.
template <typename Entry>
struct DocTable {
    Entry* entries;
    int count;

    Entry& operator[](int index) const { return entries[index]; }
    bool Has(int index) const { return index >= 0 && index < count; }
    Entry* begin() const { return entries; }
    Entry* end() const { return entries + count; }
};

enum class SectionFlag : uint16_t {
    RestartsNumbering = 0x0001,
    NoColumnBreaks = 0x0010,
    Free = 0x8000,
};

struct SectionEntry {
    FlagSet<SectionFlag> flags;
    int16_t number;
};

enum class DocFlag : uint16_t {
    UserInfoFields = 0x0001,
    NoMainFlow = 0x0004,  ///< Clicks and the caret never reach the main flow.
    PicturePlaceholders = 0x0008,
    FileNameFields = 0x0010,
    Transient = 0x0020,        ///< Never taken over from a file.
    PicturesDropped = 0x0020,  ///< The running print job leaves the pictures out.
    AutoDateFields = 0x0040,
    ShowFieldCodes = 0x0080,
    ShowMergeData = 0x0100,
    MergeFirstRecord = 0x0200,  ///< The first-record option of the merge source.
    DateFields = 0x0400,
    RefreshDates = 0x0800,  ///< These two hold for the layout that is running.
    RefreshUserInfo = 0x2000,
    NeedsRelayout = 0x4000,  ///< The stored lines were made with other fonts, or for another printer.
    NearestFrame = 0x8000,   ///< A point that misses every frame goes to the nearest one.
};

enum class DocFlag2 : uint16_t {
    CounterFields = 0x0001,
    MergeFields = 0x0002,
    OwnDevice = 0x0004,  ///< `refDevice` belongs to the document.
    NoMasterHits = 0x0008,
    NoGuideHits = 0x0010,
    SavingCopy = 0x0020,
    Loading = 0x8000,
};

enum class DocKind : uint16_t { Plain = 1, Design = 2, Database = 3 };

enum class DocLayoutState : uint8_t {
    Idle = 0,
    Visible = 2,     ///< Laying out what the view shows; each new line is painted at once.
    Painting = 3,    ///< The page is painted band by band.
    Background = 4,  ///< Laying out the rest.
};

enum class SnapFlag : uint8_t { Guides = 0x01, Centres = 0x02 };

/// A page and its margins.
struct PageSetup {
    RECT page;
    Margins margins;
};

/// Letter paper, on which new documents begin.
inline constexpr RECT kLetterPage = {0, 0, 10200, 13200};

/// The same with margins of one inch.
inline constexpr PageSetup kDefaultPage = {kLetterPage, Margins::All(1200)};

/// What the horizontal ruler was last told, so that only changes are sent.
struct RulerShown {
    int tabSet;  ///< -1 for none.
    int leftIndent;
    int firstIndent;
    int rightIndent;
    int textOrigin;
    int textWidth;
    int leftInset;
    int rightInset;
    int lineMark;  ///< In screen pixels.
};

/// The number of a document whose window is closing.
inline constexpr int kClosingNumber = -1;

struct Document {
    DocKind kind;
    FlagSet<DocFlag> flags;
    FlagSet<DocFlag2> flags2;
    bool modified;
    bool isTemplate;
    bool printing;  ///< Counters and dates show their printed values.
    bool missingPictureAsked;
    int number;  ///< Of an untitled document; `kClosingNumber` while its window closes.

    // The file
    char path[kPathSize];        ///< Empty until the document is saved.
    char sourcePath[kPathSize];  ///< The file of which it was opened as a copy.
    int fileMark;                ///< Goes with the path into the list of recent files.
    FileStream* fileStream;      ///< A compound file stays open.
    ContainerDocument* container;

    MemHeap* tableHeap;
    MemHeap* objectHeap;
    MemHeap* smallHeap;

    // Formats
    DocTable<FontFace> faces;
    DocTable<CharFormat> charFormats;
    DocTable<ParaFormat> paraFormats;
    DocTable<CharStyle> charStyles;
    DocTable<ParaStyle> paraStyles;
    DocTable<TabSet> tabSets;
    DocTable<BulletFormat> bullets;
    DocTable<BorderSet> borderSets;
    DocTable<NamedColour> colours;
    DocTable<PageLayout> pageLayouts;
    DocTable<SectionEntry> sections;
    FrameDefaults frameDefaults;
    char decimalChar;

    // Content
    TextFlow mainFlow;  ///< Its areas are the pages.
    PageEntry* pages;
    int pageCount;
    PageObject* pictures;  ///< The head of a list of all its picture objects.
    DesignRecord* design;

    // Layout
    DrawContext* refDevice;  ///< Text is measured on it.
    DocLayoutState layoutState;
    Document* nextQueued;
    TextFlow* flowQueue;  ///< The flows that wait for layout, newest first.
    TextFlow* currentFlow;

    // Mail merge
    MergeSource* mergeSource;  ///< Only while it is open.
    char mergePath[kPathSize + 1];
    int mergeKind;
    int mergeRecord;           ///< The record that the text shows.
    int mergeRecordSaved;      ///< The record that the field list shows.
    const char** mergeFields;  ///< One block of the memory layer.
    int mergeFieldCount;
    bool mergeListHasValues;  ///< The list holds a record's values and then the names; otherwise only the names.

    // Grid and the current label
    int32_t gridStepX;  ///< In 16.16 fixed point.
    int32_t gridStepY;
    bool snapToGrid;
    FlagSet<SnapFlag> snapFlags;
    uint8_t snapTolerance;  ///< In screen pixels.
    int cellPage;
    POINT cellBleed;   ///< The label's corner with its bleed.
    POINT gridOrigin;  ///< The label's corner.
    POINT cellLimit;   ///< How far from the grid origin snapping may go.

    // On screen
    DocView* views;
    int firstPageTop;
    int pageGap;  ///< Half the gap between two pages.
    Brush* pageBrush;
    Brush* pageOutline;    ///< Null for none.
    COLORREF screenWhite;  ///< What the screen shows for white.
    RepaintCallback repaint;
    RulerShown rulerShown;

    // What the frame shows while the document is active
    HWND controlStrip;
    HWND formatStrip;  ///< In place of the control strip while a text tool is chosen.
    HWND statusStrip;
    HWND speedTools;  ///< Null leaves the frame's own.
    AccelTable* accel;
    HMENU menu;
    HMENU windowMenu;
};

/// A new document with one page; null when memory runs out. Without `page` it is kDefaultPage.
Document* WpvCreateDocument(const PageSetup* page);

/// Empties a record, which may be in use, and fills it as a new document.
bool WpvNewDocument(Document& doc, const PageSetup* page, int number);

/// The name by which the user knows a document: the display name of its file, or "Untitled" and its number while it
/// has none.
void WpvDocumentName(const char* path, int number, std::span<char> out);

/// For those who fill a zeroed record from a file themselves.
bool WpvInitDocHeaps(Document& doc);
bool WpvLoadColorTable(Document& doc);

/// Gives the document the merge-field names that are offered without a merge source.
void MrgDefaultFieldList(Document& doc);

/// These two give the index of the new entry, or -1.
int TxtAddPageLayout(Document& doc, const PageLayout& layout);
int TxtAddSection(Document& doc, const SectionEntry& section);

/// Frees all that the document owns and leaves an empty record.
void WpvClearDocument(Document& doc);
void WpvFreeDocument(Document* doc);

/// Lets go of the files of all its pictures.
void WpvReleasePictureFiles(Document& doc);

/// Gives the frame its own accelerators back when this document's are in use.
void WpvUninstallAccel(Document& doc);
