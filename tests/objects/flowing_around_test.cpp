// Text that flows around objects follows every change of them. Whatever an operation moves, sizes, makes or removes,
// alone or in a group, and whatever its undo and redo put back, the lines of every frame whose text flows around the
// other objects are the lines that laying the whole document out afresh gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "designs/model/design_objects.h"
#include "docwin/commands.h"
#include "docwin/keyboard.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/frames/text_frame.h"
#include "objects/geometry.h"
#include "objects/groups/group.h"
#include "objects/page_lists.h"
#include "objects/painting/alignment.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "support/dialog_script.h"
#include "support/test_canvas.h"
#include "text/layout.h"

namespace {

constexpr char kWords[] = "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt";

/// A frame on its own with a shape over its first lines, and a group of two frames, the first of which has a shape
/// over its first lines. Both first frames let their text flow around the other objects; the window is wide enough
/// for everything to be moved right of them.
struct Scene : TestCanvas {
    Scene() : TestCanvas(Tool::Select, {700, 560}) {
        alone = &FlowingFrame({600, 600, 3000, 1800});
        shape = &AddShape({1800, 400, 2600, 1000});
        member = &FlowingFrame({600, 2400, 3000, 3600});
        other = &AddFrame({600, 3800, 3000, 4400}, "ccc");
        memberShape = &AddShape({1800, 2200, 2600, 2800});
        group = &Group({member, other});
        UseFixedWidths();
        UndoDiscard();
    }

    TextFrame& FlowingFrame(const RECT& box) {
        TextFrame& frame = AddFrame(box, kWords);
        frame.flags.Set(ObjectFlag::FlowsAround);
        return frame;
    }

    void Command(int command) {
        WcmDispatch(doc, view, command, 0);
        Layout();
    }

