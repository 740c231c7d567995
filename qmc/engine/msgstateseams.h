// msgstateseams.h: the text state of the note continuation messages, which the engine keeps in
// the first record of one of its lists, until that list is built.
#pragma once

#include "platform/win/wintypes.h"

// A message's text state: what the page display loads into its drawing context.
struct ENGMSGSTATE {
    WORD attributes;
    WORD displayFlags;
    WORD fontId;
    WORD fontId2;
    BYTE textColor[4];         // red, green, blue, shade
    BYTE underlineColor[4];
    BYTE highlightColor[4];
    BYTE charSet;
};

// What the stand-in answers; tests fill it.
struct ENGMSGSTATESEAMS {
    BOOL fPresent;             // the list holds its first record
    ENGMSGSTATE state;
};
extern ENGMSGSTATESEAMS g_engMsgStateSeams;

// SEAM: the continuation message's text state, or null when the list has no record. The
// engine's list will hold it.
[[nodiscard]] const ENGMSGSTATE* EngContinuationState();
