// linestep.h: the line that codes standing on a line of their own occupy (comments, the endnote
// area, sub-document includes, SGML span codes, sound clips).
#pragma once

#include "platform/win/wintypes.h"

// The line-advance pair a code keeps: first the line's height, then its spacing.
inline constexpr UINT kFmtLinePairBytes = 4;

// Fills the pair at pPair (two words) from the line-height state (g_fmt.grp.ext): second = the
// line's spacing (its two leading values), first = second + twice the font's leading above + the
// line's extremes above and below.
void FmtCodeLineAdvancePair(BYTE* pPair);
// The line's spacing: the sum of the line's two leading values.
[[nodiscard]] WORD FmtCodeLineSpacing();
// Outside replay fills the pair (FmtCodeLineAdvancePair). Then takes one line step of 4
// units and the first value forward, or -4 and its negation during a step back.
void FmtCodeLineAdvance(int replay, BYTE* pPair);
// Adds nUnits to the page's line total, vCount and the page's line count. Outside columns and
// tables, on a line at least one inch wide: a step back steps the line list back; forward the
// current line record gets the line's top (vPos plus FmtCodeLineSpacing) and the height and is appended
// to the line list (nothing without a line list); then, outside the web view, the height is
// added to vPos2 and the page's second totals. Raises layoutChangeCount (lowers it backward).
void FmtCodeLineStep(SHORT nUnits, SHORT sHeight);
// The same counts and room without the line records: for a code that stands inside the line
// being laid out (a comment), whose record stays open and holds the text on both sides of it.
void FmtCodeLineRoom(SHORT nUnits, SHORT sHeight);
// SubdocInclude, the two SGML span codes and SoundClip, both directions: the code's saved area
// holds the pair (sized outside replay) and FmtCodeLineAdvance runs with it.
int FmtLineCode(int replay, BYTE* pFlags, BYTE* pData);
