// typingpage.h: the display's bits of the engine's mode-flag word (ENGSTATE::dwModeFlags) and
// the typing-page snapshot: what the formatter had laid out when typing began on a page, so
// that each line start while typing can put the page's formatted extent back.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// Bits of the engine's mode-flag word that typing and the display read and write.
enum : DWORD {
    kDspModeLocks = 0x03,          // either bit: every typing routine does nothing
    kDspModeLockDeferred = 0x01,   // the first lock bit; DspTypingCountOk reads it apart
    kDspModeLockBusy = 0x02,       // the second lock bit
    kDspModeCounted = 0x04,        // a typed character was counted
    kDspModePlainText = 0x08,      // only plain text was typed
    kDspModeTypingA = 0x10,        // typing mode: formatting and drawing are deferred
    kDspModeSnapshot = 0x20,       // typing mode: the typing-page snapshot is held
    kDspModeCountPassed = 0x4000,  // cleared when the typed-character count test passes
    kDspModeTypingPage = 0x10000,  // drawing may be limited to the typing page
    kDspModePreview = 0x20000,     // the style preview tests the typing line first
    kDspModeLineBegun = 0x40000,   // a line began after the snapshot
};

// The formatter's values kept by DspSnapshotTypingState (ENGSTATE::typingSnap): the reformat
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

// Sets dwBits in the mode-flag word; answers dwBits.
DWORD DspSetDisplayFlags(DWORD dwBits);
// Clears dwBits (0xFFFFFFFF: every bit) in the mode-flag word; answers ~dwBits.
DWORD DspClearDisplayFlags(DWORD dwBits);
// Sets kDspModeLineBegun unless a lock bit is set.
void DspMarkTypingLineBegun();
// True when kDspModeTypingPage is set, no lock bit is, and the page's centring offset equals the
// snapshot's: drawing may then stay on this page.
[[nodiscard]] bool FmtOnTypingPage(const DSPPAGE* pPage);
// While kDspModeSnapshot is set and no lock bit is, copies the values of DSPTYPINGSNAP from the
// document, the formatter and its current page (the page words stay 0 without a current page).
void DspSnapshotTypingState();
// Run at every line start. Without a lock bit and with a held snapshot: sets kDspModeLineBegun
// and, when the snapshot's reformat range ends before the current one ends, puts back the
// reformat range, the formatted line count, vCount, the larger of the current and the saved
// vPos, vPos2 and the five page words, and clears the document's kEngFmtReformat.
void DspRestoreTypingPage();
