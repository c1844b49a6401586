// The system clipboard: announcing and rendering for other programs, and taking what they have put there.
#include <algorithm>

#include "document/document.h"
#include "document/inline_codes.h"
#include "document/preferences.h"
#include "document/upcalls.h"
#include "docwin/alerts.h"
#include "docwin/clipboard.h"
#include "docwin/module.h"
#include "docwin/paragraph_surgery.h"
#include "foundation/clipboard.h"
#include "foundation/memory.h"
#include "objects/pictures/picture_data.h"
#include "objects/pictures/picture_object.h"
#include "objects/pictures/private_copy.h"
#include "platform/base/text.h"
#include "runtime/window_creation.h"
#include "text/paragraphs.h"

namespace {

/// The box within which a pasted picture takes its own size.
constexpr RECT kPastedPictureBox{1200, 1200, 7200, 12000};

/// A longer line of another program's text is carried on in a further paragraph.
constexpr size_t kLongestTakenParagraph = 65000;

bool IsCodeStart(char byte) {
    return byte == kFormatCode || byte == kAnchorCode || byte == kFieldCode;
}

void WpvClipAnnounceObject(Document& document, PageObject* object) {
    if (const PictureObject* picture = As<PictureObject>(object))
        PicCopyToClipboard(picture->picture);
    else if (OleObject* ole = As<OleObject>(object))
        OclCopyToClipboard(document, *ole);
}

bool WpvClipRenderText(const Paragraph* chain) {
    constexpr std::string_view kLineEnd = "\r\n";
    // Room for the worst case: two paragraphs of 5 and 3 bytes reserve 1 + 7 + 5 = 13, of which at
    // most 11 are used, as the last gets no line end.
    size_t room = 1;
    for (const Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next)
        room += paragraph->length + kLineEnd.size();
    const MemArray<char> text(room);
    ScopedClipBuffer buffer(ClipNewBuffer(CF_TEXT));
    if (!text || !buffer)
        return false;

    char* out = text.data();
    for (const Paragraph* paragraph = chain; paragraph; paragraph = paragraph->next) {
        // Steps from unit to unit and looks at the first byte of each, so that the bytes inside a
        // longer code are not taken for text.
        for (int offset = 0; offset < paragraph->length; offset += ParUnitSize(*paragraph, offset)) {
            if (paragraph->text[offset] > kOptionalHyphen)
                *out++ = paragraph->text[offset];
        }
        if (paragraph->next)
            out = std::ranges::copy(kLineEnd, out).out;
    }
    const int size = static_cast<int>(out - text.data()) + 1;
    // `Release` is reached only after a complete write; until then the scope keeps the buffer.
    return ClipWrite(*buffer, text.data(), size) == size && ClipPutBuffer(buffer.Release());
}

bool WpvClipRenderPicture(PageObject* object) {
    PictureObject* picture = As<PictureObject>(object);
    if (!picture)
        return false;
    if (picture->embeddedLength > 0)
        picture->picture.length = picture->embeddedLength;
    return ImgValidate(picture->picture);
}

/// A paragraph of the line's text, without the bytes that would be taken for codes.
Paragraph* ParagraphOf(Document& document, std::string_view line) {
    // The length has to match what the filter below leaves: 10 bytes with 2 code bytes among them
    // make a paragraph of 8.
    Paragraph* paragraph =
        ParNew(document, static_cast<int>(line.size() - std::ranges::count_if(line, IsCodeStart)), 1);
    if (paragraph)
        std::ranges::remove_copy_if(line, paragraph->text, IsCodeStart);
    return paragraph;
}

// Builds the chain line by line. Empty text still gives one empty paragraph, as the loop runs once
// before `more` is recomputed. On failure the part already built is freed.
Paragraph* ChainOf(Document& document, std::string_view text) {
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    for (bool more = true; more;) {
        // Only '\r' ends a line; a lone '\n' stays in the text. Without any '\r', `find` gives the
        // largest value and the limit takes over: 70000 bytes become paragraphs of 65000 and 5000.
        const std::string_view line = text.substr(0, std::min(text.find('\r'), kLongestTakenParagraph));
        Paragraph* paragraph = ParagraphOf(document, line);
        if (!paragraph) {
            ParFreeChain(document, first);
            return nullptr;
        }
        last = WpvLinkParagraphs(nullptr, last, paragraph);
        first = first ? first : paragraph;

        text.remove_prefix(line.size());
        // Asked before the line end is dropped, so that "a\r\n" gives "a" and a closing empty
        // paragraph.
        more = !text.empty();
        text.remove_prefix(text.starts_with("\r\n") ? 2 : text.starts_with('\r') ? 1 : 0);
    }
    return first;
}

}  // namespace

