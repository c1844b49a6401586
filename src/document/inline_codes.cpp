#include "document/inline_codes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// An address does not fit into an anchor code on every target, so the code holds the address's number in this list.
// A number stays with its address for good: codes are copied and dropped as plain bytes, so nobody could tell when it
// is free, and the heaps use the same addresses over and over.
struct AnchorHandles {
    std::vector<PageObject*> objects{nullptr};
    std::unordered_map<PageObject*, uint32_t> numbers{{nullptr, 0}};
};

AnchorHandles& Handles() {
    static AnchorHandles handles;
    return handles;
}

/// The size of what begins or ends with `mark`. `room` bytes of text lie on that side; `fieldLength` is where a field
/// has its length.
int UnitSize(char mark, int room, const char* fieldLength) {
    switch (mark) {
    case kFormatCode: return std::min(kFormatCodeSize, room);
    case kAnchorCode: return std::min(kAnchorCodeSize, room);
    case kFieldCode:
        return room < kFieldFrameSize ? room : std::min(CodeValue<uint16_t>(fieldLength) + kFieldFrameSize, room);
    default: return 1;
    }
}

}  // namespace

FormatCode ReadFormatCode(const char* code) {
    return {static_cast<CharAttr>(code[code_at::FormatAttribute]), CodeValue<int16_t>(code + code_at::FormatValue),
            CodeValue<int16_t>(code + code_at::FormatResult)};
}

void WriteFormatCode(char* code, const FormatCode& values) {
    code[0] = code[kFormatCodeSize - 1] = kFormatCode;
    code[code_at::FormatAttribute] = static_cast<char>(values.attribute);
    SetCodeValue<int16_t>(code + code_at::FormatValue, values.value);
    SetCodeValue<int16_t>(code + code_at::FormatResult, values.format);
}

PageObject* AnchorObject(const char* code) {
    const uint32_t handle = CodeValue<uint32_t>(code + code_at::AnchorHandle);
    return handle < Handles().objects.size() ? Handles().objects[handle] : nullptr;
}

void SetAnchorObject(char* code, PageObject* object) {
    AnchorHandles& handles = Handles();
    const auto [entry, isNew] = handles.numbers.try_emplace(object, static_cast<uint32_t>(handles.objects.size()));
    if (isNew)
        handles.objects.push_back(object);

    std::fill_n(code, kAnchorCodeSize, 0);
    code[0] = code[kAnchorCodeSize - 1] = kAnchorCode;
    SetCodeValue<uint32_t>(code + code_at::AnchorHandle, entry->second);
}

void InitFieldCode(char* code, FieldKind type, int bodyLength) {
    char* trailer = code + kFieldHeadSize + bodyLength;
    code[0] = trailer[code_at::TrailerEnd] = kFieldCode;
    SetCodeValue<uint16_t>(code + code_at::FieldLength, static_cast<uint16_t>(bodyLength));
    code[code_at::FieldType] = static_cast<char>(type);
    std::fill(code + kFieldHeadSize, trailer, 0);
    trailer[0] = kFieldTrailerMark;
    SetCodeValue<uint16_t>(trailer + code_at::TrailerLength, static_cast<uint16_t>(bodyLength));
}

int ParUnitSize(const Paragraph& paragraph, int offset) {
    const char* unit = paragraph.text + offset;
    return UnitSize(*unit, paragraph.length - offset, unit + 1);
}

int ParUnitSizeBefore(const Paragraph& paragraph, int offset) {
    return UnitSize(paragraph.text[offset - 1], offset, paragraph.text + std::max(offset - kTrailerLengthFromEnd, 0));
}

int ParUnitStart(const Paragraph& paragraph, int offset) {
    int start = 0;
    while (start < paragraph.length) {
        const int next = start + ParUnitSize(paragraph, start);
        if (next > offset)
            break;
        start = next;
    }
    return start;
}
