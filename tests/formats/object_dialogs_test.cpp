#include <gtest/gtest.h>

#include "database/merge/merge_source.h"
#include "designer/zoom_dialog.h"
#include "designs/upcalls.h"
#include "document/body/body.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/object_dialogs.h"
#include "foundation/file_stream.h"
#include "foundation/path.h"
#include "foundation/profile.h"
#include "foundation/profile_names.h"
#include "foundation/test_files.h"
#include "foundation/undo_slot.h"
#include "objects/editing/selection.h"
#include "objects/frames/frame_dialog.h"
#include "objects/pictures/picture_dialogs.h"
#include "objects/pictures/picture_object.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "res/objects.h"
#include "res/shell.h"
#include "res/text.h"
#include "support/dialog_script.h"
#include "support/test_board.h"
#include "support/test_canvas.h"
#include "text/border_dialogs.h"

namespace {

constexpr RECT kBox = RectAt(1500, 1200, 1200, 600);

TEST(BorderDialog, MirrorsTheFarSidesAndKeepsTheTextsDistance) {
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame(kBox, "Text");
    ObjSelect(canvas.view, &frame);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Click(border_dialog::id::Presets + 6);
        dialog.Screenshot("formats-border");
        dialog.Ok();
    });
    ASSERT_TRUE(BdrApplyToSelection(canvas.view));
    EXPECT_EQ(frame.border, (BorderBox{BdrPresetLine(6), BdrPresetLine(7), BdrPresetLine(6), BdrPresetLine(7)}));
    EXPECT_EQ(frame.insets, Margins::All(100));
}

TEST(LineStyleDialog, WidensAGroupsLinesAboutTheirCentres) {
    TestCanvas canvas;
    LineObject& line = canvas.AddLine(kBox, 33);
    const RECT before = line.Outer();
    GroupObject& group = canvas.Group({&line});
    ObjSelect(canvas.view, &group);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(line_style_dialog::id::Styles));
        dialog.Click(line_style_dialog::id::Widths + 4);
        dialog.Screenshot("formats-line-style");
        dialog.Ok();
    });
    ASSERT_TRUE(BdrLineStyleSelection(canvas.view));
    EXPECT_EQ(line.Outer(), Inflated(before, 17, 17));
    EXPECT_EQ(group.Box(), line.Outer());
    EXPECT_TRUE(group.membersOrigin == TopLeft(group.Box()));
}

TEST(LineStyleDialog, DerivesTheBarsOfADoubleLineFromItsThinOne) {
    using namespace line_style_dialog;
    TestCanvas canvas;
    BorderLine line = {LineKind::Single, kBlackIndex, 17, 33, 50};
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        const auto bars = [&] {
            return dialog.Text(id::FirstWidth) + "|" + dialog.Text(id::Gap) + "|" + dialog.Text(id::SecondWidth);
        };
        // Thin-thick, thick-thin and back: the thin bar stays the reference when it changes sides.
        for (const auto& [style, shown] :
             {std::pair{3, "1.0 pt|2.0 pt|3.0 pt"}, {4, "3.0 pt|2.0 pt|1.0 pt"}, {3, "1.0 pt|2.0 pt|3.0 pt"}}) {
            dialog.Click(id::Styles + style);
            EXPECT_EQ(bars(), shown);
        }
        dialog.Click(id::Widths + 1);
        dialog.Ok();
    });
    ASSERT_TRUE(BdrLineStyleDialog(canvas.view.window, canvas.doc, line, false));
    // Twice and three times the width are rounded to whole half points.
    EXPECT_EQ(line, (BorderLine{LineKind::Double, kBlackIndex, 8, 17, 25}));
}

TEST(ShadeDialog, TheCustomOneMakesAPatternATintUnlessCancelled) {
    TestCanvas canvas;
    const ShadeRecord pattern = {.kind = shade_kind::LastPattern, .firstPercent = 100, .secondPercent = 100};
    DialogScript script;
    for (int button : {IDCANCEL, IDOK}) {
        script.Then([](const DialogUser& dialog) {
            dialog.Click(shade_dialog::id::Custom);
            dialog.Ok();
        });
        script.Then([=](const DialogUser& dialog) { dialog.Click(button); });
    }
    for (const uint8_t kind : {pattern.kind, shade_kind::Tint}) {
        ShadeRecord shade = pattern;
        ASSERT_TRUE(BdrShadeDialog(canvas.doc, canvas.view.window, shade, 0));
        EXPECT_EQ(shade.kind, kind);
    }
}

