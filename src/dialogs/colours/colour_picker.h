// The two controls in which a colour is pointed at: a field of hues and saturations, and a luminance bar.
#pragma once

#include "graphics/brush.h"
#include "graphics/memory_context.h"

/// Must succeed before a dialog with these controls is made.
bool ClrRegisterPickerClass();

/// The state of a pair of them. They report to their dialog as a button does, and show the new colour only when they
/// are told to move their markers.
class ColourPicker {
public:
    void Attach(HWND dialog, int spectrumId, int luminanceId);
    void MoveMarkers(const Hls& colour);

    /// The colour last pointed at.
    const Hls& Picked() const { return picked_; }

    /// False for a message that it leaves to the system.
    bool Handle(HWND window, UINT message, LPARAM lParam);

private:
    POINT MarkerPoint(const RECT& field) const;
    void ClrDlgInvalidateMarker() const;
    void ClrPaintSpectrum(DrawContext& context, const RECT& rect) const;
    void ClrPaintLuminanceBar(DrawContext& context, const RECT& rect) const;
    void ClrDlgInvalidateArrow() const;
    void ClrSpectrumDrag(HWND window, POINT point);
    void ClrLuminanceDrag(HWND window, int y);
    void Paint(HWND window) const;
    void Track(HWND window, POINT point);
    void Report(HWND window) const;

    HWND spectrumWindow_ = nullptr;
    HWND luminanceWindow_ = nullptr;
    ScopedMemContext spectrum_;
    Hls markers_;
    Hls picked_;
    bool tracking_ = false;
};

void ClrFillRect(DrawContext& context, const RECT& rect, const BrushDesc& fill);

/// A black outline.
void ClrFrame(DrawContext& context, const RECT& rect);
