/*
 * Tests how metafile records are rewritten when a picture is turned or cropped. Hand-made records
 * are packed into a file by Metafile, loaded by Loaded, and read back from the resulting handle as
 * lists to compare. Other tests check that a damaged record cuts the picture short, or draw on a
 * canvas and look at single pixels. Angles are in hundredths of a degree and turn clockwise, and
 * parameters stand in the file's order, with y before x except in lists of points.
 */
#include "graphics/pictures/metafile/metafile.h"

#include <random>

#include "graphics/picture_files.h"
#include "graphics/pictures/metafile/rewriting.h"

namespace {

using Records = std::vector<Record>;

/// The records as they are played; none when the load fails.
Records Loaded(const std::string& file, int angle = 0, RECT crop = {}, int offset = 0) {
    WriteWholeFile("test.wmf", file);
    const LoadedMetafile metafile =
        WmfLoad(*ScopedFile(FileOpen("test.wmf", FileMode::Read)), offset, {}, {angle, crop, {2000, 1000}});
    if (!metafile.handle)
        return {};
    // The first call only asks for the size in bytes; the words are then read whole.
    std::vector<int16_t> words(GetMetaFileBitsEx(metafile.handle.Get(), 0, nullptr) / 2);
    GetMetaFileBitsEx(metafile.handle.Get(), words.size() * 2, words.data());
    Records records;
    MetafileWords rest = std::span(words).subspan(kMetafileHeaderWords);
    while (const auto record = WmfNextRecord(rest)) {
        records.push_back({record->function});
        records.back().insert(records.back().end(), record->parameters.begin(), record->parameters.end());
    }
    return records;
}

}  // namespace