TEST(FrameDialog, TurnsAboutTheCentreAndChecksTheMargins) {
    using namespace frame_dialog;
    TestCanvas canvas;
    TextFrame& frame = canvas.AddFrame(kBox, "Text");
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(id::Turns, 1);
        dialog.Type(id::TextLeft, "2 in");
        dialog.Ok();
        dialog.Type(id::TextLeft, "0");
        dialog.Screenshot("formats-frame");
        dialog.Ok();
    });
    script.ThenMessage("Invalid text margins");
    ASSERT_TRUE(TfrPropertiesDialog(canvas.doc, canvas.view, frame));
    EXPECT_EQ(frame.Box(), RectAt(1800, 900, 600, 1200));
    EXPECT_EQ(frame.flow->QuarterTurns(), 1);
}

TEST(PictureDialog, ChecksCropsRoundsTheAngleAndKeepsProportions) {
    using namespace picture_dialog;
    TestCanvas canvas;
    RECT box = kBox;
    const PictureRecord record{.naturalWidth = 96, .naturalHeight = 48};
    PictureObject& picture = *PctCreateObject(canvas.doc, canvas.view, record, box, 0, 0, PictureFit::Stretch);
    ObjLinkToPage(canvas.doc, picture, nullptr, 0);
    picture.flags.Set(ObjectFlag::KeepProportions);
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::BoxWidth, "2 in");
        dialog.Type(id::Rotation, "320");
        dialog.Type(id::CropLeft, "50");
        dialog.Type(id::CropRight, "50");
        dialog.Ok();
        dialog.Type(id::CropLeft, "49");
        dialog.Screenshot("formats-picture");
        dialog.Ok();
    });
    script.ThenMessage("left and right crop");
    ASSERT_TRUE(PctPropertiesDialog(canvas.doc, canvas.view, picture));
    EXPECT_EQ(picture.Box(), RectAt(1500, 1200, 2400, 1200));
    EXPECT_EQ(picture.picture.angle, 0);
    EXPECT_EQ(picture.picture.crop, (RECT{4900, 0, 5000, 0}));
}

TEST(PictureDialog, AsksAboutAMissingFile) {
    namespace id = missing_picture_dialog::id;
    TestCanvas canvas;
    PictureRecord record{.path = "C:\\art\\logo.bmp"};
    DialogScript script;
    for (const auto& [button, answer] : {std::pair{id::Skip, MissingPicture::Skip},
                                         {id::SkipAll, MissingPicture::SkipAll},
                                         {id::Stop, MissingPicture::Stop}}) {
        script.Then([button](const DialogUser& dialog) {
            EXPECT_EQ(dialog.Text(id::File), "The picture file 'logo.bmp'");
            dialog.Click(button);
        });
        EXPECT_EQ(PctMissingFileDialog(nullptr, canvas.doc, record), answer);
    }
}

TEST(GroupDialog, StoresTheLinkOfEachEdge) {
    using namespace group_dialog;
    TestCanvas canvas;
    GroupObject& group = canvas.Group({&canvas.AddShape(kBox), &canvas.AddShape(Moved(kBox, 2400, 0))});
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(id::Member, "Object 2");
        EXPECT_FALSE(dialog.IsEnabled(id::Offset));
        dialog.Choose(id::Target, 0);
        dialog.Choose(id::Kind, "At its right");
        dialog.Type(id::Offset, "0.25 in");
        dialog.Screenshot("formats-group");
        dialog.Choose(id::Edge, 1);
        dialog.Ok();
    });
    ASSERT_TRUE(DdlGroupDialog(canvas.doc, canvas.view, group));
    EXPECT_EQ(group.table[1].member->Box().left, group.table[0].member->Box().right + 300);
}

