// A small insertable server, which the tests register in their own prefix. Its object is a coloured tile with a disc.
#pragma once

#include "platform/ole_kit/com.h"

/// Two classes with the same stored form, so that one converts to the other.
inline constexpr CLSID kTileClass = {0x3a7c51e0, 0x52d1, 0x4b7e, {0x91, 0x0c, 0x6e, 0x44, 0x08, 0xd2, 0x7b, 0x01}};
inline constexpr CLSID kOtherTileClass = {0x3a7c51e0, 0x52d1, 0x4b7e, {0x91, 0x0c, 0x6e, 0x44, 0x08, 0xd2, 0x7b, 0x02}};

/// Asked for as an interface, it gives the object's `TileState`, without a reference.
inline constexpr IID kTileStateId = {0x3a7c51e0, 0x52d1, 0x4b7e, {0x91, 0x0c, 0x6e, 0x44, 0x08, 0xd2, 0x7b, 0x03}};

inline constexpr COLORREF kNewTileColour = RGB(255, 0, 0);
inline constexpr COLORREF kEditedTileColour = RGB(0, 0, 255);

namespace tile_verb {
inline constexpr int Recolour = 0;
inline constexpr int Look = 1;  ///< Never dirties.
inline constexpr int Widen = 2;
}  // namespace tile_verb

struct TileState {
    struct {
        COLORREF colour = kNewTileColour;
        SIZEL extent{1270, 635};  ///< Wider than high, so that a frame that mixes them up shows it.
    } stored;
    bool running = false;
    int verbsRun = 0;
    HRESULT failure = S_OK;      ///< What verbs and updates answer.
    HRESULT saveFailure = S_OK;  ///< What saving it answers.
    bool readOnly = false;  ///< Its verbs succeed but change nothing, as a server does that has opened it read only.
};
