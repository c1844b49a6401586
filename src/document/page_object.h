// Everything that can lie on a page. `PageObject` is the head that all types share, and each type's record derives
// from it; `As<TextFrame>(object)` is the checked way down. The records are zeroed blocks of the document's object
// heap, and are copied by assignment. Lengths are in 1/1200 inch, angles in 1/100 degree, clockwise.
//
// An object's outer rectangle includes its wrap margins; its box is what lies inside them.
#pragma once

#include <cstdint>

#include "document/border.h"
#include "graphics/pictures/picture.h"
#include "platform/base/flag_set.h"

struct ContainerNode;
struct Paragraph;
struct TextFlow;

enum class ObjectType : uint8_t {
    TextFrame = 1,
    Picture = 3,
    Line = 4,
    Rectangle = 5,
    Ellipse = 6,
    Group = 7,
    TextEffect = 8,
    Ole = 10,
};

/// The bits from 0x0400 up, except `Anchored`, mean something else for each type.
enum class ObjectFlag : uint32_t {
    WrapAbove = 0x0001,  ///< These two are the `WrapMode`.
    WrapBeside = 0x0002,
    GroupMember = 0x0010,
    OnMaster = 0x0040,
    ArtworkInFront = 0x0200,
    Anchored = 0x4000,

    TopFrame = 0x1000,     ///< A master frame kept above the top margin.
    BottomFrame = 0x2000,  ///< A master frame kept below the bottom margin.
    FlowsAround = 0x8000,  ///< The frame's text flows around the other objects of its page.

    EmptyPicture = 0x0400,  ///< No file: the placeholder of a design's item.
    PictureOption = 0x0800,
    Compressed = 0x1000,
    Embedded = 0x2000,         ///< The picture's data is stored in the document's file.
    KeepProportions = 0x8000,  ///< Pictures and OLE objects.
    ScaleWithObject = 0x2000,  ///< An OLE object's frame follows the size of its content.

    LineFlippedY = 0x2000,
    LineFlippedX = 0x8000,

    GroupUpdating = 0x1000,
    GroupTabStop = 0x2000,
    GroupArrowStop = 0x8000,
};
using ObjectFlags = FlagSet<ObjectFlag>;

enum class WrapMode : uint8_t { None, AboveAndBelow, Beside, BesideToo };

/// The design engine's flags of an object.
enum class DesignFlag : uint32_t { FromLayout = 0x0001, TemplateContent = 0x0200 };

/// An edge or centre line of a group member. Odd values are horizontal positions.
enum class MemberEdge : uint8_t { None, Left, Top, Right, Bottom, CentreX, CentreY };

struct ObjectState {
    bool selected = false;
    MemberEdge grabbedEdge = MemberEdge::None;  ///< The edge that the member tool is linking.
    MemberEdge partnerEdge = MemberEdge::None;  ///< The edge to which the grabbed one is linked.
};

/// How an object in the text stands in its line.
enum class AnchorPlacement : uint8_t { OnBaseline, MiddleOnBaseline, TopAtText, Floating };
enum class FloatSide : uint8_t { InPlace, Left = 2, Right = 3 };

struct AnchorFlags {
    AnchorPlacement placement = AnchorPlacement::OnBaseline;
    FloatSide side = FloatSide::InPlace;
    bool keepsY = false;  ///< Otherwise a floating object goes below its line.
};

inline constexpr int kNoPage = -1;
inline constexpr int kDefaultWrapMargin = 120;

struct PageObject {
    ObjectType type{};
    ObjectState state;
    ObjectFlags flags;
    int x = 0, y = 0, width = 0, height = 0;  ///< The outer rectangle.
    int page = 0;                ///< `kNoPage` while in no list. A master object's is where it was last used.
    PageObject* next = nullptr;  ///< Towards the back.
    PageObject* prev = nullptr;  ///< Towards the front; a group member's is its group.
    int designSlot = 0;          ///< The item key: positive an item, negative a shape of a layout.
    TextFlow* anchorFlow = nullptr;
    Paragraph* anchorParagraph = nullptr;
    int anchorLine = 0;
    AnchorFlags anchorFlags;
    int designIndex = 0, blockIndex = 0;  ///< The label design to which the object belongs.
    bool excluded = false;                ///< Left out of the current variation, and removed after it is built.
    FlagSet<DesignFlag> objectFlags;
    Margins wrap;  ///< All zero for a line.

    RECT Outer() const { return RectAt(x, y, width, height); }
    RECT Box() const { return Inset(Outer(), wrap); }
    void SetOuter(const RECT& rect) {
        x = rect.left;
        y = rect.top;
        width = Width(rect);
        height = Height(rect);
    }
    void SetBox(const RECT& box) { SetOuter(Outset(box, wrap)); }

