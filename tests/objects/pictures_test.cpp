#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objects/page_lists.h"
#include "objects/pictures/merge_picture.h"
#include "objects/pictures/picture_object.h"
#include "objects/pictures/private_copy.h"
#include "platform/base/text.h"
#include "printers.h"
#include "res/objects.h"
#include "runtime/modules.h"
#include "support/test_document.h"

namespace {

std::string Contents(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator(file), {}};
}

TEST(PrivateCopies, HoldARangeOfAFile) {
    StartDocumentsForTests();
    std::ofstream("source.bin") << "0123456789";
    const auto copy = [](const char* source, int offset, int length, int error = 0) {
        char path[kPathSize];
        CopyText(path, source);
        EXPECT_EQ(PctCopyToTemp(path, offset, length), error);
        return std::string(path);
    };
    EXPECT_EQ(copy("source.bin", 2, 3), AppProgramFolder + std::string("QVPIC1.TMP"));
    EXPECT_EQ(Contents("QVPIC1.TMP"), "234");
    EXPECT_EQ(copy("source.bin", 8, 3, str::TempFileWriteError), "source.bin");
    EXPECT_FALSE(std::filesystem::exists("QVPIC2.TMP"));
    copy("missing.bin", 0, 0, str::FileNotFound);

    CopyText(AppProgramFolder, "C:\\a folder that cannot be written\\");
    const std::string elsewhere = copy("source.bin", 7, 0);
    EXPECT_EQ(Contents(elsewhere.c_str()), "789");
    std::filesystem::remove(elsewhere);
}

TEST(PictureObjects, TakeTheirOwnSizeAsFarAsItFits) {
    const struct {
        SIZE pixels;
        RECT box;
    } cases[] = {
        {{96, 48}, {1000, 2000, 2200, 2600}},
        {{960, 480}, {1000, 2000, 4000, 3500}},
        {{100, 10000}, {1000, 2000, 1306, 32647}},
        {{0, 0}, {1000, 2000, 1013, 2013}},
    };
    TestDocument test;
    for (const auto& c : cases) {
        RECT box = {1000, 2000, 4000, 3000};
        const PictureRecord record = {.naturalWidth = c.pixels.cx, .naturalHeight = c.pixels.cy};
        PictureObject* picture = PctCreateObject(test.doc, test.view, record, box, 0, 120, PictureFit::Natural);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Box(), c.box);
        EXPECT_EQ(test.doc.pictures, picture);
        ObjDestroy(test.doc, *picture);
        EXPECT_EQ(test.doc.pictures, nullptr);
    }
}

TEST(MergePictures, TakeTheirPathFromTheShownRecord) {
    TestDocument test;
    const std::string tooLong(258, 'x');
    const char* list[] = {"plum.bmp", "D:\\art\\pear.bmp", tooLong.c_str(), "Fruit", "Other", "Long"};
    const ScopedValue fields(test.doc.mergeFields, list);
    test.doc.mergeFieldCount = 3;
    test.doc.mergeListHasValues = true;
    test.doc.flags.Set(DocFlag::ShowMergeData);
    const auto pathOf = [&](const char* name) {
        char path[kPicturePathSize] = "stale";
        PctMergePicturePath(test.doc, path, name);
        return std::string(path);
    };
    EXPECT_EQ(pathOf("C:\\photos\\{FRUIT}"), "C:\\photos\\plum.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Other}"), "D:\\art\\pear.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Unknown}"), "C:\\photos\\plum.bmp");
    EXPECT_EQ(pathOf("C:\\photos\\{Long}"), "");

    test.doc.mergeFields = list + 3;
    test.doc.mergeListHasValues = false;
    EXPECT_EQ(pathOf("C:\\photos\\{Other}"), "C:\\photos\\Other") << "a list of names only";
}

}  // namespace
