// The document's tables of paragraph borders and of bullets: interning (an index, or -1 when memory runs out), merging
// over a selection, and applying partial records.
#pragma once

#include "document/document.h"

int BdrInternBorderSet(Document& doc, BorderSet set);
int BdrApplyBorderSet(Document& doc, int index, const BorderSet& partial);
void BdrMergeBorderSet(const BorderSet& next, BorderSet& merged);
void BdrBorderSetMixed(BorderSet& set);

/// Gives `partial` the lines, distances and shading of `base`.
void BdrFillBorderSet(const BorderSet& base, BorderSet& partial);

/// Comparisons of what can be seen, in which a mixed value matches anything.
bool BdrSetMatches(const BorderSet& a, const BorderSet& b);

/// Merging and applying one fill or line; also for those of page objects.
void BdrMergeShade(const ShadeRecord& next, ShadeRecord& merged);
void BdrApplyShade(const ShadeRecord& partial, ShadeRecord& target);
void BdrApplyLine(const BorderLine& partial, BorderLine& target);

/// The lines of a page object's border with those that `partial` sets applied.
BorderBox BdrAppliedBox(const BorderBox& partial, BorderBox box);
/// Applies a partial border to a page object whose content keeps its distance from the lines: `insets` follow.
void BdrApplyObjectBorder(const BorderBox& partial, BorderBox& border, Margins& insets);

int NumInternBullet(Document& doc, BulletFormat bullet);

/// Applies a partial bullet to entry `index` and interns the result.
int NumMergeBullet(Document& doc, int index, const BulletFormat& partial);
void NumMergeBulletSel(const BulletFormat& next, BulletFormat& merged);
void NumBulletMixed(BulletFormat& bullet);
void NumFillBullet(const BulletFormat& base, BulletFormat& partial);
