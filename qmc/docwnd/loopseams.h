// loopseams.h: the view's shadow-cursor word and typed characters that the idle jobs read,
// until the keyboard and shadow-cursor work lands; the typing state and the idle switch are
// fields of the window state (wndstate.h).
#pragma once

#include "docwnd/wndstate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kVwShadowHoldsUpdates = 0x04;   // the shadow cursor holds the bar updates

// Tests set them.
extern WORD g_wVwShadowCursorFlags;
// The characters typed since the last idle round, which the idle loop sends as KeyType
// commands (VwFlushTypedChars); the view fills it as keys arrive.
inline constexpr int kVwTypedCharsMax = 64;
struct VWTYPEDCHARS {
    WCHAR16 aw[kVwTypedCharsMax];
    int c;
};
extern VWTYPEDCHARS g_vwTypedChars;
// The current document's pending-error marker; idle job 5 clears it.
extern BYTE g_bVwDocErrorMarker;
