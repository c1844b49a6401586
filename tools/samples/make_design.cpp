// Makes a design that is linked to a list, with the program's own code, by doing what a user would do:
//
//     make_design <program folder> <template> <list> <design> <item>=<line of its text>...
//
// The list's first line names its fields, and a name in braces stands for a field. All paths are full paths.
#include <algorithm>
#include <cstdio>
#include <string>

#include "database/merge/merge_link.h"
#include "designer/attach_design.h"
#include "designs/model/design_objects.h"
#include "designs/navigation.h"
#include "designs/registry.h"
#include "docwin/field_dialog.h"
#include "docwin/module.h"
#include "docwin/selection.h"
#include "docwin/typing.h"
#include "docwin/view.h"
#include "foundation/file_stream.h"
#include "foundation/profile.h"
#include "foundation/resource_file.h"
#include "graphics/blit.h"
#include "graphics/fonts/font.h"
#include "graphics/palette.h"
#include "objects/frames/navigation.h"
#include "ole/container.h"
#include "platform/base/text.h"
#include "res/shell.h"
#include "runtime/modules.h"
#include "runtime/system_flags.h"
#include "text/paragraphs.h"
#include "text/positions.h"

namespace {

// The values are positions in the argument list, where 0 is the program itself. FirstLine is 5,
// and the items run from there to the end.
enum Argument { ProgramFolder = 1, Template, List, Design, FirstLine };

// Ends the whole program on failure, so callers can go on as if the condition held. Exiting this
// way does not destroy the callers' local objects.
void Require(bool condition, std::string_view what) {
    if (condition)
        return;
    std::fprintf(stderr, "make_design: cannot %.*s\n", static_cast<int>(what.size()), what.data());
    std::exit(EXIT_FAILURE);
}

void StartProgram(const char* folder) {
    AppPlatformFlags();
    AppVersionFlags();
    FormatText(AppProgramFolder, "%s\\", folder);
    Require(RsxOpen(AppProgramFolder, "lbapp") && AppLoadResourceLibrary(AppProgramFolder), "load the resources");

    // The user's settings are neither read nor changed.
    char scratch[kPathSize];
    GetTempPathA(sizeof scratch, scratch);
    PrfSetFiles(scratch, "make_design");

    PalCreate();
    FontInitSystem();
    MemSetReserve();
    Require(GfxInitBlitContext() && CntStartup(AppMainModule, kApplicationClassId, str::ApplicationName), "start");
    WpvInitModule(AppMainModule, false);  // Without a frame this fails at the strips, which are not needed.
    RegSetupKinds();
}

// Searches only the first block, and the objects at the same 0, 0, 0 that main makes current. The
// visit does not stop at a match, so with several frames of one name the last one wins. Null means
// that no text frame has it.
TextFlow* FlowOfItem(Document& doc, std::string_view name) {
    const std::span<const DesignItem> items = doc.design->blocks[0].items;
    TextFlow* flow = nullptr;
    for (PageObject* root : DsnObjectsOf(doc, 0, 0, 0)) {
        DsnVisitTree(*root, [&](PageObject& object) {
            const int item = DsnItemIndexOf(items, object);
            if (const auto* frame = As<TextFrame>(&object); frame && item != kNoItemIndex && items[item].name == name)
                flow = frame->flow;
        });
    }
    return flow;
}

void SelectAllOf(TextFlow& flow, DocView& view) {
    TfrActivateFlow(flow, view);
    // The selection ends at the paragraph before the last one of the chain, so the flow must have
    // at least two.
    Paragraph* last = ParLast(flow.first)->prev;
    TextPos start{.paragraph = flow.first};
    TextPos end{.paragraph = last, .offset = last->length};
    PosFromLineOffset(start);
    PosFromLineOffset(end);
    WpvSetSelection(flow, view, end, start, true);
}

void InsertField(DocView& view, std::string_view name) {
    Document& doc = *view.document;
    const std::span names(doc.mergeFields, doc.mergeFieldCount);
    const auto found = std::ranges::find(names, name);
    // The command takes the field's position in the list and not its name. An unknown name ends
    // the program before anything is inserted.
    Require(found != names.end() && DdlInsertMergeField(doc, view, static_cast<int>(found - names.begin())),
            "insert the field " + std::string(name));
}

void TypeLine(DocView& view, std::string_view line) {
    // The layout is brought up to date after each character or field, before the next one is
    // typed.
    for (; !line.empty(); LayFinishQueuedFlows(*view.document, view)) {
        // For "{Name}, " the closing brace is at 5, so the length is 6 and the name is the 4
        // characters from 1 on. A brace that is the line's last character gives 1 and is typed as
        // it is.
        const size_t length = line[0] == '{' ? std::min(line.find('}'), line.size() - 1) + 1 : 1;
        if (length > 1)
            InsertField(view, line.substr(1, length - 2));
        else
            WpvTypeChar(*view.activeFlow, view, line[0]);
        line.remove_prefix(length);
    }
}

/// The first line of an item replaces the template's text.
void TypeItems(DocView& view, std::span<char*> arguments) {
    const TextFlow* previous = nullptr;
    for (const std::string_view argument : arguments) {
        const std::string_view item = argument.substr(0, argument.find('='));
        TextFlow* flow = FlowOfItem(*view.document, item);
        // Without an equals sign the item is the whole argument, which is refused here. This also
        // ensures that the substr below starts within the argument.
        Require(flow && item != argument, "find the item " + std::string(item));
        // Compares with the flow of the argument before and remembers this one. "A=x", "A=y",
        // "B=z" put two paragraphs in A and one in B. The lines of an item must follow each other:
        // coming back to A later would select and replace what was typed there.
        if (flow == std::exchange(previous, flow))
            WpvBreakParagraph(*flow, view, BreakKind::Paragraph);
        else
            SelectAllOf(*flow, view);
        LayFinishQueuedFlows(*view.document, view);
        TypeLine(view, argument.substr(item.size() + 1));
    }
}

}  // namespace

int main(int count, char** arguments) {
    Require(count > FirstLine, "do without arguments");
    StartProgram(arguments[ProgramFolder]);
    Document* doc = WpvCreateDocument(&kDesignPage);
    DocView* view = doc ? WpvCreateView(nullptr, *doc) : nullptr;
    Require(view, "make a document");
    doc->kind = DocKind::Design;
    doc->flags.Set(kDesignDocFlags);
    const ViewDc context(*view);
    WpvInitView(*view);
    Require(DcmAttachDesign(nullptr, *doc, *view, {.templatePath = arguments[Template], .generate = true}),
            "read the template");
    DsnSetCurrent(*doc->design, *view, 0, 0, 0, CurrentOption::SelectObjects);

    CopyText(doc->mergePath, arguments[List]);
    doc->mergeKind = static_cast<int>(MergeKind::Text);
    doc->flags.Set(DocFlag::MergeFirstRecord);
    // The list has to be loaded before the items are typed, because InsertField looks names up
    // among the fields that it provides.
    Require(MrgLoadFieldList(*doc, view), "read the list");

    TypeItems(*view, {arguments + FirstLine, arguments + count});
    // Closing is part of the condition, so an error that shows only then also ends the program
    // with a failure.
    Require(DsnWriteFile(*doc, *doc->design, arguments[Design], ByteOrder::Little, DesignFileForm::Plain) &&
                FileClose(doc->fileStream),
            "write the design");
    return EXIT_SUCCESS;
}
