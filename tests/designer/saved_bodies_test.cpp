// Designs made as a user makes them, saved, opened again and saved once more.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "document/document.h"
#include "document/inline_codes.h"
#include "objects/frames/text_frame.h"
#include "objects/page_lists.h"
#include "objects/pictures/picture_object.h"
#include "res/designer.h"
#include "res/docwin.h"
#include "support/object_kinds.h"
#include "support/test_board.h"

namespace {

std::string BytesOf(const char* path) {
    // Binary mode matters on Windows: text mode would turn "\r\n" into "\n" and stop at a Ctrl-Z
    // byte, so files that differ there could compare equal. A file that cannot be opened gives an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void PutTextOnClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // CF_TEXT data ends at a zero byte, hence the one byte more than the text.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::copy_n(text.c_str(), text.size() + 1, static_cast<char*>(GlobalLock(block)));
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here. It has to be movable
    // memory, and unlocked by now.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// Gives one line for each paragraph, ending with its format number, so that a changed format shows
// as well as changed text. The letter a followed by an anchored object in format 0 becomes
// "a<object>|f0".
std::string FlowText(const TextFlow& flow) {
    std::string text;
    for (const Paragraph* paragraph = flow.first; paragraph; paragraph = paragraph->next) {
        // An inline code can take more than one byte. Stepping by whole units keeps the bytes
        // after a code's first from being read as characters.
        for (int offset = 0; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            const char c = paragraph->text[offset];
            text += c == kAnchorCode       ? std::string("<object>")
                    : c < ' ' && c != '\t' ? std::string("<code>")
                                           : std::string(1, c);
        }
        text += "|f" + std::to_string(paragraph->format) + "\n";
    }
    return text;
}

void Describe(std::ostringstream& out, const PageObject& object, int depth) {
    out << std::string(depth * 2, ' ') << static_cast<int>(object.type) << " p" << object.page << " (" << object.x
        << "," << object.y << "," << object.width << "," << object.height << ") d" << object.designIndex << "/"
        << object.blockIndex << " s" << object.designSlot << " f" << object.flags.Bits() << "\n";
    if (const auto* frame = As<TextFrame>(&object))
        out << FlowText(*frame->flow);
    if (const auto* picture = As<PictureObject>(&object))
        out << "picture " << static_cast<int>(picture->picture.kind) << " " << picture->picture.naturalWidth << "x"
            << picture->picture.naturalHeight << "\n";
    // Members hang from their group, not from the page's chain, so they are reached by recursion,
    // indented one level deeper.
    if (const auto* group = As<GroupObject>(&object)) {
        for (const PageObject& member : ObjectChain(group->firstMember))
            Describe(out, member, depth + 1);
    }
}

std::string Describe(const Document& doc) {
    std::ostringstream out;
    out << "pages " << doc.pageCount << "\n";
    for (int page = 0; page < doc.pageCount; ++page) {
        out << "page " << page << "\n";
        for (const PageObject& object : ObjectChain(doc.pages[page].first))
            Describe(out, object, 1);
    }
    return out.str();
}

}  // namespace

// Every kind of object, a second side, several designs and a long text of many paragraphs: what the user sees comes
// back, and once the design has been opened again its saves are the same. (The first file may differ from the later
// ones in the compound file's own bookkeeping.)
TEST(SavedBodies, ComeBackAsTheyWereAndSaveTheSameBytesAgain) {
    const std::vector<ObjectKind> kinds = ObjectKinds(TestBoard().doc.menu);
    std::string made;
    {
        TestBoard test(kTwoBlockTemplate);
        // All kinds go onto the same board, so each is made with the earlier ones already there.
        for (const ObjectKind& kind : kinds)
            kind.Make(test);
        std::string text;
        // Paragraph lengths run 1, 51, 101 and so on up to 1951 characters; the 4000 words after
        // them make one last paragraph of 20000.
        for (int paragraph = 0; paragraph < 40; ++paragraph)
            text += std::string(paragraph * 50 + 1, static_cast<char>('a' + paragraph % 26)) + "\r\n";
        for (int word = 0; word < 4000; ++word)
            text += "word ";
        PutTextOnClipboard(text);
        test.Command(cmd::TextTool);
        test.Command(cmd::Paste);
        test.Duplicate(2);
        test.Command(cmd::NextBlock);
        test.Command(cmd::OtherSide);
        test.Type("back");
        ASSERT_TRUE(test.SaveAs("first.lbn"));
        made = Describe(test.doc);
    }
    // The second round opens what the first one saved. Both are held against the description of
    // the board as made, so a loss cannot pass by being the same in two files running.
    for (const auto& [from, to] : {std::pair("first.lbn", "second.lbn"), std::pair("second.lbn", "third.lbn")}) {
        TestBoard reopened(from);
        EXPECT_EQ(Describe(reopened.doc), made) << from;
        ASSERT_TRUE(reopened.SaveAs(to));
    }
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on failure.
    EXPECT_TRUE(BytesOf("second.lbn") == BytesOf("third.lbn"));
}
