// The pages of a document, the layouts that they follow, and their guides. All of these are blocks of the document's
// heaps. Lengths are in 1/1200 inch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "document/border.h"
#include "platform/base/flag_set.h"

struct PageObject;

/// A count, followed in the same block by that many positions, ascending and relative to the grid origin.
struct GuideList {
    int16_t count;

    static constexpr size_t SizeFor(int count) { return sizeof(GuideList) + count * sizeof(int16_t); }
    std::span<int16_t> Positions() { return {&count + 1, static_cast<size_t>(count)}; }
    std::span<const int16_t> Positions() const { return {&count + 1, static_cast<size_t>(count)}; }
};

/// One page, or one master page of a layout.
struct PageEntry {
    int top = 0;                  ///< In the view's vertical run of pages.
    PageObject* first = nullptr;  ///< The front-most object.
    GuideList* horizontalGuides = nullptr;
    GuideList* verticalGuides = nullptr;
    int layout = 0;
};

enum class PageOption : uint16_t { Landscape = 0x0001 };

enum class PageLayoutFlag : uint16_t {
    StartsOnOddPage = 0x0001,
    StartsOnAnyPage = 0x0002,  ///< With neither of these two, the layout starts on an even page.
    KeepOrdinal = 0x0008,
    KeepPageNumber = 0x0020,
    FacingPages = 0x0080,
    Free = 0x8000,
};

struct PageLayout {
    RECT page = {};
    Margins margins;
    FlagSet<PageOption> options;
    int gutter = 0;
    PageEntry* masters = nullptr;  ///< Made on first use: two for facing pages, else one.
    int masterCount = 0;
    int pagesWithoutMasters = 0;  ///< So many pages at the layout's start show no master objects.
    int firstPageNumber = 0;
    int ordinal = 0;
    FlagSet<PageLayoutFlag> flags;
    int masterFramesPage = 0;  ///< The page for which the master frames were last laid out.
    int firstPage = 0;         ///< Index of the first page that uses the layout.
    int previousLayout = 0;

    /// 0 even pages, 1 odd pages, above that either.
    int StartSide() const {
        return (flags & FlagSet{PageLayoutFlag::StartsOnOddPage, PageLayoutFlag::StartsOnAnyPage}).Bits();
    }
    bool ShowsMastersOn(int pageIndex) const { return pageIndex >= firstPage + pagesWithoutMasters; }
};
