// breakseams.h: the stand-in for the border values that a line start uses, until the borders
// work lands. It records its call through EngSeamRecord.
#pragma once

#include "platform/win/wintypes.h"

// The insets of the paragraph border and the border spacing in force, 1/1200 inch.
struct FMTBORDERINSETS {
    WORD spacing;              // the border spacing (a column border's)
    WORD first;                // above the border's first line
    WORD second;               // above a line that begins the border again after a break
    WORD last;                 // below the border's last line
};

// What the stand-in answers; tests set it.
struct FMTBREAKSEAMS {
    FMTBORDERINSETS insets;            // FmtBorderInsetValues' answer
};
extern FMTBREAKSEAMS g_fmtBreakSeams;

// SEAM: the insets of the border state in force (the borders work keeps them with the border
// and fill codes); the stand-in answers g_fmtBreakSeams.insets.
void FmtBorderInsetValues(FMTBORDERINSETS* pOut);