bool WpvClipIsOurs(UINT format) {
    const HWND owner = ClipOwner();
    DWORD process = 0;
    // Every program tends to be loaded at the same address, so a window's instance handle does not tell whose it is.
    return ClipHasFormat(format) && owner && GetWindowThreadProcessId(owner, &process) &&
           process == GetCurrentProcessId();
}

bool WpvSystemClipboardHasPicture() {
    return std::ranges::any_of(kPictureFormats, ClipHasFormat);
}

bool WpvClipAnnounce(HWND owner, DocView&, UINT format, bool withLeadingObject) {
    const ClipScope open(owner);
    if (!open)
        return false;
    // Emptying also makes the opening window the owner, which Windows needs before it can ask for
    // delayed formats, and which `WpvClipIsOurs` looks up.
    ClipEmpty();
    const DocClipboard& clipboard = WpvClipboard();
    // Needs a single held object, which `HoldAndAnnounce` sees to by passing CF_DIB for a count of
    // one only.
    if (format == CF_DIB)
        WpvClipAnnounceObject(*clipboard.document, clipboard.object);
    else if (format != 0)
        ClipSetDelayed(format);
    if (withLeadingObject)
        WpvClipAnnounceObject(*clipboard.document, clipboard.leadingObject);
    // Announced whatever is held, even for a list of objects, which is announced with no other
    // format.
    ClipSetDelayed(WpvModule().clipboardFormat);
    return true;
}

// For WM_RENDERFORMAT the clipboard is open already; for WM_RENDERALLFORMATS the owner has to open
// it itself.
bool WpvClipRender(HWND owner, UINT format, bool open) {
    if (open && !ClipOpen(owner))
        return false;
    const DocClipboard& clipboard = WpvClipboard();
    bool rendered = false;
    if (clipboard.kind == ClipKind::Text && (format == 0 || format == CF_TEXT))
        rendered = WpvClipRenderText(clipboard.text);
    // With no single object held, the one leading the text serves, so format 0 can render both
    // text and picture.
    PageObject* object = clipboard.object ? clipboard.object : clipboard.leadingObject;
    if (object && (format == 0 || format == CF_METAFILEPICT || format == CF_DIB))
        rendered = WpvClipRenderPicture(object);
    if (open)
        ClipClose();
    return rendered;
}

bool WpvClipTakeText(HWND window, Document& document) {
    const ClipScope open(window);
    if (!open)
        return false;
    const ScopedClipBuffer buffer(ClipGetData(CF_TEXT));
    // No text to be had counts as success and leaves the held contents alone; false means that the
    // clipboard would not open or that a paragraph could not be made.
    if (!buffer)
        return true;
    const std::span<const uint8_t> bytes = ClipBytes(*buffer);
    Paragraph* chain = ChainOf(document, TextIn({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    if (chain)
        WpvClipHoldText(document, chain, ClipKind::PlainText);
    return chain != nullptr;
}

bool WpvClipTakePicture(Document& document, DocView& view, UINT format) {
    PictureRecord picture;
    picture.flags.Set(PictureFlag::PrivateFile);
    PctMakeTempName(picture.path);
    if (!ClipOpen(AppTopWindow()))
        return false;
    const int complaint = PctSaveClipboard(picture, format);
    // Closed before any error box, or other programs could not use the clipboard while the box is
    // up.
    ClipClose();
    if (complaint != 0) {
        WpvError(view.window, complaint);
        return false;
    }

    picture.renderWidth = picture.naturalWidth;
    picture.renderHeight = picture.naturalHeight;
    RECT box = kPastedPictureBox;
    // Made for no page, as it is handed to the clipboard below.
    PictureObject* object =
        PctCreateObject(document, view, picture, box, kNoPage, kDefaultWrapMargin, PictureFit::Natural);
    if (!object)
        return false;
    object->flags.Set(ObjectFlag::Embedded);
    object->flags.Assign(ObjectFlag::Compressed, AppPrefs().docFlags.Has(DocPref::CompressPictures));
    WpvClipHoldObject(document, object);
    return true;
}
