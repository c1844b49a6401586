/*
 * Translates between sort keys, which are field indexes, and the key expression of the first tag
 * definition, and puts a new definition into force by rebuilding the index. DbSortExpression
 * writes the terms that DbSortParse reads, so a change to the form of a term must be made in both.
 * DbSortRecords is the way in for a form: it stores what was typed, notes the undo, sets the
 * definition and shows the record again. The definition in the database and the index must agree,
 * so DbSetTagDefinition puts the old one back when the build fails.
 */
#include "database/records/sort_order.h"

#include <algorithm>

#include "database/forms/form.h"
#include "database/records/cursor.h"
#include "database/records/fields.h"
#include "database/records/record_undo.h"
#include "platform/base/text.h"

namespace {

constexpr int kLongestKeyTerm = 30;

// The functions of a key expression, each with its opening parenthesis, as they are written and read.
constexpr char kPartOf[] = "SUBSTR(";
constexpr char kDateText[] = "DTOS(";
constexpr char kNumberText[] = "STR(";

// Dates and numbers are turned into text so that they can be joined with other terms by "+". A
// number field AMOUNT of width 10 with 2 decimals gives STR(AMOUNT,10,2), and a text field NAME of
// width 50 gives SUBSTR(NAME,1,30).
std::string KeyTerm(const DatabaseDocument& database, const FieldDisplay& field) {
    const FieldShape shape = DbFieldShape(database, field);
    std::string term = field.name;
    if (shape.type == TableFieldType::Date)
        term = kDateText + term + ")";
    else if (shape.type == TableFieldType::Number || shape.type == TableFieldType::Float)
        term = kNumberText + term + "," + std::to_string(shape.width) + "," + std::to_string(shape.decimals) + ")";
    // A field of exactly 30 is left whole.
    return shape.width > kLongestKeyTerm ? kPartOf + term + ",1," + std::to_string(kLongestKeyTerm) + ")" : term;
}

bool Take(std::string_view& text, std::string_view prefix) {
    const bool there = text.starts_with(prefix);
    text.remove_prefix(there ? prefix.size() : 0);
    return there;
}

// Leaves the stop itself in the text. When there is none, it takes all that is left.
std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

void SkipArguments(std::string_view& text) {
    TakeUntil(text, ")");
    Take(text, ")");
}

// Reads one term from the outside in, as KeyTerm nests them: SUBSTR first, then DTOS or STR, then
// the name. From SUBSTR(NAME,1,30)+CITY it takes NAME, skips ",1,30)" and the plus, and leaves
// CITY. An unknown function such as UPPER(NAME) is read as part of a name, matches no field and
// gives kNoSortKey.
int TakeTerm(const DatabaseDocument& database, std::string_view& text) {
    const bool cut = Take(text, kPartOf);
    const bool date = Take(text, kDateText);
    const bool number = !date && Take(text, kNumberText);
    const auto field = std::ranges::find(database.fields, TakeUntil(text, ")+,"), &FieldDisplay::name);
    if (field == database.fields.end() || (date && !Take(text, ")")))
        return kNoSortKey;
    if (number)
        SkipArguments(text);
    if (cut)
        SkipArguments(text);
    Take(text, "+");
    return static_cast<int>(field - database.fields.begin());
}

}  // namespace

bool DbSameTagDefinitions(const TagDefinition& a, const TagDefinition& b) {
    // Two definitions without a name count as the same, whatever else they hold.
    return TextIn(a.name) == TextIn(b.name) &&
           (!*a.name || (TextIn(a.key) == TextIn(b.key) && TextIn(a.filter) == TextIn(b.filter) &&
                         a.unique == b.unique && a.descending == b.descending));
}

std::string DbSortExpression(const DatabaseDocument& database, const SortKeys& keys) {
    std::string expression;
    for (const int key : keys) {
        // The first kNoSortKey ends the list, so a key after a gap is not used. With no keys at
        // all the expression is empty.
        if (key == kNoSortKey)
            break;
        expression.append(expression.empty() ? "" : "+").append(KeyTerm(database, database.fields[key]));
    }
    return expression;
}

SortKeys DbSortParse(const DatabaseDocument& database, std::string_view expression) {
    SortKeys keys;
    // An expression may have fewer than three terms, and the places after the last one must read
    // as unused.
    keys.fill(kNoSortKey);
    for (int& key : keys) {
        key = TakeTerm(database, expression);
        if (key == kNoSortKey)
            break;
    }
    return keys;
}

std::vector<TblTagDesc> DbTagDescriptors(const DatabaseDocument& database) {
    std::vector<TblTagDesc> descriptors;
    // Taken by reference, because the descriptors point into the tag. Pointers into a copy would
    // be dead after each turn of the loop.
    for (const TagDefinition& tag : database.tags)
        descriptors.push_back({tag.name, tag.key, tag.filter, tag.unique, tag.descending});
    return descriptors;
}

TagDefinition DbSortDefinition(const DatabaseDocument& database, const SortKeys& keys, bool descending) {
    TagDefinition definition = database.tags.front();
    CopyText(definition.key, DbSortExpression(database, keys));
    // Several records may share a city or a name, so a chosen order cannot ask for unique keys.
    definition.unique = false;
    definition.descending = descending;
    return definition;
}

bool DbSetTagDefinition(DatabaseDocument& database, const TagDefinition& definition) {
    if (DbSameTagDefinitions(database.tags.front(), definition))
        return true;
    // The new definition goes in before the build, because DbTagDescriptors reads the database's
    // own tags.
    const TagDefinition previous = std::exchange(database.tags.front(), definition);
    if (CurBuildIndex(database.master, DbTagDescriptors(database)))
        return true;
    // The table has kept the index that it had.
    database.tags.front() = previous;
    DbShowTableError(GetFocus());
    return false;
}

bool DbSortRecords(FormView& form, const TagDefinition& sort) {
    DatabaseDocument& database = *form.cursor.owner;
    // The order that the records have already is no change of its own, and what was typed is stored as a move stores
    // it, with its own undo.
    if (DbSameTagDefinitions(database.tags.front(), sort))
        return FrmCommitPending(form);
    FormChange change(form);
    if (FrmModified(form) && !change.Store())
        return false;
    // Has to come before the definition is replaced, as it copies the one in force.
    DbUndoSet(database.master, RecordAction::Sort);
    if (!DbSetTagDefinition(database, sort))
        return false;
    change.Keep();
    // Storing a new record has moved the cursor on to it, so the record number is taken now.
    FrmGoTo(form, form.cursor.record);
    return true;
}

void DbSortRebuild(DatabaseDocument& database) {
    if (database.tags.empty())
        return;
    // The parse looks keys up by field name, so the names are bound before it.
    DbBindFieldNames(database);
    TagDefinition& first = database.tags.front();
    // Parsing the key and writing it again fits it to the fields as they are now. A term
    // STR(AMOUNT,8,0) becomes STR(AMOUNT,10,2) if the field now has that shape, and the key ends
    // before the first term that cannot be read.
    first = DbSortDefinition(database, DbSortParse(database, first.key), first.descending);
    CurBuildIndex(database.master, DbTagDescriptors(database));
}
