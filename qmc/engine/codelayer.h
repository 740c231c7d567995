// codelayer.h: small services of the code layer: the column check at a break, the page-break
// pair, the whole-window redraw from the top, the hand-over of records by kind, and the
// workspace key.
#pragma once

#include "platform/win/wintypes.h"

// The codes of the page-break pair around an automatic hard page: 0x3CD4, 0xC7, 0x3DD4.
inline constexpr WORD kEngPageBreakOpen = 0x3CD4;
inline constexpr WORD kEngPageBreakClose = 0x3DD4;
inline constexpr BYTE kEngHardPage = 0xC7;
inline constexpr BYTE kEngPageBreakFlags = 3;
// The code EngBreakCheckColumns writes at a break in a shown table selection.
inline constexpr WORD kEngBreakTableCode = 0x27D4;

// Results of EngBreakCheckColumns.
enum : int {
    kEngBreakGoOn = 0,
    kEngBreakStop = 1,
    kEngBreakWroteCode = 2,
};
// Bits of EngBreakCheckColumns' flags.
enum : UINT {
    kEngBreakFlagTableA = 0x02,
    kEngBreakFlagColumns = 0x04,
    kEngBreakFlagTableB = 0x08,
};

// Run by the formatter at a break code. 0 when the format-scan byte has bit 0x01. With columns
// in force, flags 0x04 without 0x02, column handling not suspended, both column mode bits 0x03
// and a column record id other than the document's, the formatter re-checks the column at a
// marker kept for the check; a failed check answers 1. In a shown table selection (table state
// bit 0x02): with flags 0x02 or 0x08 writes 0x27D4 (flags 1, the first two bytes of the loaded
// buffer as data) after the cursor and answers 2; otherwise a failed table check of 0xFFFF
// answers 1. Else 0.
[[nodiscard]] int EngBreakCheckColumns(UINT uFlags);
// Writes 0x3CD4, 0xC7, 0x3DD4 (each pair code flags 3 without data) after the cursor, the cursor
// in front of them, and sets reformat flag 0x08. Throws CQuillmarkException(1) as the writers do
// when no room can be made.
void EngWritePageBreakPair();
// Back to the line start, then a line back at a time (FmtBackOneLine) while the code before the
// cursor is no hard break: 0 at a hard break, 1 at the top of the text.
int EngBackOverSoftBreaks();
// Moves the page-break pair: from the top (the dirty start marked there) to just before the
// first 0x3CD4, back over soft breaks and a code at a time while the line there is valid (never
// past the top), forward again over codes up to the end, a 0x3CD4 or a code EngCodeAllowedHere
// refuses; there, with the direction bit set (EngDirtySet), writes the pair.
void EngMovePageBreakPair();
// Remembers the cursor, goes to the top, sets reformat flag 0x08 and a whole-window redraw
// request (keeping the repositioning bit 0x80), returns to the cursor and finishes the edit.
void EngRequestRedrawFromTop();

// Record kinds of EngDispatchByKind and its header: the kind byte, a spare byte and the 16-bit
// length of the data that follows the header.
enum : BYTE {
    kEngRecDisplay = 1,
    kEngRecLinkedFile = 3,
    kEngRecEquation = 4,
};
inline constexpr DWORD kEngRecHeader = 4;
// Hands the data after a record's header to its kind's owner (1 the display, 3 a box's linked
// file, 4 a box's equation) and answers the owner's answer; 0 for any other kind. A record
// shorter than its header, or whose stated data length runs past cbRecord, is handed to no
// one and answers -1.
[[nodiscard]] int EngDispatchByKind(const BYTE* pRecord, DWORD cbRecord);

// A format record that a command fills with a pair of values.
struct ENGFMTPAIRREC {
    BYTE bMode;                // low three bits the mode; 0x10 while the formatter is asked
    BYTE bRel1;                // bits 0x03: the first value is relative
    BYTE bRel2;                // bits 0x03: the second value is relative (mode 0)
    BYTE bFlags;               // 0x20 the first value was set, 0x10 the second
    SHORT s1;
    SHORT s2;
};
inline constexpr BYTE kEngPairModeMask = 0x07;
inline constexpr BYTE kEngPairModeAsking = 0x10;
inline constexpr BYTE kEngPairRelative = 0x03;
inline constexpr BYTE kEngPairFirstSet = 0x20;
inline constexpr BYTE kEngPairSecondSet = 0x10;

class CQMToken;
// Fills the record's two values from parameters 1 and 2 of the token, for a record of mode 0 or
// 1 (any other mode is left as it is). The formatter first gives its current pair (asked with
// the first value cleared and mode bit 0x10 raised, both put back after). First value:
// parameter 1, or with relative bits in bRel1 the value plus parameter 1 less the current first
// value; flag 0x20 is set. Second value, mode 0: parameter 2, or relative as the first; mode 1:
// parameter 2 less the formatter's position value at the cursor; flag 0x10 is set. A missing
// parameter counts as 0.
void EngApplyTokenPair(ENGFMTPAIRREC* pRecord, const CQMToken* pToken);
