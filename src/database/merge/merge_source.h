// A merge source is an open file of records, for each of which a design is printed once: delimited text, a dBASE
// table, or one of the program's own databases.
//
// A pass begins with MrgRewind and goes on with MrgNextRecord. Records are counted from 1; the first line of a text
// file is record 1 even when it holds the names of the fields.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "document/upcalls.h"  // MrgClose, MrgGetFieldText and MrgFieldWidth, which the editor calls too
#include "platform/base/scoped.h"
#include "platform/base/text_or_id.h"

class MergeBackEnd;

/// Designs store these numbers.
enum class MergeKind : int16_t {
    None = 0,
    Text = 3,  ///< Separated by the regional list separator.
    TabText = 4,
    Table = 5,
    Database = 6,
    OemText = 64,
    OemTabText = 65,
    OemTable = 66,
};

enum class MergePass : int16_t { None = 0, All = 1, Range = 3 };

struct MergeSource {
    char path[kPathSize + 1];
    MergeKind kind;  ///< As which it opened.
    MergePass pass;
    int fieldCount;
    int recordCount;
    int currentRecord;
    int rangeFirst;
    int rangeLast;
    MergeBackEnd* backEnd;
};

/// A field by its index, or by its name.
using MergeField = TextOrId;

/// A dBASE table opens as such whatever kind is asked for, but in that kind's character set. Null when nothing fits.
[[nodiscard]] MergeSource* MrgOpen(const char* path, MergeKind kind);

using ScopedMergeSource = ScopedHandle<MergeSource*, MrgClose>;

int MrgRecordCount(const MergeSource& source);

/// Lets the user save a record that is being edited. False when the printing is to stop.
bool MrgPrepareForPrint(MergeSource& source);

/// Refuses a range that is empty or not within the records. Does not move.
bool MrgSetRange(MergeSource& source, int first, int last);

/// Goes to the first record of a pass. One that lies ahead costs only the steps from the current record.
bool MrgRewind(MergeSource& source, MergePass pass);

/// False after the last record of the pass.
bool MrgNextRecord(MergeSource& source);

/// The size of a buffer for the field's text in the current record; 0 or less when there is none.
int MrgTextLength(MergeSource& source, MergeField field);

/// Gives false to stop.
using MergeTextVisitor = std::function<bool(int field, const char* text)>;

/// Goes to a record, at most the last, and visits its texts. For record 0 it visits the names, which are null for a
/// text file.
void MrgEnumerate(MergeSource& source, const MergeTextVisitor& visit, int record);