TEST(ObjectFrameDialog, KeepsProportionsUnlessThereAreNone) {
    using namespace object_frame_dialog;
    TestCanvas canvas;
    DialogScript script;
    for (const auto& [natural, height] : {std::pair{SIZE{2400, 1200}, 2400}, {SIZE{0, 0}, 600}}) {
        OleObject object;
        ObjInitShape(ObjectType::Ole, object, kBox, kNoPage);
        object.page = 0;
        object.naturalSize = natural;
        object.flags.Set(ObjectFlag::KeepProportions);
        script.Then([height](const DialogUser& dialog) {
            dialog.Type(id::BoxWidth, "4 in");
            EXPECT_DOUBLE_EQ(std::stod(dialog.Text(id::BoxHeight)) * 1200, height);
            dialog.Screenshot("formats-object-frame");
            dialog.Cancel();
        });
        EXPECT_FALSE(WpvOleObjectVerb(canvas.doc, canvas.view, object, kPropertiesVerb));
    }
}

TEST(GuideDialogs, AddAGuideOnceAndKeepTheGridsFraction) {
    TestCanvas canvas;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        for (const char* position : {"1 in", "20 in", "1 in"}) {
            dialog.Type(guides_dialog::id::Position, position);
            dialog.Click(guides_dialog::id::Add);
        }
        dialog.Screenshot("formats-guides");
        dialog.Ok();
    });
    script.ThenMessage("Guide value must be between");
    DdlGuidesDialog(canvas.view, 0, 0, true);
    const GuideList& guides = *ObjGetMasterList(canvas.doc, 0)->horizontalGuides;
    ASSERT_EQ(guides.count, 1);
    EXPECT_EQ(guides.Positions()[0], 1200);
    char text[64];
    UndoMenuText(text);
    EXPECT_TRUE(std::string_view(text).starts_with("&Undo Edit Guides"));

    canvas.doc.gridStepX = canvas.doc.gridStepY = 0x00968000;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(grid_dialog::id::Across, "0.5 in");
        dialog.Ok();
    });
    BdrGridDialog(canvas.doc, canvas.view);
    EXPECT_EQ(canvas.doc.gridStepX, 0x02588000);
}

TEST(GridDialog, HalfAnInchIsStoredAcrossAndDown) {
    TestCanvas canvas;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(grid_dialog::id::Across, "0.5 in");
        dialog.Type(grid_dialog::id::Down, "0.5 in");
        dialog.Ok();
    });
    BdrGridDialog(canvas.doc, canvas.view);
    {
        ScopedFile file(FileOpen("grid.bin", FileMode::Write));
        ASSERT_TRUE(RecWriteBody(canvas.doc, *file, false));
    }
    const std::string body = ReadWholeFile("grid.bin");
    constexpr uint16_t kGridRecord = 14;
    size_t entry = 10;
    while (entry + 8 <= body.size() && body.compare(entry, 2, LittleEndian(kGridRecord, 2)) != 0)
        entry += 8;
    ASSERT_LE(entry + 8, body.size());
    uint32_t at = 0;
    std::memcpy(&at, &body[entry + 4], sizeof at);
    EXPECT_EQ(body.substr(at, 8), LittleEndian(0x02580000) + LittleEndian(0x02580000));
}

TEST(ZoomDialog, RefusesWhatIsOutOfRangeAndShowsThePresentZoom) {
    using namespace zoom_dialog;
    TestBoard board;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Type(id::Zoom, "25");
        dialog.Ok();
        dialog.Type(id::Zoom, "150");
        dialog.Ok();
    });
    script.ThenMessage("between 30% and 400%");
    ASSERT_TRUE(DdlZoomDialog(board.view));
    EXPECT_EQ(board.view.zoom, 800);
    script.Then([](const DialogUser& dialog) {
        EXPECT_EQ(dialog.Text(id::Zoom), "150%");
        dialog.Choose(id::Zoom, 0);
        dialog.Ok();
    });
    ASSERT_TRUE(DdlZoomDialog(board.view));
    EXPECT_EQ(board.view.zoom, kZoomActualSize);
}

