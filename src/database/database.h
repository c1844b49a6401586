// An open database: a dBASE table, and the document that says how its records are shown, sorted and printed.
//
// All of these records lie in the object heap of the database's `Document` and go with it. Lengths are in 1/1200 inch.
#pragma once

#include <array>
#include <span>

#include "database/table/table.h"
#include "document/border.h"
#include "platform/base/flag_set.h"
#include "platform/base/win32.h"

struct DatabaseDocument;
struct Document;
struct DocView;
struct PageObject;
struct TextFlow;

inline constexpr int kDbNameSize = 48;
inline constexpr int kDbTitleSize = 128;
inline constexpr int kDbExpressionSize = 128;

inline constexpr int kRecordOrder = -1;

/// One walker's place in the table; see records/cursor.h.
struct RecordCursor {
    DatabaseDocument* owner;
    int sortOrder;  ///< The index of a tag definition, or `kRecordOrder`.
    int record;     ///< Its number in the file.
    int position;   ///< Its place in the sort order, from 1.
    int count;      ///< The records in the sort order.
    bool started;
};

/// A field of the table, from which the table is created.
struct FieldDefinition {
    const char* name;
    TableFieldType type;
    int width;
    int decimals;
};

/// A field as the user knows it. Boxes, merge codes and sort keys all name fields by their index among these.
struct FieldDisplay {
    const char* name;
    char title[kDbTitleSize];
    const char* note;  ///< Only kept.
    int tableField;    ///< These two are bound once the table is open.
    TableFieldType type;
};

struct TagDefinition {
    char name[kDbNameSize];
    char key[kDbExpressionSize];
    char filter[kDbExpressionSize];
    bool unique;
    bool descending;
};

enum class BoxKind : uint8_t { Data = 1, Title = 2 };

/// A text frame that shows a field.
struct BoxLink {
    TextFlow* flow;
    BoxKind kind;
    int field;
    int left;
    int top;
};

/// A form, or one section of a print layout.
struct AreaObjectList {
    int height;
    int width;
    PageObject* first;
};

enum class FieldError : uint8_t { None = 0, InlineCode = 2, TooLong = 3, NotNumber = 4, NotLogical = 5 };

struct FormView {
    char name[kDbNameSize];
    RecordCursor cursor;
    AreaObjectList objects;

    // While it has a window
    Document* document;        ///< Its own, with copies of the objects.
    std::span<BoxLink> links;  ///< In reading order.
    DocView* view;
    HWND pane;
    bool creating;
    bool newRecord;  ///< It shows a record that the table does not have yet.
    bool atFirst;
    bool atLast;
    FieldError fieldError;  ///< Of the box that was parsed last.
};

enum class LayoutOption : uint16_t {
    Landscape = 0x1,
    SeveralDown = 0x2,
    SeveralAcross = 0x4,
    AcrossFirst = 0x8,  ///< With several across and several down: each row across the page before the next.
};

struct PageBlock {
    FlagSet<LayoutOption> options;
    Margins margins;
    int width;
    int height;

    int PrintableWidth() const { return width - margins.left - margins.right; }
    int PrintableHeight() const { return height - margins.top - margins.bottom; }
};

/// The sections of a print layout. The last is never drawn.
namespace print_section {
inline constexpr int ReportHead = 0;
inline constexpr int PageHead = 1;
inline constexpr int Record = 2;
inline constexpr int PageFoot = 3;
inline constexpr int Count = 5;
}  // namespace print_section

struct PrintLayout {
    char name[kDbNameSize];
    RecordCursor cursor;
    std::array<AreaObjectList, print_section::Count> sections;
    int blockWidth;       ///< That of the widest section.
    int blockHeightNeed;  ///< Of a page with two records.
    PageBlock page;
};

struct DatabaseDocument {
    char name[kDbNameSize];
    char path[kPathSize];  ///< Of the ".qvd"; empty until a database made from a template has its files.
    char tablePath[kPathSize];
    std::array<const char*, 2> descriptions;  ///< Each may be null.

    std::span<FieldDefinition> definitions;
    std::span<FieldDisplay> fields;
    std::span<FormView> forms;
    std::span<PrintLayout> layouts;
    std::span<TagDefinition> tags;  ///< The first is the order that the user chooses.

    Document* document;
    RecordCursor master;  ///< Where the table stands.
    TableHandle* table;

    char* findText;             ///< Null until the first search.
    std::span<int> findFields;  ///< Fields of the table.

    DatabaseDocument* next;  ///< In the list of open databases.
};
