/*
 * Holds one shared record of bullet defaults and moves it from and to the profile, with a table
 * that pairs each numeric key with its field so that loading and saving cannot drift apart.
 */
#include "text/bullet_defaults.h"

#include "foundation/profile.h"
#include "res/docwin.h"

namespace {

constexpr struct {
    int key;
    int BulletDefaults::*value;
} kNumbers[] = {
    {str::BulletSizeKey, &BulletDefaults::size},
    {str::BulletXKey, &BulletDefaults::x},
    {str::BulletYKey, &BulletDefaults::y},
    {str::BulletColourKey, &BulletDefaults::colour},
    {str::BulletCharacterKey, &BulletDefaults::character},
};

}  // namespace

BulletDefaults& NumBulletDefaults() {
    static BulletDefaults defaults;
    return defaults;
}

void NumLoadBulletDefaults() {
    // Starting from a new record makes missing keys fall back to the initial values, such as a
    // size of 67, and not to what an earlier load left.
    BulletDefaults defaults;
    const auto kind = static_cast<BulletKind>(PrfGetInt(str::BulletSection, str::BulletKindKey, 0));
    // A kind outside this range is ignored, which leaves Round.
    if (kind >= BulletKind::None && kind <= BulletKind::Character)
        defaults.kind = kind;
    for (const auto& [key, value] : kNumbers)
        defaults.*value = PrfGetInt(str::BulletSection, key, defaults.*value);
    PrfGetString(str::BulletSection, str::BulletFaceKey, str::DefaultFace, defaults.face);
    NumBulletDefaults() = defaults;
}

void NumSaveBulletDefaults(const BulletDefaults& defaults) {
    PrfSetInt(str::BulletSection, str::BulletKindKey, static_cast<int>(defaults.kind));
    for (const auto& [key, value] : kNumbers)
        PrfSetInt(str::BulletSection, key, defaults.*value);
    PrfSetString(str::BulletSection, str::BulletFaceKey, defaults.face);
}
