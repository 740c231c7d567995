// stylesections.h: the section boundaries of a style's text while the text is evaluated in its
// sub-document. The boundaries are engine markers placed between the four sections when the text
// goes in, so that whatever the formatter changes in the text moves them with it.
#pragma once

#include "engine/stylerefresh.h"
#include "platform/win/wintypes.h"

// The flag FmtSectionBoundary reports: the section passed names further styles.
inline constexpr BYTE kFmtSectionNamesStyles = 0x20;

// Takes over the markers of the three boundaries (in text order) for the text now current; the
// next FmtSectionBoundary answers the first. Markers held from before are freed.
void FmtSectionBoundsSet(const BYTE (&ahMarks)[kFmtStyleBoundaries]);
// Frees the boundary markers held; nothing when none are.
void FmtSectionBoundsFree();
// Steps the cursor to the next section boundary: *plPos comes in as the offset of the boundary
// before (0 for the top) and goes out as the offset of this one; *pbFlags gets
// kFmtSectionNamesStyles when a code of the section between them names a style packet, else 0.
// 1, with nothing changed, when no boundary is left, its marker has gone or it lies before
// *plPos; else 0.
int FmtSectionBoundary(LONG* plPos, BYTE* pbFlags);
