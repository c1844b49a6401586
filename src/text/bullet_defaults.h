// The bullet that the one-key command gives a paragraph. The bullet dialog changes it when asked to remember.
#pragma once

#include "document/formats.h"

struct BulletDefaults {
    BulletKind kind = BulletKind::Round;
    int size = 67;  ///< In points for a character bullet, otherwise in 1/1200 inch.
    int x = 300;
    int y = 0;
    int colour = 0;
    int character = 0;
    char face[sizeof(FontFace::name)] = "";
};

BulletDefaults& NumBulletDefaults();

/// These two use the profile.
void NumLoadBulletDefaults();
void NumSaveBulletDefaults(const BulletDefaults& defaults);
