// loopseams.h: the view's shadow-cursor and typing-state words that the idle jobs read, until
// the document-window work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kVwShadowHoldsUpdates = 0x04;   // the shadow cursor holds the bar updates
inline constexpr WORD kVwTypingActive = 0x03;         // typing is under way

// Tests set them.
extern WORD g_wVwShadowCursorFlags;
extern WORD g_wVwTypingState;

// Tests set it: the document-window and frame code let idle work run (1 until they say not).
extern BOOL g_fVwIdleEnabled;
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
