// What the painters of pages, objects and text pass down to each other, and what they answer.
#pragma once

#include <cstdint>

#include "platform/base/flag_set.h"

struct Document;
struct DocView;
struct DrawContext;

enum class PaintFlag : uint8_t {
    Interruptible = 0x01,  ///< Give way when a key is waiting.
    Printing = 0x02,
    PagePainting = 0x04,
    EraseFirst = 0x08,  ///< For one object: fill its place with the page colour before drawing it.
};
using PaintFlags = FlagSet<PaintFlag>;

/// Where a drawing goes. The screen shows the stock's colour for white, and has fill patterns of its own.
enum class Medium : uint8_t { Screen, Printer };

constexpr Medium MediumOf(PaintFlags flags) {
    return flags.Has(PaintFlag::Printing) ? Medium::Printer : Medium::Screen;
}

enum class PaintResult : uint8_t { Done, KeyWaitingOnPage, KeyWaiting, Failed };

enum class RepaintPhase : uint8_t { AfterContent, AfterBackground };

/// Lets the owner of a document draw under and over the content of each page. `whole` is false when only the
/// background of an edited line is wanted.
using RepaintCallback = void (*)(RepaintPhase phase, Document& doc, DocView& view, DrawContext& dc, int page,
                                 bool whole);
