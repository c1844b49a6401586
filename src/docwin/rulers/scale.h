// The divisions of a ruler: how many an inch or a centimetre has at a zoom, how long their ticks are, and where the
// markers snap to.
#pragma once

#include <array>
#include <cstdint>

struct RulerScale {
    static constexpr int kMaxDivisions = 32;

    bool metric = false;
    int divisions = 1;  ///< Of one inch or centimetre.
    int labelStep = 1;  ///< Only every so many units get their number.
    std::array<uint8_t, kMaxDivisions> tickHeights{};

    /// The distance of a division from the zero, in 1/1200 inch.
    int PositionOf(int division) const;

    /// The last division that lies at or before a distance from the zero.
    int DivisionAt(int position) const;

    /// Whether the division is a whole unit that shows its number.
    bool IsLabelled(int division) const;
    int TickHeight(int division) const;
};

/// The finest divisions that are still told apart at `zoom` units for each inch of the screen.
RulerScale RulSetScale(int zoom, int pixelsPerInch, bool metric);

/// The nearest sixteenth of an inch, or even millimetre.
int RulSnapPosition(int position, bool metric);
int RulSnapStep(bool metric);
