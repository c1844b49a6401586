// The order that the user chooses is the database's first tag definition, whose key is a dBASE expression over up to
// three fields: CITY+SUBSTR(NAME,1,30)+STR(AMOUNT,10,2).
#pragma once

#include <string>
#include <vector>

#include "database/database.h"

inline constexpr int kNoSortKey = -1;
/// Indexes of the database's fields. The keys end at the first `kNoSortKey`.
using SortKeys = std::array<int, 3>;

std::string DbSortExpression(const DatabaseDocument& database, const SortKeys& keys);
/// As many keys as can be made out.
SortKeys DbSortParse(const DatabaseDocument& database, std::string_view expression);

/// These point into the database's own definitions.
std::vector<TblTagDesc> DbTagDescriptors(const DatabaseDocument& database);

// The rest need a database that has a tag definition, except the last.

/// The first definition with other keys.
TagDefinition DbSortDefinition(const DatabaseDocument& database, const SortKeys& keys, bool descending);
/// Whether two definitions give the same order.
bool DbSameTagDefinitions(const TagDefinition& a, const TagDefinition& b);
/// Replaces the first definition and rebuilds the index, unless nothing changes. A failure is reported, and leaves the
/// definition and the index as they were.
bool DbSetTagDefinition(DatabaseDocument& database, const TagDefinition& definition);
/// Stores what the form holds, as a move would, sorts the records anew and shows the form's record in the new order.
/// When a step fails, it is said, and all is as it was.
bool DbSortRecords(FormView& form, const TagDefinition& sort);
/// Makes the index anew for a table that has none, or one that cannot be trusted.
void DbSortRebuild(DatabaseDocument& database);