TEST(Metafile, RecordsAreRewritten) {
    // A quarter turn maps (x, y) to (-y, x). The rectangle from (10, 20) to (30, 40) thus becomes
    // (-40, 10) to (-20, 30), with its edges put in order again. Fonts count the other way and in
    // tenths of a degree, so 0 less 900 wraps to 2700.
    const struct {
        int angle;
        // At 30 degrees a rectangle cannot stay upright, so it becomes a closed polygon of five
        // points, with (100, 100) going to (37, 137). A text loses its clipping rectangle together
        // with the option for it, and a window extent of zero gives way to 2000 x 1000.
        Record before, after;
    } cases[] = {
        {9000, {META_SETWINDOWORG, 0, 0}, {META_SETWINDOWORG, 0, -1000}},
        {9000, {META_SETWINDOWEXT, 1000, 2000}, {META_SETWINDOWEXT, 2000, 1000}},
        {9000, {META_RECTANGLE, 40, 30, 20, 10}, {META_RECTANGLE, 30, -20, 10, -40}},
        {9000, {META_ROUNDRECT, 5, 7, 40, 30, 20, 10}, {META_ROUNDRECT, 7, 5, 30, -40, 10, -20}},
        {9000, {META_CREATEPENINDIRECT, 0, 9, 1, 0, 0}, {META_CREATEPENINDIRECT, 0, 1, 9, 0, 0}},
        {9000,
         {META_EXTTEXTOUT, 2, 1, 1, ETO_OPAQUE, 10, 20, 30, 40, 'a'},
         {META_EXTTEXTOUT, 1, -2, 1, ETO_OPAQUE, -40, 10, -20, 30, 'a'}},
        {18000, {META_POLYPOLYGON, 2, 1, 1, 1, 2, 3, 4}, {META_POLYPOLYGON, 2, 1, 1, -1, -2, -3, -4}},
        {27000, {META_TEXTOUT, 3, 'a', 'b', 2, 1}, {META_TEXTOUT, 3, 'a', 'b', -1, 2}},
        {9000, FontRecordWith(0), FontRecordWith(2700)},
        {3000, FontRecordWith(0), FontRecordWith(3300)},
        {3000, FontRecordWith(900), FontRecordWith(600)},
        {3000, {META_EXTTEXTOUT, 0, 100, 1, ETO_CLIPPED, 10, 20, 30, 40, 'a'}, {META_EXTTEXTOUT, 50, 87, 1, 0, 'a'}},
        {3000, {META_RECTANGLE, 100, 100, 0, 0, 99}, {META_POLYGON, 5, 0, 0, 87, 50, 37, 137, -50, 87, 0, 0}},
        {3000, {META_SETWINDOWEXT, 0, 0}, {META_SETWINDOWEXT, 1000, 2000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(Metafile({c.before}), c.angle), Records{c.after});
    // A crop without a turn must leave the escapement a font already has.
    EXPECT_EQ(Loaded(Metafile({FontRecordWith(900)}), 0, {100, 0, 0, 0}), Records{FontRecordWith(900)});
}

TEST(Metafile, RoundShapesBecomePolygonsAtFreeAngles) {
    const auto records = Loaded(Metafile({{META_INTERSECTCLIPRECT, 9, 9, 0, 0},
                                          {META_ELLIPSE, 500, 900, 0, 0},
                                          {META_PIE, 520, 1000, 510, 1000, 1000, 1000, 0, 0},
                                          {META_ARC, 0, 9, 0, 0, 5, 9, 5, 0}}),
                                4500);
    // Four records go in and three come out: the upright clip rectangle is dropped.
    ASSERT_EQ(records.size(), 3u);
    // The outline starts at the middle of the right edge, (900, 250), which 45 degrees take to
    // about (459, 813). Its 37 points are every tenth degree from 0 to 360.
    EXPECT_EQ(Record(records[0].begin(), records[0].begin() + 4), (Record{META_POLYGON, 37, 459, 813}));
    // The two radials lie about a degree apart and the pie goes the long way round, so it meets 36
    // tens of degrees; two ends and two centres make 40.
    EXPECT_EQ(records[1][1], 40) << "the centre twice, both ends and every tenth degree";
    EXPECT_EQ(records[2][0], META_POLYLINE);

    std::vector<POINT> points;  // From 345 to 20 degrees.
    // The walk has to go on past 360 degrees. Both ends are computed on the curve, which is why
    // 940 comes back as 939.
    WmfArcPoints({-1000, -1000, 1000, 1000}, {966, -259}, {940, 342}, points);
    EXPECT_EQ(points, (std::vector<POINT>{{966, -259}, {985, -174}, {1000, 0}, {985, 173}, {939, 342}}));
}

TEST(Metafile, ADamagedRecordEndsThePicture) {
    // The origin stays where it is at every angle, so one expected list serves all three.
    const Record sound = {META_MOVETO, 0, 0};
    // These records hold fewer words than their counts, options or bitmap header call for, or name
    // an object beyond the eight in the header.
    for (const Record& damaged : Records{{META_POLYGON, 30000, 1, 2},
                                         {META_POLYPOLYGON, 2, 30000, 1, 5, 5},
                                         {META_TEXTOUT, 500, 1, 1},
                                         {META_EXTTEXTOUT, 0, 0, 0, ETO_OPAQUE},
                                         {META_ARC, 1, 2},
                                         {META_DELETEOBJECT, 9000},
                                         {META_SETTEXTCOLOR, 0xFF},
                                         {META_PATBLT, 0, 0, 9, 9},
                                         {META_STRETCHDIB, 0, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 12, 0, 900, 900, 1, 24}}) {
        for (const int angle : {0, 9000, 3000})
            EXPECT_EQ(Loaded(Metafile({sound, damaged, sound}), angle), Records{sound}) << damaged[0];
        EXPECT_TRUE(Loaded(Metafile({damaged})).empty());
    }

    // The size field follows the 22 bytes of the placeable header and three words of the plain
    // one. Its true value here would be 14 words.
    constexpr size_t kSizeAt = 28;
    for (const uint32_t size : {3u, 5000u, UINT32_MAX}) {
        const std::string file = Metafile({sound}).replace(kSizeAt, 4, LittleEndian(size));
        EXPECT_EQ(Loaded(file), Records{sound}) << "the length of a file of its own wins";
        // Behind other data the file's length says nothing about the metafile's end, so a wrong
        // size makes the load fail.
        EXPECT_TRUE(Loaded("head" + file, 0, {}, 4).empty());
    }
}

TEST(Metafile, RandomDamageIsHarmless) {
    const Canvas canvas(60, 60);
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::string file = QuadrantMetafile();
        // The first four bytes are spared, because without the key the file would no longer be
        // taken for a metafile.
        for (int i = 0; i < 6; ++i)
            file[4 + random() % (file.size() - 4)] = static_cast<char>(random());
        PictureRecord picture = PictureOf(file);
        picture.angle = round % 3 * 4500;
        picture.crop.left = round % 2 * 3000;
        PicDraw(*canvas, picture, 30, 0, 30, 20);
    }
}

TEST(Metafile, TheBackgroundShowsWhereNothingIsDrawn) {
    const Canvas canvas(200, 200);
    const auto drawOnRed = [&](PictureRecord& picture) {
        const ScopedGdi<HBRUSH> red(CreateSolidBrush(kRed));
        const RECT all = {0, 0, 200, 200};
        FillRect(canvas->dc, &all, red.Get());
        EXPECT_TRUE(PicDraw(*canvas, picture, 50, 0, 100, 100));
    };
    // The rectangle covers the left half of the 2000 x 1000 units, so the right half must keep the
    // red.
    PictureRecord picture = PictureOf(Metafile({{META_RECTANGLE, 1000, 1000, 0, 0}}));
    picture.paperColour = kTransparent;
    drawOnRed(picture);
    EXPECT_EQ(QuadrantsOf(canvas, {50, 0, 150, 100}), (Quadrants{kWhite, kRed, kWhite, kRed}));

    picture = PictureOf(QuadrantMetafile());
    picture.angle = 3000;
    drawOnRed(picture);
    // Turned back by 30 degrees about (50, 0), this pixel lies near (75, 25) of the 100 x 100 box,
    // the middle of the green quadrant.
    EXPECT_EQ(canvas.At(102, 59), kGreen);
    EXPECT_EQ(canvas.At(130, 5), kRed) << "a corner beside the turned picture";
}
