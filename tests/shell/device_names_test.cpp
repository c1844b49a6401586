// The names of the system's devices, met where the program opens a name that it did not make: one read from a file,
// a setting or a list. The null device opens at once and reads as an empty file, so a name that reached the system
// shows as a success here; a port's name, which may never answer, is refused by the same test of the name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/merge/merge_source.h"
#include "designs/design_file.h"
#include "designs/upcalls.h"
#include "foundation/file_stream.h"
#include "graphics/pictures/picture.h"
#include "platform/ole_kit/storage.h"
#include "support/message_boxes.h"
#include "support/test_design.h"
#include "support/test_form.h"
#include "text/languages.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kDeviceNames[] = {"NUL", "nul.lbn", "NUL.qvd", "Nul.dbf", "nul.gif"};

struct Opener {
    const char* what;
    std::function<bool(const char* path)> opens;
};

bool OpensStream(const char* path, FileMode mode) {
    return static_cast<bool>(ScopedFile(FileOpen(path, mode)));
}

}  // namespace

TEST(DeviceNames, NoPlaceThatOpensANameHandsOneToTheSystem) {
    StartDatabasesForTests();
    const Opener openers[] = {
        {"a stream to read", [](const char* path) { return OpensStream(path, FileMode::Read); }},
        {"a stream to update", [](const char* path) { return OpensStream(path, FileMode::Update); }},
        {"a stream to write", [](const char* path) { return OpensStream(path, FileMode::Write); }},
        {"a stream to write and read", [](const char* path) { return OpensStream(path, FileMode::WriteAndRead); }},
        {"a compound file", [](const char* path) { return OpensStream(path, FileMode::CreateCompound); }},
        {"an object's storage", [](const char* path) { return static_cast<bool>(KitOpenRootStorage(path)); }},
        {"a merge table",
         [](const char* path) {
             const MessageBoxLog answering;
             return static_cast<bool>(ScopedMergeSource(MrgOpen(path, MergeKind::Table)));
         }},
        {"a picture",
         [](const char* path) {
             PictureRecord picture;
             PicSetFile(picture, path, 0, false);
             const bool loaded = PicLoad(nullptr, picture) == PictureStatus::Ok;
             PicRelease(picture);
             return loaded;
         }},
        {"a speller's library",
         [](const char* path) {
             char found[kPathSize];
             return LngDictionaryPath(path, found);
         }},
    };
    for (const Opener& opener : openers) {
        for (const char* name : kDeviceNames)
            EXPECT_FALSE(opener.opens(name)) << opener.what << " of " << name;
    }
}

TEST(DeviceNames, ADocumentOrTemplateOfThatNameIsAFileThatCannotBeRead) {
    StartDatabasesForTests();
    UseFixtureTemplates();
    for (const char* name : kDeviceNames) {
        MessageBoxLog told;
        EXPECT_FALSE(AppOpenDocument(name, true, false)) << name;
        EXPECT_EQ(told.Take(), Texts{"Error reading file"}) << name;

        const TestDesign test;
        EXPECT_EQ(TplReadTemplate(test.doc, TemplatePath(name).c_str(), TemplateRead::Whole), nullptr) << name;
        EXPECT_EQ(told.Take(), Texts{"Error reading file"}) << name;
    }
}
