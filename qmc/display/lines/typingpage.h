// typingpage.h: the display's bits of the engine's mode-flag word (ENGSTATE::dwModeFlags) and
// the routines of the typing-page snapshot (its record DSPTYPINGSNAP, engine/typingsnap.h): what
// the formatter had laid out when typing began on a page, so that each line start while typing
// can put the page's formatted extent back.
#pragma once

#include "engine/typingsnap.h"
#include "platform/win/wintypes.h"

struct DSPPAGE;

// The display's readings of two bits of the engine's mode-flag word (the word's other bits are
// the kEngMode* of engine/engstate.h): while the snapshot is held (kEngModeTypingPart),
// kDspModeTypingPage lets drawing stay on the typing page, and kDspModeLineBegun says a line
// began after the snapshot was taken.
inline constexpr DWORD kDspModeTypingPage = 0x10000;
inline constexpr DWORD kDspModeLineBegun = 0x40000;

// True while a lock bit of the mode-flag word (kEngModeLocked, kEngModeBusy) is set: the typing
// routines then do nothing.
[[nodiscard]] bool DspModeLocked();
// Sets dwBits in the mode-flag word; answers dwBits.
DWORD DspSetDisplayFlags(DWORD dwBits);
// Clears dwBits (0xFFFFFFFF: every bit) in the mode-flag word; answers ~dwBits.
DWORD DspClearDisplayFlags(DWORD dwBits);
// Sets kDspModeLineBegun unless a lock bit (kEngModeLocked, kEngModeBusy) is set.
void DspMarkTypingLineBegun();
// True when kDspModeTypingPage is set, no lock bit is, and the page's centring offset equals the
// snapshot's: drawing may then stay on this page.
[[nodiscard]] bool FmtOnTypingPage(const DSPPAGE* pPage);
// While kEngModeTypingPart is set and no lock bit is, copies the values of DSPTYPINGSNAP from the
// document, the formatter and its current page (the page words stay 0 without a current page).
void DspSnapshotTypingState();
// Run at every line start. Without a lock bit and with a held snapshot: sets kDspModeLineBegun
// and, when the snapshot's reformat range ends before the current one ends, puts back the
// reformat range, the formatted line count, vCount, the larger of the current and the saved
// vPos, vPos2 and the five page words, and clears the document's kEngFmtReformat.
void DspRestoreTypingPage();
