// styseams.h: style tree and outline services that the pre-dispatch switch calls, until the
// styles work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

inline constexpr WORD kStyTreeNodeKind = 24788;   // the style-tree node that Tab indents
// The kind of the style-tree node at the cursor, 0 when none.
extern WORD g_wStySeamNodeKind;
// The outline level at the cursor and the current level (test control of the stand-ins).
extern int g_nStySeamOutlineLevel;
extern int g_nStySeamCurrentLevel;

// Moves the node one level in or out; the new level, or -1 when it cannot move.
int StyTreeIndent();
int StyTreeOutdent();
// The outline level of the paragraph at the cursor, 0 when it is not an outline paragraph.
int StyOutlineLevelAtCursor();

// Writes the predefined code run of that number (0 or 0xFF in a system style's built-in
// codes) at pDst, at most cbAvail bytes; the bytes written, 0 when it does not fit.
UINT StyWritePredefinedRun(WORD wNumber, BYTE* pDst, size_t cbAvail);

// SEAM: the kind of a style that has no cache entry, as the styles subsystem keeps it. Records
// its call and answers g_bStySeamStyleKind.
extern BYTE g_bStySeamStyleKind;
// SEAM: brings the line style of a counted name (nLength bytes of pwzName) into the current
// document from the style library's list of line styles. The stand-in records its call and
// brings nothing.
void StyLineStyleFromLibrary(SHORT nLength, LPCWSTR16 pwzName);
[[nodiscard]] BYTE StyStyleKind(WORD wId);