    WrapMode Wrapping() const { return static_cast<WrapMode>((flags & kWrapBits).Bits()); }
    void SetWrapping(WrapMode mode) {
        flags = flags.Without(kWrapBits) | (ObjectFlags::FromBits(static_cast<uint32_t>(mode)) & kWrapBits);
    }

    bool IsMember() const { return flags.Has(ObjectFlag::GroupMember); }
    bool IsAnchored() const { return flags.Has(ObjectFlag::Anchored); }
    bool IsOnMaster() const { return flags.Has(ObjectFlag::OnMaster); }

private:
    static constexpr ObjectFlags kWrapBits{ObjectFlag::WrapAbove, ObjectFlag::WrapBeside};
};

/// The object as a `Record`, or null when it is null or of another type.
template <typename Record>
Record* As(PageObject* object) {
    return object && Record::Holds(object->type) ? static_cast<Record*>(object) : nullptr;
}

template <typename Record>
const Record* As(const PageObject* object) {
    return object && Record::Holds(object->type) ? static_cast<const Record*>(object) : nullptr;
}

/// The types with a border, a shading and room around their content.
struct BoxedObject : PageObject {
    static constexpr bool Holds(ObjectType t) {
        return t == ObjectType::TextFrame || t == ObjectType::Picture || t == ObjectType::TextEffect ||
               t == ObjectType::Ole;
    }

    Margins insets;  ///< From the box to the content, the border's width included.
    BorderBox border;
    ShadeRecord shade;
};

/// The types that can be turned. Their box is the bounding rectangle of an unturned box turned about its first corner.
struct TurnableObject : BoxedObject {
    static constexpr bool Holds(ObjectType t) { return BoxedObject::Holds(t) && t != ObjectType::Ole; }

    POINT innerOrigin = {};  ///< That first corner, from the top-left of the box.
    SIZE innerSize = {};     ///< The size before turning.
};

/// Which edge of a frame stays when the frame follows its text.
enum class FrameFit : uint8_t {
    None,
    KeepStart,  ///< Left or top.
    KeepCentre,
    KeepEnd,    ///< Right or bottom.
    AtMaximum,  ///< The frame keeps its size, and the text is laid out at the maximum size.
};

/// What a frame shows of itself on the screen.
enum class FrameOutline : uint8_t { Thin, None, Sunken, NoneToo };

struct FrameOptions {
    FrameFit horizontalFit = FrameFit::None;
    FrameFit verticalFit = FrameFit::None;
    bool storedOption = false;  ///< Kept for the properties dialog; nothing depends on it.
    bool arrowStop = false;
    bool tabStop = false;
    FrameOutline outline = FrameOutline::Thin;

    /// The stored form: the horizontal fit in the low byte, then the vertical fit, the three switches and the outline.
    static constexpr FrameOptions FromWord(uint16_t word) {
        const auto bit = [word](int shift) { return (word >> shift & 1) != 0; };
        return {static_cast<FrameFit>(word & kHorizontalFitMask),
                static_cast<FrameFit>(word >> kVerticalFitShift & kVerticalFitMask),
                bit(kStoredOptionShift),
                bit(kArrowStopShift),
                bit(kTabStopShift),
                static_cast<FrameOutline>(word >> kOutlineShift)};
    }
    constexpr uint16_t Word() const {
        return static_cast<uint16_t>(static_cast<int>(horizontalFit) |
                                     static_cast<int>(verticalFit) << kVerticalFitShift |
                                     storedOption << kStoredOptionShift | arrowStop << kArrowStopShift |
                                     tabStop << kTabStopShift | static_cast<int>(outline) << kOutlineShift);
    }

private:
    static constexpr int kHorizontalFitMask = 0xFF;
    static constexpr int kVerticalFitShift = 8;
    static constexpr int kVerticalFitMask = 7;
    static constexpr int kStoredOptionShift = 11;
    static constexpr int kArrowStopShift = 12;
    static constexpr int kTabStopShift = 13;
    static constexpr int kOutlineShift = 14;
};

struct TextFrame : TurnableObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::TextFrame; }

    FrameOptions options;
    int navigationOrder = 0;
    int maxWidth = 0, minWidth = 0;  ///< Limits of the automatic size; a maximum of 0 is none.
    int maxHeight = 0, minHeight = 0;
    int angle = 0;  ///< Whole quarter turns only.
    TextFlow* flow = nullptr;
    int areaIndex = 0;  ///< Not 0 when the frame shows a later area of a flow that another frame owns.
};

/// What a document gives its new text frames.
struct FrameDefaults {
    Margins wrap;
    Margins insets;
    BorderBox border;
    ShadeRecord shade;
    FrameOptions options;
    int navigationOrder = 0;
    int maxWidth = 0, minWidth = 0;
    int maxHeight = 0, minHeight = 0;
    int angle = 0;
};

