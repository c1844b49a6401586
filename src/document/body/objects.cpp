// The stored form of page objects: a head that all share, and then the record of their type.
#include "document/body/body.h"
#include "document/body/content.h"
#include "document/body/sweep.h"
#include "document/upcalls.h"
#include "foundation/memory.h"
#include "foundation/util.h"
#include "objects/allocation.h"
#include "objects/page_lists.h"

namespace {

/// Groups, frames and anchored objects can hold each other, but no design comes near this depth.
constexpr int kMaxNesting = 64;
// How many RecReadObject calls are running now. Groups and the flows of frames lead back into
// RecReadObject, so this follows the depth of the data, not the number of objects.
int nesting = 0;

// Revision numbers fall as the format grows: in the size tables below the highest number goes with
// the shortest record. A higher number therefore means an older file.
constexpr int kRevisionNoMarker = 87;
constexpr int kRevisionHeadWithoutFlags = 81;
constexpr int kRevisionHeadWithoutBlock = 90;
constexpr int kRevisionQuarterTurns = 95;
constexpr int kRevisionShortGroup = 96;
constexpr int kRevisionEffectWithoutOutline = 97;

constexpr size_t kLineSize = 4;
constexpr size_t kShapeSizeWithoutShade = 18;
constexpr size_t kCornerSize = 4;
constexpr size_t kGroupSize = 20;
constexpr size_t kOldGroupSize = 18;
constexpr size_t kGroupEntrySize = 26;
constexpr size_t kOleSize = 60;

/// Bits of the stored flags that say nothing about an object outside its list.
constexpr ObjectFlags kUnstoredFlags =
    ObjectFlags::FromBits(0x0020) | ObjectFlags{ObjectFlag::GroupMember, ObjectFlag::Anchored};

// The full 22 bytes are eleven 16-bit numbers. Without the object flags 20 are left, and without
// the block index as well 18. The marker byte is not counted here; RecReadObject adds it.
size_t HeadSize() {
    static constexpr SizeUntil kOlder[] = {{kRevisionHeadWithoutBlock, 18}, {kRevisionHeadWithoutFlags, 20}};
    return RecSizeFor(kOlder, 22);
}

// The body version is tested before the revisions, because a record of the earlier version has 52
// bytes whatever its revision. The table runs from the oldest size to the newest.
size_t FrameSize() {
    static constexpr SizeUntil kOlder[] = {{98, 58}, {96, 60}, {95, 62}, {92, 72}, {87, 86}, {82, 90}};
    constexpr size_t kBeforeThisVersion = 52;
    return RecBodyVersion() < kBodyVersion ? kBeforeThisVersion : RecSizeFor(kOlder, 92);
}

// The box shade and the three fills each take two bytes less in the older form, which makes 110 -
// 4 * 2 = 102. Still older files also lack the two bytes of the text outline's width, so 100.
size_t EffectSize() {
    static constexpr SizeUntil kOlder[] = {{kRevisionEffectWithoutOutline, 100}, {kRevisionShade4, 102}};
    return RecSizeFor(kOlder, 110);
}

// Serves both directions, so the order of the calls is the layout of the record. Adding or moving
// a call changes the file format, and HeadSize has to agree with it.
void TransferHead(RecordIo& io, PageObject& object) {
    int type = static_cast<int>(object.type);
    if (!io.Old(kRevisionNoMarker))
        io.Skip(1);
    io.U16(type);
    io.U16(object.flags);
    io.I16(object.x, object.y, object.width, object.height, object.page, object.designSlot);
    io.StopSwapping();
    io.I16(object.designIndex, object.blockIndex);
    io.U16(object.objectFlags);
    // The stored number has 16 bits. Capping it keeps a large one from wrapping round to a valid
    // type: 257 becomes 255, not 1, and ReadByType can turn it down.
    object.type = static_cast<ObjectType>(std::min(type, UINT8_MAX));
    // The only design flag that there was lay in the top bit of the index.
    if (io.Old(kRevisionHeadWithoutFlags)) {
        // An index stored as 0x8003 is negative: the flag is set, and the mask leaves 3. The flag
        // has to be taken first, since the mask removes the sign.
        object.objectFlags.Assign(DesignFlag::FromLayout, object.designIndex < 0);
        object.designIndex &= INT16_MAX;
    }
}

void UpgradeShade(ShadeRecord& shade) {
    if (!RecIsOld(kRevisionShade4))
        RecUpgradeTint(shade);
}

// The caller gives the size of the shade, because the types do not agree on it: OLE objects have
// the full record in every revision, while text effects go by the revision.
void TransferBoxed(RecordIo& io, BoxedObject& object, size_t shadeSize) {
    io.Sides(object.wrap);
    io.Sides(object.insets);
    TransferBox(io, object.border);
    TransferShade(io, object.shade, shadeSize);
    if (!io.Reading())
        return;
    UpgradeShade(object.shade);
    RecUpgradeDoubleLine(object.border.top);
    RecUpgradeDoubleLine(object.border.left);
    if (object.type != ObjectType::Ole)
        RecUpgradeBoxColour(object.border);
}

void TransferInnerBox(RecordIo& io, TurnableObject& object) {
    io.I16(object.innerOrigin.x, object.innerOrigin.y, object.innerSize.cx, object.innerSize.cy);
}

void TransferLineObject(RecordIo& io, LineObject& line) {
    io.U8(line.colour);
    io.Skip(1);
    io.I16(line.penWidth);
}

void TransferShape(RecordIo& io, ShapeObject& shape) {
    uint8_t oldColour = 0;
    io.Sides(shape.wrap);
    io.U8(oldColour);
    io.Skip(1);
    TransferShade(io, shape.fill);
    TransferLine(io, shape.outline);
    if (shape.type == ObjectType::Rectangle)
        io.I16(shape.corner.cx, shape.corner.cy);
    if (!io.Reading())
        return;
    // Older files keep the colour of the outline in the byte before the fill, so it replaces what
    // TransferLine has read. When writing, that byte is 0, and for newer files it is ignored on
    // reading.
    if (io.Old(kRevisionShade4))
        shape.outline.colour = oldColour;
    UpgradeShade(shape.fill);
    RecUpgradeDoubleLine(shape.outline);
}

// Frames

struct StoredFrame {
    TextFrame& frame;
    int32_t areaIndex;  ///< Not 0: no flow follows.
    int32_t itemKey;
};

void TransferFrame(RecordIo& io, StoredFrame& stored) {
    constexpr size_t kUnusedSize = 6;
    TextFrame& frame = stored.frame;
    uint16_t options = frame.options.Word();
    // In files of the earlier body version the whole record is in the file's byte order. In later
    // ones, and in all that is written, swapping is off from the first field.
    if (!io.Reading() || RecBodyVersion() >= kBodyVersion)
        io.StopSwapping();
    TransferBoxed(io, frame);
    io.U16(options);
    io.I16(frame.navigationOrder, frame.maxWidth, frame.maxHeight);
    io.U16(frame.angle);
    TransferInnerBox(io, frame);
    io.I16(frame.minWidth, frame.minHeight);
    io.Skip(kUnusedSize);
    io.I32(stored.areaIndex);
    io.I32(stored.itemKey);
    frame.options = FrameOptions::FromWord(options);
}

/// In the first version two object flags said whether a frame grows, and whether upwards.
void UpgradeFrameFit(TextFrame& frame) {
    constexpr ObjectFlags kUpwards = ObjectFlags::FromBits(0x0400);
    constexpr ObjectFlags kGrows = ObjectFlags::FromBits(0x0800);
    // Without the growing flag the other one has no effect and stays as it is. With 0x0C00 set the
    // frame grows upwards and keeps its end, with 0x0800 alone it keeps its start.
    if (RecBodyVersion() >= kBodyVersion || !frame.flags.HasAny(kGrows))
        return;
    frame.options.verticalFit = frame.flags.HasAny(kUpwards) ? FrameFit::KeepEnd : FrameFit::KeepStart;
    frame.flags.Clear(kUpwards | kGrows);
}

bool ReadFrame(Document& doc, TextFrame& frame, FileStream& stream, const char* path) {
    StoredFrame stored = {frame};
    if (!RecReadRecord(stream, FrameSize(), stored, TransferFrame) || !(frame.flow = ObjNew<TextFlow>(doc)))
        return false;
    UpgradeFrameFit(frame);
    // Has to come before the rounding, because for older files it works out the angle from the
    // object's flags and replaces the stored one.
    RecUpgradeQuarterTurns(frame, frame.angle);
    // Frames stand only at quarter turns. In degrees, 450 becomes 90 and 100 is rounded down to
    // 90, so the division further down gives 0 to 3.
    frame.angle = frame.angle % kFullTurn / kQuarterTurn * kQuarterTurn;

    TextFlow& flow = *frame.flow;
    flow = {.document = &doc, .flags = FlowFlag::Frame, .owner = &frame, .itemKey = stored.itemKey};
    // With index 0 the frame's flow comes next in the stream. With any other the frame gets an
    // empty flow of its own, laid out in its inner box.
    if (stored.areaIndex == 0)
        return RecReadFlow(flow, stream, path);
    const RECT box = frame.Box();
    flow.SetQuarterTurns(frame.angle / kQuarterTurn);
    return RecMakeEmptyFlow(flow, {.page = frame.page,
                                   .layoutWidth = frame.innerSize.cx,
                                   .rect = RectAt(box.left + frame.innerOrigin.x, box.top + frame.innerOrigin.y,
                                                  frame.innerSize.cx, frame.innerSize.cy),
                                   .insets = frame.insets});
}

// Stores an area index of 0 for every frame and the flow after it, which is the case that
// ReadFrame hands to RecReadFlow. The frame must have a flow.
bool WriteFrame(TextFrame& frame, FileStream& stream) {
    return RecWriteRecord(stream, StoredFrame{frame, 0, frame.flow->itemKey}, TransferFrame) &&
           RecWriteFlow(*frame.flow, stream);
}

// Groups

struct StoredGroup {
    GroupObject& group;
    int entryCount;
};

struct StoredEntry {
    int member;  ///< Its place among the members.
    GroupMemberEntry entry;
};

void TransferGroup(RecordIo& io, StoredGroup& stored) {
    GroupObject& group = stored.group;
    io.StopSwapping();
    io.Sides(group.wrap);
    io.U16(group.memberCount);
    io.U16(stored.entryCount);
    for (GroupPlacement* placement : {&group.horizontal, &group.vertical}) {
        uint8_t byte = placement->Byte();
        io.U8(byte);
        *placement = GroupPlacement::FromByte(byte);
    }
    io.I16(group.fitWidth, group.fitHeight, group.navigationOrder);
}

void TransferEntry(RecordIo& io, StoredEntry& stored) {
    io.StopSwapping();
    io.U16(stored.member);
    for (MemberLink& link : stored.entry.links)
        io.I16(link.kind, link.target, link.offset);
}

/// `entryOf` gets each member's entry; the table must name every member once.
bool ReadGroupTable(Document& doc, GroupObject& group, MemArray<GroupMemberEntry*>& entryOf, FileStream& stream) {
    if (!RecCountFits(stream, group.memberCount, kGroupEntrySize))
        return false;
    if (!(group.table = ObjNew<GroupMemberEntry>(doc, group.memberCount)))
        return false;
    if (!entryOf.Resize(group.memberCount))
        return RecOutOfMemory();
    for (int index = 0; index < group.memberCount; ++index) {
        StoredEntry stored = {};
        if (!RecReadRecord(stream, kGroupEntrySize, stored, TransferEntry))
            return false;
        // As many entries as members, all in range and none twice, means that no place stays
        // empty. ReadGroup relies on this when it uses entryOf without a test.
        if (stored.member >= group.memberCount || entryOf[stored.member])
            return RecReadFailed();
        for (MemberLink& link : stored.entry.links) {
            // A link that is out of range does not spoil the file: it is replaced by one that
            // refers to the entry itself and keeps its size. Targets are places in the table, so
            // with 3 entries a target of 3 is already too high.
            if (link.target < 0 || link.target >= group.memberCount || link.kind < LinkKind::Fixed ||
                link.kind > LinkKind::ToEnd)
                link = {LinkKind::KeepsSize, index, 0};
        }
        entryOf[stored.member] = &(group.table[index] = stored.entry);
    }
    return true;
}

bool ReadGroup(Document& doc, GroupObject& group, FileStream& stream, const char* path) {
    StoredGroup stored = {group};
    if (!RecReadRecord(stream, RecIsOld(kRevisionShortGroup) ? kOldGroupSize : kGroupSize, stored, TransferGroup))
        return false;
    if (stored.entryCount != 0 && stored.entryCount != group.memberCount)
        return RecReadFailed();
    MemArray<GroupMemberEntry*> entryOf;
    if (stored.entryCount != 0 && !ReadGroupTable(doc, group, entryOf, stream))
        return false;
    group.membersOrigin = TopLeft(group.Box());
    group.flags.Clear(ObjectFlag::GroupUpdating);

    PageObject** link = &group.firstMember;
    for (int index = 0; index < group.memberCount; ++index) {
        PageObject* member = *link = RecHasMemory() ? RecReadObject(doc, nullptr, stream, path) : nullptr;
        if (!member)
            return false;
        // RecReadObject clears this flag from what was stored, so it is set here, where the object
        // is known to be a member.
        member->flags.Set(ObjectFlag::GroupMember);
        // For every member `prev` is the group, not the member before it, so the members can be
        // walked only forwards.
        member->prev = &group;
        if (group.table)
            entryOf[index]->member = member;
        link = &member->next;
    }
    return true;
}

int PlaceAmongMembers(const GroupObject& group, const PageObject* member) {
    int place = 0;
    for (const PageObject* other = group.firstMember; other && other != member; other = other->next)
        ++place;
    return place;
}

// The table goes out in its own order, which may differ from that of the members, so each entry
// names its member by place. All entries come before the first member, as ReadGroup expects.
bool WriteGroup(Document& doc, GroupObject& group, FileStream& stream) {
    const int entryCount = group.table ? group.memberCount : 0;
    const auto writeEntry = [&](const GroupMemberEntry& entry) {
        return RecWriteRecord(stream, StoredEntry{PlaceAmongMembers(group, entry.member), entry}, TransferEntry);
    };
    bool written = RecWriteRecord(stream, StoredGroup{group, entryCount}, TransferGroup) &&
                   std::all_of(group.table, group.table + entryCount, writeEntry);
    for (PageObject& member : ObjectChain(group.firstMember))
        written = written && RecWriteObject(doc, member, stream);
    return written;
}

// Text effects

struct StoredEffect {
    EffectObject& object;
    int textLength;
};

void TransferEffect(RecordIo& io, StoredEffect& stored) {
    EffectData& effect = stored.object.effect;
    const size_t shadeSize = io.Old(kRevisionShade4) ? 4 : sizeof(ShadeRecord);
    io.StopSwapping();
    TransferBoxed(io, stored.object, shadeSize);
    io.U16(effect.angle);
    TransferInnerBox(io, stored.object);
    io.I16(effect.face);
    io.U16(effect.style);
    io.U8(effect.fitMode);
    io.U8(effect.alignment);
    io.I16(effect.shapeRow, effect.shapeOutlineWidth);
    io.U8(effect.shapeOutlineColour);
    io.U8(effect.textOutlineColour);
    // This field is in the middle of the record, so a shorter size alone would not do: without the
    // test the following fields would be read two bytes too late.
    if (!io.Old(kRevisionEffectWithoutOutline))
        io.I16(effect.textOutlineWidth);
    io.I8(effect.shadowDx);
    io.I8(effect.shadowDy);
    for (ShadeRecord* fill : {&effect.textFill, &effect.shadowFill, &effect.shapeFill}) {
        TransferShade(io, *fill, shadeSize);
        if (io.Reading())
            UpgradeShade(*fill);
    }
    io.Sides(effect.margins);
    io.U16(stored.textLength);
}

bool ReadEffect(Document& doc, EffectObject& object, FileStream& stream) {
    StoredEffect stored = {object};
    if (!RecReadRecord(stream, EffectSize(), stored, TransferEffect))
        return false;
    object.effect.angle %= kFullTurn;
    if (!RecCountFits(stream, stored.textLength, 1))
        return false;
    // One byte more than the stored length, for the zero that ends the text. WriteEffect finds the
    // length by looking for it.
    object.effect.text = ObjNew<char>(doc, stored.textLength + 1);
    return object.effect.text &&
           RecRead(stream, std::span(reinterpret_cast<uint8_t*>(object.effect.text), stored.textLength));
}

bool WriteEffect(Document& doc, EffectObject& object, FileStream& stream) {
    const EffectData& effect = object.effect;
    RecMarkFace(doc, effect.face);
    RecMarkColour(doc, effect.shapeOutlineColour);
    RecMarkColour(doc, effect.textOutlineColour);
    for (const ShadeRecord* fill : {&effect.textFill, &effect.shadowFill, &effect.shapeFill})
        RecMarkColours(doc, *fill);
    const std::string_view text = effect.text ? effect.text : "";
    return RecWriteRecord(stream, StoredEffect{object, static_cast<int>(text.size())}, TransferEffect) &&
           RecWrite(stream, AsBytes(text));
}

// OLE objects

void TransferOle(RecordIo& io, OleObject& object) {
    io.StopSwapping();
    TransferBoxed(io, object, sizeof(ShadeRecord));
    io.I16(object.naturalSize.cx, object.naturalSize.cy);
}

bool ReadOle(Document& doc, OleObject& object, FileStream& stream) {
    if (!RecReadRecord(stream, kOleSize, object, TransferOle))
        return false;
    const RECT content = Inset(object.Box(), object.insets);
    object.fittedSize = {Width(content), Height(content)};
    // The node's line follows the record in the stream. An OLE object without a node is not
    // accepted, so a document without a container fails here.
    object.node = doc.container ? CntReadLine(*doc.container, stream) : nullptr;
    if (!object.node)
        return RecReadFailed();
    CntNodeSetData(*object.node, &object);
    return true;
}

bool WriteOle(Document& doc, OleObject& object, FileStream& stream) {
    const auto writeLine = doc.flags2.Has(DocFlag2::SavingCopy) ? CntWriteLineCopy : CntWriteLine;
    return RecWriteRecord(stream, object, TransferOle) &&
           ((doc.container && object.node && writeLine(*doc.container, *object.node, stream)) || RecWriteFailed());
}

/// Makes an object of the head's type, and has `read` fill in the rest.
template <typename Record, typename Read>
PageObject* ReadAs(Document& doc, const PageObject& head, Read read) {
    // The head is copied in before `read` runs, because the readers need it: TransferShape asks
    // for the type, and ReadFrame for the flags and the box.
    Record* object = ObjNew<Record>(doc);
    if (!object)
        return nullptr;
    *static_cast<PageObject*>(object) = head;
    return read(*object) ? object : nullptr;
}

PageObject* ReadByType(Document& doc, const PageObject& head, FileStream& stream, const char* path) {
    switch (head.type) {
    case ObjectType::TextFrame:
        return ReadAs<TextFrame>(doc, head, [&](auto& frame) { return ReadFrame(doc, frame, stream, path); });
    case ObjectType::Picture:
        return ReadAs<PictureObject>(doc, head,
                                     [&](auto& picture) { return RecReadPicture(doc, picture, stream, path); });
    case ObjectType::Line:
        return ReadAs<LineObject>(
            doc, head, [&](auto& line) { return RecReadRecord(stream, kLineSize, line, TransferLineObject); });
    case ObjectType::Rectangle:
    case ObjectType::Ellipse: {
        const size_t size =
            kShapeSizeWithoutShade + RecShadeSize() + (head.type == ObjectType::Rectangle ? kCornerSize : 0);
        return ReadAs<ShapeObject>(doc, head,
                                   [&](auto& shape) { return RecReadRecord(stream, size, shape, TransferShape); });
    }
    case ObjectType::Group:
        return ReadAs<GroupObject>(doc, head, [&](auto& group) { return ReadGroup(doc, group, stream, path); });
    case ObjectType::TextEffect:
        return ReadAs<EffectObject>(doc, head, [&](auto& effect) { return ReadEffect(doc, effect, stream); });
    case ObjectType::Ole:
        return ReadAs<OleObject>(doc, head, [&](auto& object) { return ReadOle(doc, object, stream); });
    }
    // Reached with a stored type that no case above takes. The size of its record is not known, so
    // reading cannot go on after it.
    RecReadFailed();
    return nullptr;
}

// A group matches none of the three and marks nothing itself; its members are marked when
// WriteGroup passes each of them to RecWriteObject.
void MarkColours(Document& doc, const PageObject& object) {
    if (const auto* boxed = As<BoxedObject>(&object)) {
        RecMarkColours(doc, boxed->border);
        RecMarkColours(doc, boxed->shade);
    } else if (const auto* shape = As<ShapeObject>(&object)) {
        RecMarkColour(doc, shape->outline.colour);
        RecMarkColours(doc, shape->fill);
    } else if (const auto* line = As<LineObject>(&object)) {
        RecMarkColour(doc, line->colour);
    }
}

}  // namespace

