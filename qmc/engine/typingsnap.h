// typingsnap.h: DSPTYPINGSNAP, the typing-page snapshot the engine's state holds
// (DSPSTATE::typingPageSnap); the display takes and puts it back (display/lines/typingpage.h).
#pragma once

#include "platform/win/wintypes.h"

// The formatter's values kept by DspSnapshotTypingState (DSPSTATE::typingPageSnap): the reformat
// range, the formatted line count, the three running vertical values a line start moves, the
// five words of the page record that laying out a line changes, and the page's centring offset.
struct DSPTYPINGSNAP {
    DWORD dwDirtyStart;        // DOCSTATE::dwDirtyStart: distance of the range's end from the text's end
    DWORD dwDirtyExtent;       // DOCSTATE::dwDirtyExtent
    DWORD cLines;              // FMTSTATE::cLines
    WORD vCount;               // FMTSTATE::vCount, vPos, vPos2
    WORD vPos;
    WORD vPos2;
    DWORD lineCount;           // the current page's DSPPAGE fields of these names
    WORD textStateCount;
    WORD extentHeight;
    WORD pageHeightNormal;
    WORD pageHeightPage;
    LONG lCenterOffset;        // FmtCenterOffset of the page, document units
};

