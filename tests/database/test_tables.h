// Tables for tests, in the test's own folder.
#pragma once

#include <filesystem>

#include "../foundation/test_files.h"
#include "database/table/table.h"
#include "platform/base/text.h"

// Resolves the name against the working directory at the moment of the call; the file need not
// exist yet.
inline std::string Here(const char* name) {
    return std::filesystem::absolute(name).string();
}

inline constexpr TblFieldDesc kNameAndNumber[] = {{"NAME", TableFieldType::Text, 90, 0},
                                                  {"NUMBER", TableFieldType::Number, 6, 0}};
inline constexpr TblTagDesc kByName[] = {{"BYNAME", "NAME", ".NOT.DELETED()", false, false}};

/// Edits the first field.
inline void SetName(TableHandle& table, std::string_view name) {
    CopyText(TblRecordView(table).Text(0), name);
    TblRecordView(table).changed = true;
}

inline std::string NameIn(TableHandle& table) {
    // The string is built from the bare pointer, so it ends at the first zero in the buffer and
    // leaves out whatever lies behind it.
    return TblRecordView(table).Text(0).data();
}

inline TableStatus AppendName(TableHandle& table, std::string_view name) {
    TblBlankBuffers(table);
    SetName(table, name);
    return TblAppend(table, NewRecord::FromBuffers);
}

/// The bytes of a table as another program would write it. Each record begins with its deleted mark.
inline std::string ForeignTable(char version, std::initializer_list<TblFieldDesc> fields,
                                std::initializer_list<std::string> records) {
    constexpr size_t kGapBehindHeader = 3;
    // The header length counts 32 bytes in front of the fields, 32 for each field, the '\r' that
    // ends them and the gap: two fields give 33 + 64 + 3 = 100. The record length is taken from
    // the first record, so the list must not be empty and the other records have to be just as
    // long.
    std::string bytes = version + std::string("\x60\x01\x01") + LittleEndian(records.size()) +
                        LittleEndian(33 + 32 * fields.size() + kGapBehindHeader, 2) +
                        LittleEndian(records.begin()->size(), 2) + std::string(20, 0);
    for (const TblFieldDesc& field : fields) {
        std::string descriptor = field.name;
        // Fills up with zeros to the fixed 32 bytes. The type is then written over byte 11, so at
        // most the first eleven characters of a name remain.
        descriptor.resize(32);
        descriptor[11] = static_cast<char>(field.type);
        descriptor[16] = static_cast<char>(field.width);
        descriptor[17] = static_cast<char>(field.decimals);
        bytes += descriptor;
    }
    bytes += '\r' + std::string(kGapBehindHeader, 0);
    for (const std::string& record : records)
        bytes += record;
    return bytes + '\x1A';
}
