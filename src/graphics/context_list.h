// The list of all drawing contexts, for the records that must take themselves out of every one when they change or go.
#pragma once

#include "graphics/context.h"

/// One entry of a context's save stack.
struct DrawContextSave {
    ContextState state;
    int deviceLevel = 0;  ///< What SaveDC returned.
    DrawContextSave* below = nullptr;
};

/// The newest context; `next` leads to the others.
DrawContext* GfxFirstContext();

/// Replaces a record by `fallback` wherever a context, or a state that it has saved, has it as its current one.
template <typename Record>
void GfxReplaceCurrent(Record* ContextState::*current, const Record* record, Record* fallback) {
    for (DrawContext* context = GfxFirstContext(); context; context = context->next) {
        if (context->*current == record)
            context->*current = fallback;
        for (DrawContextSave* save = context->saveStack; save; save = save->below) {
            if (save->state.*current == record)
                save->state.*current = fallback;
        }
    }
}

/// Each puts the system's neutral object into the device in place of the program's.
void GfxDeselectBrush(DrawContext& context);
void GfxDeselectPen(DrawContext& context);
void GfxDeselectFont(DrawContext& context);

/// Takes a record out of every device that holds it, before its device object changes or goes.
template <typename Record>
void GfxDeselectEverywhere(Record* DrawContext::*selected, const Record& record, void (*deselect)(DrawContext&)) {
    for (DrawContext* context = GfxFirstContext(); context; context = context->next) {
        if (context->*selected == &record)
            deselect(*context);
    }
}

/// Leaves the device with none of the program's objects, and the fonts without a reference to the context.
void GfxRetireContext(DrawContext& context);
