// styseams.h: style tree and outline services that the pre-dispatch switch calls, until the
// styles work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

inline constexpr WORD kStyTreeNodeKind = 24788;   // the style-tree node that Tab indents
// The kind of the style-tree node at the cursor, 0 when none.
extern WORD g_wStySeamNodeKind;
// The current level of the style tree's node (test control of the stand-ins).
extern int g_nStySeamCurrentLevel;

// Moves the node one level in or out; the new level, or -1 when it cannot move.
int StyTreeIndent();
int StyTreeOutdent();

// Writes the predefined code run of that number (0 or 0xFF in a system style's built-in
// codes) at pDst, at most cbAvail bytes; the bytes written, 0 when it does not fit.
UINT StyWritePredefinedRun(WORD wNumber, BYTE* pDst, size_t cbAvail);

// SEAM: the kind of a style that has no cache entry, as the styles subsystem keeps it. Records
// its call and answers g_bStySeamStyleKind.
extern BYTE g_bStySeamStyleKind;
[[nodiscard]] BYTE StyStyleKind(WORD wId);

// SEAM: tells the style tree that the text of packet wTextId was closed. Records the id; the
// styles work will update the tree's node for the text.
void StyTreeTextClosed(WORD wTextId);
// SEAM: starts the style pass of a style refresh over the document; non-zero when the pass has
// work of its own to do (the refresh then leaves the styles to it). The stand-in records its call
// and answers g_nStySeamStylePass.
[[nodiscard]] int StyBeginStylePass();
extern int g_nStySeamStylePass;