TEST(PreferencesDialog, StoresItsPagesOnlyWhenConfirmedButAlwaysThePageShown) {
    TestBoard board;
    DialogScript script;
    for (const KeyCode ending : {KeyCode{VK_ESCAPE}, KeyCode{VK_RETURN}}) {
        script.Then([ending](const DialogUser& dialog) {
            dialog.Choose(preferences_dialog::id::Pages, 0);
            dialog.Screenshot("formats-preferences");
            dialog.Choose(preferences_dialog::id::Pages, 1);
            dialog.Screenshot("formats-preferences-designs");
            dialog.Choose(preferences_dialog::id::Pages, 0);
            dialog.Press(key::Alt | 'S');
            EXPECT_FALSE(dialog.IsChecked(options_page::id::StatusStrip));
            dialog.Choose(options_page::id::DesktopColour, "Blue");
            dialog.Choose(preferences_dialog::id::Pages, 3);
            for (const auto& [field, text] : {std::pair{user_page::id::Name, "Ada Plum"},
                                              {user_page::id::Address1, "1 Plum Lane"},
                                              {user_page::id::Address2, ""},
                                              {user_page::id::City, "Salem"},
                                              {user_page::id::State, "OR"},
                                              {user_page::id::Postcode, "97301"}})
                dialog.Type(field, text);
            dialog.Screenshot("formats-preferences-user");
            dialog.Press(ending);
        });
        PrefRunDialog(&board.doc, &board.view, false);
        const bool confirmed = ending == VK_RETURN;
        EXPECT_EQ(FrameShowsStrip(FrameStrip::Status), !confirmed);
        EXPECT_EQ(AppPrefs().desktop.chosen != 0, confirmed);
        EXPECT_EQ(PnmGetInt(ProfileName::Dialogs, ProfileName::Preferences, 0), 3);
        char from[256];
        PrfGetString("ENVELOPE", "FROM", "", from);
        EXPECT_STREQ(from, confirmed ? "Ada Plum\r1 Plum Lane\rSalem, OR  97301" : "");
    }
    EXPECT_EQ(PnmGetHexPair(ProfileName::Colors, ProfileName::Desktop), (HexPair{0xFF0000, 2}));
}

TEST(PreferencesDialog, OffersEveryRecordThatANumberCanHoldOfALongList) {
    std::string list = "First,Last\n";
    for (int record = 0; record < 40000; ++record)
        list += "Ada,Plum\n";
    TestBoard board;
    WriteWholeFile("list.csv", list);
    PathFull(board.doc.mergePath, "list.csv");
    board.doc.mergeKind = static_cast<int>(MergeKind::Text);
    board.doc.flags.Set({DocFlag::ShowMergeData, DocFlag::MergeFirstRecord});
    ASSERT_TRUE(MrgLoadFieldList(board.doc, &board.view));
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(preferences_dialog::id::Pages, 1);
        dialog.Type(document_page::id::Record, "32766");
        dialog.Ok();
    });
    PrefRunDialog(&board.doc, &board.view, false);
    EXPECT_EQ(board.doc.mergeRecordSaved, 32766);
    EXPECT_EQ(board.doc.mergeFields[0], std::string_view("Ada"));
}

/// Two languages without a speller, each standing in for the other.
TEST(PreferencesDialog, ListsLanguagesThatStandInForEachOther) {
    const auto container = LittleEndian(0xFF005651) + LittleEndian(12, 2) + LittleEndian(24, 2) + LittleEndian(0);
    std::string file = container + LittleEndian(2);
    file.resize(9216 + 934 * 2);
    for (uint32_t n = 0; n < 2; ++n) {
        const std::string name = n == 0 ? "Ping" : "Pong";
        file.replace(16 + 92 * n, 2 + 2 + name.size(), LittleEndian(200 + n, 2) + LittleEndian(0, 2) + name);
        file.replace(16 + 92 * n + 88, 4, LittleEndian(1 - n, 2) + LittleEndian(100 + n, 2));
        file.replace(9216 + 934 * n + 46, 2 + name.size(), LittleEndian(100 + n, 2) + name);
    }
    WriteWholeFile("lang.db1", file);

    TestBoard board;
    DialogScript script;
    script.Then([](const DialogUser& dialog) {
        dialog.Choose(preferences_dialog::id::Pages, 0);
        EXPECT_EQ(dialog.Entries(options_page::id::Language), (std::vector<std::string>{"Ping", "Pong"}));
        dialog.Cancel();
    });
    PrefRunDialog(&board.doc, &board.view, false);
}

}  // namespace
