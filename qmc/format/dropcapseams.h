// dropcapseams.h: the drop-cap record and the snapshots of the formatting state that the drop-cap
// placement keeps in it, as the drop-cap code and its markers read them, until the placement
// work lands.
#pragma once

#include "platform/win/wintypes.h"

// The drop-cap record of the paragraph being formatted: the fields the drop-cap code and its
// markers read and write.
struct FMTDROPCAPREC {
    BYTE charCount;            // characters in the cap; 0 the first word
    WORD awWidthAdjust[2];     // the two width adjustments of the cap
    WORD startTextChars;       // lineTextChars at the start marker
    DWORD startOffset;         // the start marker's text offset
    DWORD startLine;           // the line-list index of the start marker's line
    DWORD lineOffset;          // lines from the start marker's line to the cap's first line
    // What the placement (format/handlers/dropcap.h) reads of the definition and computes.
    DWORD sizeLines;           // the cap's height in lines, 16.16
    DWORD gapLines;            // space below the cap in lines, 16.16
    BYTE options;              // kFmtDropCapOpt* bits
    WORD capHeight;            // the cap's height, 1/1200 inch
    WORD marginShare;          // part of the cap in the left margin: 0xFFFF all, else 16.16; 0 none
    WORD fillPacket;           // the cap's fill style packet; 0 none
    BYTE fBorder;              // the cap has a border style
    WORD capInsetTop;          // the space above and below the cap's characters in its height
    WORD capInsetBottom;
    WORD frameInsets;          // the border and fill insets taken from the height
    LONG capFontSize;          // the cap font's size (FmtDropCapFontHeight)
    WORD capGap;               // the space below the cap
    WORD hAdjust;              // horizontal adjustment of the text beside the cap
    WORD firstCharWidth;       // the width of the cap's first character
};

// Which snapshot and which way it is applied.
enum : int {
    kFmtDropCapTextState = 0,  // the text's state before the cap (the first snapshot)
    kFmtDropCapCapState = 1,   // the state for the cap characters (the second snapshot)
};

// SEAM: applies a snapshot of the record to the formatting state, forward or backward (the
// placement's snapshot routine); records iWhich << 1 | fBackward.
void FmtDropCapApplySnapshot(const FMTDROPCAPREC& rec, int iWhich, bool fBackward);
