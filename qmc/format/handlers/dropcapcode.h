// dropcapcode.h: the DropCap code 0xD3/0x17 and the two markers the drop-cap placement writes
// around the cap's characters (0xE2/0x05 before, 0xE2/0x04 after).
#pragma once

#include "platform/win/wintypes.h"

struct FMTDROPCAPREC;

// Bits of g_fmt.bDropCapState.
enum : BYTE {
    kFmtDropCapPlaced = 0x01,      // placed (also when its characters were complete at once)
    kFmtDropCapOnLine = 0x02,      // a drop cap was placed on this line
    kFmtDropCapCollecting = 0x04,  // its characters are being collected
};

// The current drop-cap record (g_fmt.dropCaps[dropCapIndex]), made when the index reaches it.
FMTDROPCAPREC& FmtDropCapRecord();
// Whether a start marker at the cursor has no cap under way: none is collected, or the one
// collected was not begun by a DropCap code met on this line before the marker (a walk back over
// the markers of a code that is gone leaves the state behind).
[[nodiscard]] bool FmtDropCapMarkerStray();
// A start marker with no cap under way (its DropCap code is gone): no cap is under way any more,
// the text is laid out anew from here (a full reformat, which takes the end and closing markers
// after it too) and the marker deleted (1); inside deleted text kept for undo it stays (0).
int FmtDropCapStrayMarker();

// The DropCap code: no effect (3) on a line that already holds characters, while drop-cap
// characters are collected, after a drop cap was placed on this line, or in a table cell with
// flag 0x20; outside replay the record is reset and read from the code's definition (3 when it
// does not read). Then fmtMode 0x80 and drop-cap state 0x04 are set.
int FmtDropCapCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: clears fmtMode 0x80 and drop-cap state 0x04.
int FmtDropCapBack();
// The start marker: inside the reformat range it is deleted (1; the placement writes it anew),
// and so is a stray one (FmtDropCapStrayMarker: no cap collected); replaying it makes the cap its
// data names (its record's index) current, records the line's text characters, its own offset
// and line, takes the state for the cap characters, keeps the line's lowest-width mark at most
// the cap's start, and clears drop-cap state 0x04.
int FmtDropCapStartMarker(int replay, BYTE* pFlags, BYTE* pData);
// Backward: takes the text's state back, sets drop-cap state 0x04 and step flag 0x04.
int FmtDropCapStartBack();
// The end marker: inside the reformat range deleted (1) (once its stray start marker went, the
// text after it is in the range); replaying it makes the
// cap its data names current, takes the text's state back with the lines beside the cap
// (FmtDropCapTextBeside), moves the line list to the cap's first line, marks the cap placed on
// the line (and placed at once when it has no characters, or the line none), turns fmtMode 0x80
// into 0x100 and steps to the next drop-cap record.
int FmtDropCapEndMarkerCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the exact reverse.
int FmtDropCapEndBack();
