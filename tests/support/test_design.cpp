/*
 * Makes label designs without a window, from a template, from a saved file or around a view that
 * someone else owns, and lets tests read, edit and save them. The start functions build on one
 * another: documents first, then OLE and the template registry, then the fixture folder. Text and
 * Type find their frame through Item, which searches what Objects collects from the pages. A
 * template that cannot be attached ends the program, since the rest of the class relies on a
 * design being there.
 */
#include "support/test_design.h"

#include <gtest/gtest.h>

#include "designs/model/design_objects.h"
#include "designs/registry.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/view.h"
#include "foundation/file_stream.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "support/test_document.h"
#include "text/layout.h"
#include "text/paragraphs.h"

namespace {

// Runs in the constructor's initialiser list, so start-up is over and the document is marked as a
// design before WpvCreateView gets it.
Document& NewDesignDocument() {
    StartDesignsForTests();
    Document& document = *WpvCreateDocument(&kDesignPage);
    document.kind = DocKind::Design;
    document.flags.Set(kDesignDocFlags);
    return document;
}

}  // namespace

void StartDesignsForTests() {
    static bool started = false;
    // The flag is set before the work, so a start that failed is not tried again.
    if (std::exchange(started, true))
        return;
    StartDocumentsForTests();
    ASSERT_TRUE(CntStartup(AppMainModule, kApplicationClassId, str::ApplicationName));
    AppPrefs().designFlags.Set(DesignPref::NewBackground);
    RegSetupKinds();
}

CustomTemplateEntry TestCustomStock(const char* name) {
    CustomTemplateEntry entry;
    entry.name = name;
    // The explicit length keeps the embedded null: 6 + 1 + 5 = 12 characters. Without it the view
    // would end after "Labels" and no longer match the count of 2.
    entry.categories = std::string_view("Labels\0Cards", 12);
    entry.categoryCount = 2;
    entry.layout = {{.width = 10200, .height = 13200, .blockCount = 1, .sides = 1, .parts = 1},
                    {{{.columns = 2, .rows = 3, .originX = 4, .labelWidth = 500, .labelHeight = 600}}}};
    return entry;
}

void UseFixtureTemplates() {
    StartDesignsForTests();
    // A later run in the same program folder finds the folder made already.
    static bool done = false;
    if (std::exchange(done, true))
        return;
    CreateDirectoryA("FIXTURE", nullptr);
    CopyText(AppPrefs().templatesFolder, "FIXTURE\\");
    // The registry was set up for the earlier folder, and TemplatePath below reads the folder from
    // the registry, so this has to come before the copying.
    RegSetupKinds();
    for (const char* name : {kAddressTemplate, kTwoBlockTemplate}) {
        const std::string source = std::string(std::getenv("PLUMTAG_BUILD")) + "\\fixtures\\" + name;
        // FALSE lets the copy replace a file left by an earlier run.
        ASSERT_TRUE(CopyFileA(source.c_str(), TemplatePath(name).c_str(), FALSE)) << source;
    }
}

std::string TemplatePath(const char* name) {
    return std::string(RegKind(RegistryId::Templates).folder) + name;
}

TestDesign::TestDesign() : doc(NewDesignDocument()), view(*WpvCreateView(nullptr, doc)) {
    WpvGetDC(view);
    WpvInitView(view);
}

TestDesign::TestDesign(const char* templateFile, bool plain) : TestDesign() {
    // A backslash marks a path to be used as it is; "TEST101.LBT" has none and is looked up in the
    // fixture folder. A forward slash does not count.
    const bool isFixture = std::string_view(templateFile).find('\\') == std::string_view::npos;
    if (isFixture)
        UseFixtureTemplates();
    const std::string path = isFixture ? TemplatePath(templateFile) : templateFile;
    if (!DcmAttachDesign(nullptr, doc, view, {.templatePath = path.c_str(), .plain = plain, .generate = true})) {
        ADD_FAILURE() << "no design could be made from " << path;
        std::abort();
    }
    MakeCurrent(0, 0);
}

// A borrowed view is left alone. Otherwise the design goes first, because it is reached through
// the document, and the document goes after the view that refers to it.
TestDesign::~TestDesign() {
    if (!owns_)
        return;
    WpvReleaseDC(view);
    DsnFree(doc.design);
    WpvFreeView(&view);
    WpvFreeDocument(&doc);
}

bool TestDesign::Open(const char* path) {
    if (!DsnReadFile(doc, &view, nullptr, path))
        return false;
    MakeCurrent(0, 0);
    return true;
}

bool TestDesign::Save(const char* path, ByteOrder order) {
    // Edits may have left layout queued, and the file should describe the finished state.
    LayFinishQueuedFlows(doc, view);
    // Writing leaves the stream open in the document. It is closed only after a successful write,
    // and the exchange keeps the document from holding on to a closed stream.
    return DsnWriteFile(doc, Design(), path, order, DesignFileForm::Plain) &&
           FileClose(std::exchange(doc.fileStream, nullptr));
}

void TestDesign::MakeCurrent(int block, int index, int side) {
    DsnSetCurrent(Design(), view, block, index, side, CurrentOption::SelectObjects);
}

std::vector<PageObject*> TestDesign::Objects(int block, int index) const {
    std::vector<PageObject*> objects;
    for (int page = 0; page < doc.pageCount; ++page) {
        for (PageObject* object : DsnObjectsOf(doc, page, block, index))
            DsnVisitTree(*object, [&](PageObject& part) { objects.push_back(&part); });
    }
    return objects;
}

PageObject* TestDesign::Item(int block, int index, const char* name) const {
    const std::span<const DesignItem> items = Design().blocks[block].items;
    for (PageObject* object : Objects(block, index)) {
        // Objects that show no item are skipped before the index is used. Names match without
        // regard to case, and the first match wins.
        if (const int item = DsnItemIndexOf(items, *object);
            item != kNoItemIndex && EqualNoCase(items[item].name, name))
            return object;
    }
    return nullptr;
}

// A missing item and one that is not shown by a text frame both read as "(no such frame)".
std::string TestDesign::Text(int block, int index, const char* name) const {
    const auto* frame = As<TextFrame>(Item(block, index, name));
    return frame ? std::string(frame->flow->first->text, frame->flow->first->length) : "(no such frame)";
}

void TestDesign::Type(int block, int index, const char* name, std::string_view text) {
    auto* frame = As<TextFrame>(Item(block, index, name));
    ASSERT_NE(frame, nullptr) << name;
    Paragraph& paragraph = *frame->flow->first;
    // Replaces the first paragraph from end to end and leaves later ones alone; the frame's lines
    // are stale until the reformatting below.
    ASSERT_TRUE(ParReplaceText(paragraph, 0, paragraph.length, text));
    LayReformatObject(view, *frame, Reformat::All);
}

void TestDesign::Remove(PageObject& object) {
    // The variation code is told while the object still exists; the next call destroys it.
    VarObjectRemoved(doc, view, object);
    DsnDestroyObject(doc, object);
}
