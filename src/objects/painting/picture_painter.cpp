/*
 * Draws a picture with its background and border, on axes that start at the corner of its inner
 * box and are turned by its angle. When the image can't be drawn, the screen falls back on a
 * repaint and a message at idle time, while other media ask the user whether to go on. Two
 * document flags remember the outcome, so that later pictures of the same document aren't tried
 * again. Without a view there is no document, and a failed image is passed over.
 */
#include "dialogs/message_box.h"
#include "document/document.h"
#include "document/upcalls.h"
#include "docwin/module.h"
#include "docwin/print_progress.h"
#include "foundation/path.h"
#include "foundation/told_failures.h"
#include "graphics/shapes.h"
#include "objects/geometry.h"
#include "objects/painting/borders.h"
#include "objects/painting/colours.h"
#include "objects/painting/object_painter.h"
#include "objects/painting/page_mapping.h"
#include "platform/base/text.h"
#include "res/foundation.h"
#include "res/objects.h"
#include "runtime/idle_jobs.h"
#include "runtime/modules.h"
#include "runtime/resources.h"

namespace {

constexpr int kMessageSize = 121;
constexpr int kCaptionSize = 81;

void DrawPlaceholder(DrawContext& dc, const RECT& rect) {
    GfxFillRect(dc, rect, WpvModule().brushes.workspace);
}

// A picture in memory needs no path, so its kind alone counts as data.
bool HasData(const PictureObject& object) {
    return !object.flags.Has(ObjectFlag::EmptyPicture) &&
           (object.picture.path[0] != '\0' || object.picture.kind == PictureKind::MemoryDib);
}

// The context is turned by the picture's angle already.
bool DrawImage(const Document* doc, PictureObject& object, DrawContext& dc, const RECT& rect, Medium medium) {
    // The background shows only in the insets, so without them the fill is skipped.
    if (object.background != kTransparentIndex && object.insets != Margins{})
        GfxFillRect(dc, rect, WpvGetSolidBrush(doc, object.background, medium));
    const RECT image = Inset(rect, object.insets);
    // Nothing to draw counts as success, or an empty picture would set off the out-of-memory
    // handling.
    if (!HasData(object) || Width(image) <= 0 || Height(image) <= 0)
        return true;
    // With the angle left in place the picture would be turned twice. It comes back when the
    // function returns.
    const ScopedValue unturned(object.picture.angle, 0);
    return PicDraw(dc, object.picture, image.left, image.top, Width(image), Height(image));
}

// No message box can be shown while painting, so the news waits for the next idle moment.
void GiveUpOnScreen(Document& doc, DocView& view, DrawContext& dc, const RECT& rect) {
    // On true no placeholder flag is set, so the repaint tries the image again.
    if (!BrdClearRedrawFlags(doc, view)) {
        doc.flags.Set(DocFlag::PicturePlaceholders);
        DrawPlaceholder(dc, rect);
        FrameSetPendingError(str::NoMemoryToPaintPictures);
    }
    WpvRepaint(view);
    AppAddIdleJob(FramePendingError, 0);
}

bool GoesOnWithoutPictures(Document& doc, const DocView& view, const PictureRecord& picture) {
    const PrintState& print = WppPrintState();
    // Once printing is cancelled the user isn't asked any more, and the pictures aren't marked as
    // dropped.
    if (print.cancelled)
        return true;
    if (!RndAskPictureMemory(print.progressDialog ? print.progressDialog : view.window, picture, Medium::Printer))
        return false;
    doc.flags.Set(DocFlag::PicturesDropped);
    return true;
}

}  // namespace

PaintResult RndDrawPicture(PictureObject& object, DocView* view, DrawContext& dc, Medium medium) {
    Document* doc = view ? view->document : nullptr;
    const ScopedAxes axes(dc, TopLeft(ObjGetInnerBox(object)), object.picture.angle);
    const RECT rect = {0, 0, object.innerSize.cx, object.innerSize.cy};

    if (medium == Medium::Screen) {
        if (doc && doc->flags.Has(DocFlag::PicturePlaceholders))
            DrawPlaceholder(dc, rect);
        else if (!DrawImage(doc, object, dc, rect, medium) && doc)
            GiveUpOnScreen(*doc, *view, dc, rect);
    } else if (!doc || !doc->flags.Has(DocFlag::PicturesDropped)) {
        // Failing here skips the border too; a dropped picture still gets its border.
        if (!DrawImage(doc, object, dc, rect, medium) && doc && !GoesOnWithoutPictures(*doc, *view, object.picture))
            return PaintResult::Failed;
    }
    RndDrawBox(doc, dc, rect, object.border, nullptr, medium);
    return PaintResult::Done;
}

bool RndAskPictureMemory(HWND owner, const PictureRecord& picture, Medium medium) {
    const bool printing = medium == Medium::Printer;
    char format[kMessageSize];
    char caption[kCaptionSize];
    // A text that can't be loaded counts as a No, which ends the printing.
    if (!AppLoadText(AppMainModule, printing ? str::NoMemoryToPrintPicture : str::NoMemoryToPreviewPicture, format) ||
        !AppLoadText(AppMainModule, str::ErrorCaption, caption))
        return false;

    char name[kPathSize];
    char text[kMessageSize + kPathSize];
    PathFileName(picture.path, name);
    FormatText(text, format, name);
    const FailureMessage message;
    // Only the printing question has a Yes button, so for other media the result is false.
    return MsgBox(owner, text, caption, MB_ICONHAND | (printing ? MB_YESNO : MB_OK)) == IDYES;
}