struct PictureObject : TurnableObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::Picture; }

    uint8_t foreground = 0;
    uint8_t background = 0;                ///< May be `kTransparentIndex`.
    int32_t embeddedLength = 0;            ///< Of the data inside the file that holds it.
    int32_t embeddedPosition = 0;          ///< Where the writer put the data in the file being saved.
    int32_t writtenLength = 0;             ///< How long it is there.
    PictureRecord picture;                 ///< Holds the angle too.
    char* mergeField = nullptr;            ///< "folder\{Field}" when merge data chooses the file; in the object heap.
    PictureObject* nextPicture = nullptr;  ///< The document's list of pictures, newest first.
    PictureObject* prevPicture = nullptr;
};

/// Its outer rectangle reaches half the pen width beyond the end points; two flags give its direction.
struct LineObject : PageObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::Line; }

    uint8_t colour = 0;
    int penWidth = 0;
};

/// A rectangle, a rounded rectangle or an ellipse.
struct ShapeObject : PageObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::Rectangle || t == ObjectType::Ellipse; }

    ShadeRecord fill;
    BorderLine outline;
    SIZE corner = {};  ///< Rectangles only; zero for square corners.
};

enum class LinkKind : int {
    Fixed,      ///< The edge stays where it is.
    KeepsSize,  ///< It follows the opposite edge.
    ToStart,    ///< It lies at the target's left or top,
    ToCentre,
    ToEnd,  ///< or right or bottom.
};

struct MemberLink {
    LinkKind kind = LinkKind::Fixed;
    int target = 0;  ///< Index of an entry of the same table.
    int offset = 0;
};

struct GroupMemberEntry {
    bool resolved = false;
    PageObject* member = nullptr;
    MemberLink links[4];  ///< Left, top, right, bottom.

    MemberLink& Link(MemberEdge edge) { return links[static_cast<int>(edge) - 1]; }
};

/// What stays in place, in one direction, when a group's members change their size.
enum class GroupAnchor : uint8_t { FollowMembers, KeepStart, KeepCentre, KeepEnd };

struct GroupPlacement {
    GroupAnchor anchor = GroupAnchor::FollowMembers;
    bool fitUnchanged = false;  ///< The members get the group's fit size as it is.

    /// The stored form: the anchor, and the top bit for an unchanged fit.
    static constexpr GroupPlacement FromByte(uint8_t byte) {
        return {static_cast<GroupAnchor>(byte & ~kFitUnchangedBit), (byte & kFitUnchangedBit) != 0};
    }
    constexpr uint8_t Byte() const {
        return static_cast<uint8_t>(static_cast<int>(anchor) | (fitUnchanged ? kFitUnchangedBit : 0));
    }

private:
    static constexpr int kFitUnchangedBit = 0x80;
};

struct GroupObject : PageObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::Group; }

    int navigationOrder = 0;
    POINT membersOrigin = {};  ///< Top-left of the members' bounds when they were last placed.
    GroupPlacement horizontal, vertical;
    int fitWidth = 0, fitHeight = 0;  ///< The room in which the members' text frames may grow; 0 is none.
    int memberCount = 0;
    PageObject* firstMember = nullptr;  ///< The back-most one.
    GroupMemberEntry* table = nullptr;  ///< Null, or one entry for each member.
};

/// The group that holds the object, or null.
inline GroupObject* GroupOf(const PageObject* object) {
    return object && object->IsMember() ? As<GroupObject>(object->prev) : nullptr;
}

/// Whether the object is `outer` itself or lies in it, however deeply groups nest.
inline bool LiesWithin(const PageObject* object, const PageObject& outer) {
    for (; object; object = GroupOf(object)) {
        if (object == &outer)
            return true;
    }
    return false;
}

enum class EffectAlignment : uint8_t { Left, Centre, Right };

/// A short text bent onto one of the built-in shapes.
struct EffectData {
    int face = 0;
    uint8_t fitMode = 0;
    EffectAlignment alignment = EffectAlignment::Left;
    uint16_t style = 0;  ///< The style word of a font description.
    int shapeRow = 0;
    int shapeOutlineWidth = 0;
    uint8_t shapeOutlineColour = 0;
    uint8_t textOutlineColour = 0;
    int textOutlineWidth = 0;
    int8_t shadowDx = 0, shadowDy = 0;  ///< In thousandths of the effect's size, like `margins`.
    ShadeRecord textFill, shadowFill, shapeFill;
    Margins margins;
    char* expandedText = nullptr;  ///< As last drawn, with the fields' values. Both texts lie in the object heap.
    char* text = nullptr;
    uint32_t cacheHint = 0;
    int angle = 0;
};

struct EffectObject : TurnableObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::TextEffect; }

    EffectData effect;
};

struct OleObject : BoxedObject {
    static constexpr bool Holds(ObjectType t) { return t == ObjectType::Ole; }

    SIZE naturalSize = {};
    SIZE fittedSize = {};  ///< The size last given to the content.
    ContainerNode* node = nullptr;
};