void TransferBoxed(RecordIo& io, BoxedObject& object) {
    TransferBoxed(io, object, io.Reading() ? RecShadeSize() : sizeof(ShadeRecord));
}

// Older files keep the turn in bits 7 and 8 of the flags. A box 300 wide and 100 high with 1 there
// gets the inner origin (300, 0), its top right corner, and an inner size of 100 by 300, since odd
// turns exchange the sides.
void RecUpgradeQuarterTurns(TurnableObject& object, int& angle) {
    constexpr int kTurnShift = 7;
    constexpr ObjectFlags kTurnBits = ObjectFlags::FromBits(3 << kTurnShift);
    if (!RecIsOld(kRevisionQuarterTurns))
        return;
    const int turns = static_cast<int>((object.flags & kTurnBits).Bits() >> kTurnShift);
    const int width = Width(object.Box());
    const int height = Height(object.Box());
    const POINT origins[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    angle = turns * kQuarterTurn;
    object.innerOrigin = origins[turns];
    object.innerSize = turns % 2 == 0 ? SIZE{width, height} : SIZE{height, width};
    object.flags.Clear(kTurnBits);
}

PageObject* RecReadObject(Document& doc, PageEntry* page, FileStream& stream, const char* path) {
    // Raised for as long as this call runs and then put back. The outermost object has level 1, so
    // level 64 is still read and level 65 is refused.
    const ScopedValue level(nesting, nesting + 1);
    PageObject head;
    const size_t markerSize = RecIsOld(kRevisionNoMarker) ? 0 : 1;
    if (!(nesting <= kMaxNesting || RecReadFailed()) ||
        !RecReadRecord(stream, markerSize + HeadSize(), head, TransferHead))
        return nullptr;
    // These flags depend on where the object is put, not on the file. ReadGroup and ReadObjects
    // set theirs again afterwards.
    head.flags.Clear(kUnstoredFlags);

    PageObject* object = ReadByType(doc, head, stream, path);
    if (object && page) {
        // With a page the object goes to the end of its list, which is looked up each time.
        // ReadPage and ReadGroup pass null and link the objects themselves.
        object->prev = page->first ? ObjListLast(page->first) : nullptr;
        (object->prev ? object->prev->next : page->first) = object;
    }
    return object;
}

bool RecWriteObject(Document& doc, PageObject& object, FileStream& stream) {
    MarkColours(doc, object);
    if (!RecWriteRecord(stream, object, TransferHead))
        return false;
    switch (object.type) {
    case ObjectType::TextFrame: return WriteFrame(*As<TextFrame>(&object), stream);
    case ObjectType::Picture: return RecWritePicture(*As<PictureObject>(&object), stream);
    case ObjectType::Line: return RecWriteRecord(stream, *As<LineObject>(&object), TransferLineObject);
    case ObjectType::Rectangle:
    case ObjectType::Ellipse: return RecWriteRecord(stream, *As<ShapeObject>(&object), TransferShape);
    case ObjectType::Group: return WriteGroup(doc, *As<GroupObject>(&object), stream);
    case ObjectType::TextEffect: return WriteEffect(doc, *As<EffectObject>(&object), stream);
    case ObjectType::Ole: return WriteOle(doc, *As<OleObject>(&object), stream);
    }
    return RecWriteFailed();
}