    TextFrame* alone;
    ShapeObject* shape;
    TextFrame* member;
    TextFrame* other;
    ShapeObject* memberShape;
    GroupObject* group;
};

/// Where each line of a flow lies: its text, and the stretch between objects that it was given.
std::string Lines(const TextFlow& flow) {
    std::string lines;
    for (Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        RndAlignPieces(flow, *paragraph, 0, paragraph->lineCount);
        for (const TextLine& line : paragraph->Lines())
            lines += std::to_string(line.offset) + "+" + std::to_string(line.length) + " at " +
                     std::to_string(line.top) + ": " + std::to_string(line.left) + "-" + std::to_string(line.right) +
                     "\n";
    }
    return lines;
}

/// The lines of the two frames whose text flows around, wherever they are now.
std::string FlowingLines(Scene& scene) {
    scene.Layout();
    return "alone\n" + Lines(*scene.alone->flow) + "member\n" + Lines(*scene.member->flow);
}

/// What the user sees now differs from what a fresh layout of the same document shows.
std::string Stale(Scene& scene) {
    const std::string shown = FlowingLines(scene);
    LayReformatDocument(scene.doc, scene.view);
    const std::string fresh = FlowingLines(scene);
    return shown == fresh ? "" : "shown:\n" + shown + "fresh:\n" + fresh;
}

/// A point inside an object, clear of its handles.
POINT Inside(const PageObject& object, int dx = 0, int dy = 0) {
    const RECT box = ObjGetRect(object, ObjectRect::Box);
    return {(box.left + box.right) / 2 + dx, box.top + 150 + dy};
}

POINT Moved(POINT point, int dx, int dy) {
    return {point.x + dx, point.y + dy};
}

void Pick(Scene& scene, const PageObject& object) {
    scene.Command(cmd::SelectTool);
    scene.Click(Inside(object));
}

void Drag(Scene& scene, const PageObject& object, int dx, int dy) {
    Pick(scene, object);
    const POINT from = Inside(object);
    scene.Drag(from, Moved(from, dx, dy));
    scene.Layout();
}

/// Off to the right, where nothing else lies.
constexpr int kAway = 3400;

const struct Operation {
    const char* name;
    std::function<void(Scene&)> run;
    bool movesText = true;  ///< Whether the lines that flow around change.
} kOperations[] = {
    {"a shape moved off a frame", [](Scene& s) { Drag(s, *s.shape, kAway, 0); }},
    {"a shape moved off a frame in a group", [](Scene& s) { Drag(s, *s.memberShape, kAway, 0); }},
    {"a frame moved off a shape", [](Scene& s) { Drag(s, *s.alone, kAway, 0); }},
    {"a frame that other text flows around moved off a shape",
     [](Scene& s) {
         s.alone->SetWrapping(WrapMode::Beside);
         Drag(s, *s.alone, kAway, 0);
     }},
    {"a frame turned by a quarter onto other objects",
     [](Scene& s) {
         s.Command(cmd::RotateTool);
         ObjSelect(s.view, s.alone);
         const RECT box = ObjGetRect(*s.alone, ObjectRect::Box);
         // The corner goes a quarter of the way round the centre.
         const POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
         s.Drag({box.right, box.bottom}, {centre.x - Height(box) / 2, centre.y + Width(box) / 2});
         s.Layout();
     }},
    {"a shape moved by its properties dialog",
     [](Scene& s) {
         Pick(s, *s.shape);
         DialogScript script;
         script.Then([](const DialogUser& dialog) {
             dialog.Type(rectangle_dialog::id::Left, "4");
             dialog.Ok();
         });
         s.Command(cmd::ObjectProperties);
     }},
    {"a group moved off a shape", [](Scene& s) { Drag(s, *s.member, kAway, 0); }},
    {"a shape moved onto a frame in a group", [](Scene& s) { Drag(s, *s.shape, 0, 2000); }},
    {"a rectangle drawn over a frame",
     [](Scene& s) {
         s.Command(cmd::RectangleTool);
         s.Drag({800, 1200}, {1400, 1700});
         s.Layout();
     }},
    {"a rectangle drawn over a frame in a group",
     [](Scene& s) {
         s.Command(cmd::RectangleTool);
         s.Drag({800, 2900}, {1400, 3400});
         s.Layout();
     }},
    {"a shape made larger by its corner",
     [](Scene& s) {
         Pick(s, *s.memberShape);
         const RECT box = ObjGetRect(*s.memberShape, ObjectRect::Box);
         s.Drag({box.right, box.bottom}, {box.right + 200, box.bottom + 500});
         s.Layout();
     }},
    {"a shape deleted",
     [](Scene& s) {
         Pick(s, *s.memberShape);
         WpvObjectKey(s.view, VK_DELETE);
         s.Layout();
     }},
    {"a shape cut and pasted",
     [](Scene& s) {
         Pick(s, *s.shape);
         s.Command(cmd::Cut);
         s.Command(cmd::Paste);
     }},
    {"a group ungrouped",
     [](Scene& s) {
         Pick(s, *s.member);
         s.Command(cmd::Ungroup);
     },
     false},
};

TEST(FlowingAround, TextFollowsEveryChangeOfTheObjectsAndItsUndo) {
    {
        Scene scene;
        ASSERT_EQ(Stale(scene), "");
        // Beside the shape, not below the group that holds the frame.
        const TextLine& first = scene.member->flow->first->lines[0];
        ASSERT_EQ(first.top, 0) << FlowingLines(scene);
        ASSERT_LT(first.right, scene.memberShape->x - scene.member->x) << FlowingLines(scene);
    }
    for (const Operation& operation : kOperations) {
        Scene scene;
        const std::string before = FlowingLines(scene);
        operation.run(scene);
        ASSERT_NE(UndoGetSlot(), nullptr) << operation.name << " was not done";
        EXPECT_EQ(FlowingLines(scene) != before, operation.movesText) << operation.name;
        EXPECT_EQ(Stale(scene), "") << operation.name;
        for (const char* step : {"undone", "redone"}) {
            ASSERT_TRUE(UndoPerform()) << operation.name << " " << step;
            EXPECT_EQ(Stale(scene), "") << operation.name << " " << step;
        }
    }
}

// A design lets go of an object when the item that it shows is left out, or when its labels are rebuilt.
TEST(FlowingAround, TextFollowsTheObjectsThatADesignLetsGo) {
    Scene scene;
    for (ShapeObject* object : {scene.shape, scene.memberShape}) {
        const std::string before = FlowingLines(scene);
        DsnDestroyObject(scene.doc, *object);
        EXPECT_NE(FlowingLines(scene), before);
        EXPECT_EQ(Stale(scene), "");
    }
}

}  // namespace
